#pragma once
// The thumbnail grid: painted cells on a scroll area with adaptive columns.
// After every scroll, resize and reset it compares the cells on screen with
// the ones before and reports each arrival and departure, which is what paces
// the thumbnail loads; cells themselves are never widgets.
#include "browser/GridLayout.h"
#include "browser/GridScrollEase.h"
#include "browser/ThumbnailCell.h"
#include "library/OnScreenGroups.h"
#include "library/PhotoGroup.h"

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QPixmap>
#include <QHash>
#include <QSet>
#include <functional>
#include <memory>
#include <optional>

class SpinnerClock;
class QTimer;

class PhotoGridView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit PhotoGridView(QWidget* parent = nullptr);
    ~PhotoGridView() override;

    using GroupHandler = std::function<void(const PhotoGroupPtr&)>;
    GroupHandler onAppear;       // a cell came on screen
    GroupHandler onDisappear;    // a cell left the screen
    std::function<void(const PhotoGroupPtr&, Qt::KeyboardModifiers)> onClick;
    GroupHandler onDoubleClick;
    std::function<void(const PhotoGroupPtr&, const QPoint& globalPos)> onContextMenu;

    void setItems(const PhotoGroupList& items);
    const PhotoGroupList& items() const { return items_; }
    void setSelectedIDs(const QSet<QString>& ids);
    void setThumbnailSize(double size);
    double thumbnailSize() const { return thumbnailSize_; }

    // Scrolls so that the cell stands in the middle of the visible area.
    // Animated, a new call on the way bends the running scroll towards the
    // new cell and keeps it on screen (GridScrollEase).
    void scrollToCentre(const QString& id, bool animated = true);
    bool isScrollAnimating() const;

    // What is on screen now, in grid order.
    QStringList visibleIDs() const;
    int columnCount() const;
    double columnWidth() const;
    QRectF cellRect(int index) const;  // in content coordinates
    int indexAt(const QPoint& viewportPos) const;

    // A change of selection eases out over this long.
    static constexpr int selectionAnimationMs = 120;
    // 0 at the change, 1 when done; nullopt for a cell not animating.
    std::optional<double> selectionAnimationProgress(const QString& id) const;
    // The ease-out curve of that change (a cubic easing out of 0..1).
    static double easeOut(double t);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void relayout();
    void updateVisibleCells();
    void updateSpinner();
    double cellHeight() const;
    GridLayout::Metrics metrics() const;

    PhotoGroupList items_;
    QHash<QString, int> indexByID_;
    QSet<QString> selectedIDs_;
    double thumbnailSize_ = 178;
    // A group's date text is fixed when it is made, so whether the cells
    // have a date line is known from setItems; the height follows the font.
    bool hasDateText_ = false;
    mutable std::optional<double> cellHeight_;
    int hoverIndex_ = -1;
    std::unique_ptr<SpinnerClock> spinnerClock_;
    // The scroll to the current cell, sampled once a frame.
    GridScrollEase scrollEase_;
    QTimer* scrollTimer_ = nullptr;
    QElapsedTimer scrollClock_;
    void stepScroll();
    QTimer* selectionTimer_ = nullptr;
    QHash<QString, qint64> selectionChangedAt_;  // ms on selectionClock_
    QElapsedTimer selectionClock_;
    void updateCell(const QString& id);

    OnScreenGroups onScreen_;

    // Each cell on screen as last painted, selected and not, so a scroll, a
    // repaint of the grid or a frame of a selection change is a copy per
    // cell; a cell's entries go when the group changes.
    struct PaintedCell {
        QPixmap pixmap;
        QRect area;  // content coordinates, pixel-aligned
        bool selected = false;
        bool hovering = false;
        bool dark = false;
        double size = 0;
        QSizeF cellSize;
        QPointF cellOffset;  // the cell's place inside area
        qreal devicePixelRatio = 1;
        // Whether this copy is the cell at rect (its area cellArea) in look.
        bool shows(const QRect& cellArea, const QRectF& rect, const ThumbnailCell::Look& look, double thumbnailSize,
                   qreal dpr) const;
    };
    struct PaintedLooks {
        PaintedCell unselected;
        PaintedCell selected;
    };
    QHash<const PhotoGroup*, PaintedLooks> paintedCells_;
    const PaintedCell& paintedCell(const PhotoGroup& group, const QRectF& rect, const ThumbnailCell::Look& look);
    // Paints, in one batch, the looks of the cells in [first, last) reaching
    // into region that have no current copy.
    void paintMissingCells(const GridLayout::Metrics& m, int first, int last, const QRegion& region,
                           const ThumbnailCell::Look& base);
    // Calls f with each cell of [first, last) whose reach (the cell with its
    // shadow and badges) meets region, look set to the cell's selection and
    // hover.
    void forEachCellIn(const GridLayout::Metrics& m, int first, int last, const QRegion& region,
                       ThumbnailCell::Look& look,
                       const std::function<void(const PhotoGroup&, const QRectF& rect, const QRect& reach)>& f) const;
    ThumbnailCell::ScaledImageCache scaledImages_;  // of the cells on screen
};
