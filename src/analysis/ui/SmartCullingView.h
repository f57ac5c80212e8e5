#pragma once
// The smart-culling sheet: a start screen (source and level), a scanning
// screen while the subfolders are read, a progress screen while the engine
// works photo by photo, and the result screen with its three verdict tabs and
// cards; the footer hands the marked blur candidates back as the grid's
// selection, or every analysed photo as the grid's content. It flags, labels
// and stores nothing; its state lives in SmartCullingModel.
#include "analysis/SmartCullingModel.h"

#include <QDialog>
#include <QHash>
#include <QImage>
#include <QSet>
#include <functional>

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QListView;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class SmartCullingCardModel;

class SmartCullingView : public QDialog {
    Q_OBJECT
public:
    using SensitivityLevel = SmartCullingSheet::SensitivityLevel;
    using ResultTab = SmartCullingSheet::ResultTab;
    // A card's thumbnail at the given size; completion on the main thread, a
    // null image when none could be made.
    using ThumbnailRequest =
        std::function<void(const QString& path, double maxSize, std::function<void(const QImage&)> completion)>;

    SmartCullingView(PhotoGroupList groups, std::optional<QString> rootFolder, QWidget* parent = nullptr);

    std::function<void(const PhotoGroupList&)> onSelect;
    std::function<void(const PhotoGroupList&)> onUseGroups;
    ThumbnailRequest loadThumbnail;

    SmartCullingModel& model() { return *model_; }

    // Controls, for tests.
    QStackedWidget* screens() const { return screens_; }
    QWidget* startScreen() const { return start_; }
    QWidget* scanningScreen() const { return scanning_; }
    QWidget* progressScreen() const { return progress_; }
    QWidget* resultScreen() const { return results_; }
    QPushButton* startButton() const { return startButton_; }
    QRadioButton* currentFolderChoice() const { return currentChoice_; }
    QRadioButton* subfolderChoice() const { return subfolderChoice_; }
    QAbstractButton* levelButton(SensitivityLevel level) const;
    QProgressBar* progressBar() const { return progressBar_; }
    QLabel* progressLabel() const { return progressText_; }
    QLabel* countLabel() const { return countText_; }
    QPushButton* tabButton(ResultTab tab) const;
    QListView* cardList() const { return cards_; }
    QWidget* emptyState() const { return empty_; }
    QLabel* emptyTitle() const { return emptyTitle_; }
    QLabel* emptyText() const { return emptyText_; }
    QPushButton* selectAllButton() const { return selectAll_; }
    QPushButton* clearButton() const { return clear_; }
    QPushButton* selectInGridButton() const { return selectInGrid_; }
    QPushButton* useAllButton() const { return useAll_; }
    QPushButton* resetButton() const { return reset_; }
    QPushButton* closeButton() const { return close_; }
    int thumbnailRequests() const { return thumbnailRequests_; }

    // The card's picture, once loaded; none while it has none.
    std::optional<QImage> thumbnail(const QString& groupID) const;
    // Asks for a card's picture unless it has one or one is on its way.
    void cardAppeared(const PhotoGroupPtr& group);
    // The width of a card for the list's current width.
    int cardWidth() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildStart();
    QWidget* buildScanning();
    QWidget* buildProgress();
    QWidget* buildResults();
    QWidget* buildFooter();
    void refresh();
    void refreshCards();
    void layoutCards();
    void applyColours();

    SmartCullingModel* model_;
    QStackedWidget* screens_ = nullptr;
    QWidget* start_ = nullptr;
    QWidget* scanning_ = nullptr;
    QWidget* progress_ = nullptr;
    QWidget* results_ = nullptr;
    QLabel* headerSymbol_ = nullptr;
    QLabel* startSymbol_ = nullptr;
    QLabel* badge_ = nullptr;
    QRadioButton* currentChoice_ = nullptr;
    QRadioButton* subfolderChoice_ = nullptr;
    QButtonGroup* levels_ = nullptr;
    QLabel* levelDescription_ = nullptr;
    QPushButton* startButton_ = nullptr;
    QLabel* scanningPath_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QLabel* progressText_ = nullptr;
    QLabel* progressCaption_ = nullptr;
    QLabel* countText_ = nullptr;
    QPushButton* selectAll_ = nullptr;
    QPushButton* clear_ = nullptr;
    QPushButton* tabs_[3] = {nullptr, nullptr, nullptr};
    QStackedWidget* tabContent_ = nullptr;
    QWidget* empty_ = nullptr;
    QLabel* emptySymbol_ = nullptr;
    QLabel* emptyTitle_ = nullptr;
    QLabel* emptyText_ = nullptr;
    QListView* cards_ = nullptr;
    QWidget* cardFrame_ = nullptr;
    SmartCullingCardModel* cardModel_ = nullptr;
    QPushButton* selectInGrid_ = nullptr;
    QPushButton* useAll_ = nullptr;
    QPushButton* reset_ = nullptr;
    QPushButton* close_ = nullptr;
    QList<QLabel*> secondaryLabels_;

    QHash<QString, QImage> thumbnails_;
    QSet<QString> pendingThumbnails_;
    int thumbnailRequests_ = 0;
    bool handedBack_ = false;
    int shownTab_ = -1;
};
