#pragma once
// The strip of the open folder's direct subfolders between the toolbar and
// the grid: a header (folder name, count, hint line, layout picker) over the
// cards, as a horizontal row or a vertical list. The cards are drawn by one
// scrolling list that paints only what is in view, so a folder with hundreds
// of subfolders stays cheap. A click opens the subfolder; the card's menu
// opens it or makes it the search scope.
#include <QAbstractScrollArea>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QMenu;
class QToolButton;

struct SubfolderStripValues {
    QStringList subfolders;
    QString layout;
    std::optional<QString> currentFolder;
    bool includeSubfolders = false;
};

class SubfolderCardList : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit SubfolderCardList(QWidget* parent = nullptr);

    std::function<void(const QString& folder)> onOpen;
    std::function<void(const QString& folder)> onMakeSearchScope;

    void setFolders(const QStringList& folders, bool vertical);
    bool isVerticalList() const { return vertical_; }
    const QStringList& folders() const { return folders_; }
    // The card under a point of the viewport, -1 for none.
    int cardAt(const QPoint& viewportPos) const;
    QRect cardRectInViewport(int index) const;
    void buildCardMenu(QMenu& menu, const QString& folder);
    // Cards painted by the last paint, for the cost check.
    int lastPaintedCount() const { return lastPainted_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void updateScrollRange();
    void paintCard(QPainter& p, const QRect& r, const QString& folder, bool hovered, bool pressed);

    QStringList folders_;
    bool vertical_ = false;
    int hovered_ = -1;
    int pressed_ = -1;
    int lastPainted_ = 0;
};

class SubfolderStripView : public QWidget {
    Q_OBJECT
public:
    explicit SubfolderStripView(QWidget* parent = nullptr);

    std::function<void(const QString& folder)> onOpenFolder;
    std::function<void(const QString& folder)> onMakeSearchScope;
    std::function<void(const QString& layout)> onLayoutChanged;

    void setValues(const SubfolderStripValues& values);
    SubfolderCardList* cardList() const { return list_; }
    QToolButton* horizontalSegment() const { return horizontal_; }
    QToolButton* verticalSegment() const { return vertical_; }
    QString countText() const;
    QString hintText() const;
    QString titleText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyColours();
    void styleSegments();

    SubfolderStripValues values_;
    QLabel* icon_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* count_ = nullptr;
    QLabel* hint_ = nullptr;
    QToolButton* horizontal_ = nullptr;
    QToolButton* vertical_ = nullptr;
    SubfolderCardList* list_ = nullptr;
};

// In the grid's place when the open folder holds subfolders but no photos.
class FolderOnlyHintView : public QWidget {
    Q_OBJECT
public:
    explicit FolderOnlyHintView(QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyColours();
    QLabel* icon_ = nullptr;
    QLabel* caption_ = nullptr;
};
