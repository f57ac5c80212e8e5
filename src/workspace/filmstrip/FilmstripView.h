#pragma once
// The filmstrip's strip: painted entries (scene header and cell) over an
// offset table, on a scroll area. After every scroll, resize and new list it
// compares the entries on screen with those before and reports arrivals and
// departures, which pace the thumbnail loads; only changed cells redraw.
#include "analysis/AnalysisEnums.h"
#include "library/OnScreenGroups.h"
#include "library/PhotoGroup.h"
#include "workspace/filmstrip/FilmstripCell.h"
#include "workspace/filmstrip/FilmstripLayout.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QSet>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class SpinnerClock;
class FilmstripLoadHost;
class QVariantAnimation;

class FilmstripView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit FilmstripView(QWidget* parent = nullptr);
    ~FilmstripView() override;

    static const QString& helpText();
    // "Scene 2 / 7", and the opening photo's time when it has a capture date.
    static QString sceneTitle(int sceneNumber, int totalScenes);
    static QString sceneTime(const PhotoGroup& group);

    using GroupHandler = std::function<void(const PhotoGroupPtr&)>;
    GroupHandler onAppear;
    GroupHandler onDisappear;
    std::function<void(int position, Qt::KeyboardModifiers)> onClick;
    // The verdict dot of a group, if analysed.
    std::function<std::optional<BlurVerdict>(const QString& id)> verdictFor;

    // Where the filmstrip's own pictures and loading marks come from.
    void setLoadHost(FilmstripLoadHost* host) { host_ = host; }

    // One layout pass over the shown list and its scenes.
    void setItems(const PhotoGroupList& items, const std::vector<int>& indexToScene, const std::vector<int>& sceneStarts);
    const PhotoGroupList& items() const { return items_; }
    void setCurrentIndex(int index);
    void setSelectedIDs(const QSet<QString>& ids);
    // A cell's picture, loading mark or verdict changed.
    void cellChanged(const QString& id);
    void refreshAll();

    // Centres the entry; animated with an ease-out of 0.15 s.
    void scrollToCentre(int index, bool animated = true);

    QStringList visibleIDs() const;
    const FilmstripLayout::Table& table() const { return table_; }
    int indexAt(const QPoint& viewportPos) const;
    QRect cellViewportRect(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void relayout();
    void rebuildTable();
    double tableWidth() const;
    void updateVisibleCells();
    void updateSpinner();
    void updateIndex(int index);
    FilmstripCell::Content contentFor(int index, const PhotoGroup& group) const;
    QFont headerFont() const;

    FilmstripLoadHost* host_ = nullptr;
    PhotoGroupList items_;
    QHash<QString, int> indexByID_;
    std::vector<int> indexToScene_;
    std::vector<int> sceneStarts_;
    int totalScenes_ = 0;
    FilmstripLayout::Table table_;
    int currentIndex_ = 0;
    QSet<QString> selectedIDs_;
    std::unique_ptr<SpinnerClock> spinnerClock_;
    QVariantAnimation* scrollAnimation_ = nullptr;
    OnScreenGroups onScreen_;
    FilmstripCell::ScaledPictures pictures_;
};
