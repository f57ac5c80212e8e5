/*
 * Draws photo groups as painted cells and turns mouse events into callbacks that carry the group.
 * Geometry comes from metrics(), computed afresh on demand in content coordinates; subtracting the
 * scroll bar's value gives viewport coordinates. Changes of items, size, font or scroll position
 * lead to updateVisibleCells(), which brings onScreen_ up to date, drops the caches of departed
 * cells and runs the appear and disappear handlers. Painting first fills gaps in paintedCells_ in
 * one batch, then copies from it. The timers and the spinner clock request repaints or move the
 * scroll bar, and stop once nothing is in motion.
 */
#include "browser/PhotoGridView.h"
#include "library/SelectionChange.h"
#include "ui/SpinnerClock.h"

#include "browser/BrowserColors.h"
#include "browser/GridCellBatch.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace {

bool hasDateText(const PhotoGroupList& items) {
    // One dated group is enough, because the answer feeds the single height that all cells share.
    return std::any_of(items.begin(), items.end(), [](const PhotoGroupPtr& g) { return g->captureDateText().has_value(); });
}

// The card with its shadow and outline, not reaching the next cell.
QRect paintedArea(const QRectF& cellRect) { return cellRect.adjusted(-6, -4, 6, 9).toAlignedRect(); }

// Copies a cell's pixmap. With a paint region of several rectangles Qt's
// raster engine hands each copy taller than about 96 rows to its thread pool
// and waits; in strips of fewer rows it copies in place, the same pixels.
void drawCopy(QPainter& p, const QPoint& at, const QPixmap& pixmap, bool inStrips) {
    if (!inStrips) {
        p.drawPixmap(at, pixmap);
        return;
    }
    // Strips count the pixmap's own rows, while the position is in logical units. A pixmap 100
    // rows high at ratio 2 is read from rows 0, 24, 48, 72 and 96, the last strip having 4 rows,
    // and drawn at offsets 0, 12, 24, 36 and 48.
    constexpr int stripRows = 24;
    const qreal dpr = pixmap.devicePixelRatio();
    for (int y = 0; y < pixmap.height(); y += stripRows) {
        const int rows = std::min(stripRows, pixmap.height() - y);
        p.drawPixmap(QPointF(at) + QPointF(0, y / dpr), pixmap, QRectF(0, y, pixmap.width(), rows));
    }
}

// A spinner's tick: only its square of the cell is to be redrawn.
bool onlySpinnerSquare(const PhotoGroup& g, const QRectF& r, double size, const QRegion& region, const QRect& reach,
                       bool easing) {
    // The region may hold the squares of several cells, so it is cut down to this cell's reach
    // before its bounding box is tested. An easing cell is ruled out because all of it changes
    // from frame to frame.
    return ThumbnailCell::contentFor(g) == ThumbnailCell::Content::spinner
        && ThumbnailCell::spinnerRect(r, size).toAlignedRect().contains(region.intersected(reach).boundingRect())
        && !easing;
}

} // namespace

PhotoGridView::PhotoGridView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    // A bar that came and went would change the viewport's width, and with it the columns and the
    // content height that decide whether a bar is needed.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without tracking, move events would arrive only while a button is held, and hovering would
    // not follow the pointer.
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover, true);
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent, true);  // paintEvent fills every pixel it is given
    setFocusPolicy(Qt::StrongFocus);
    verticalScrollBar()->setSingleStep(40);

    spinnerClock_ = std::make_unique<SpinnerClock>(this, [this] {
        // Only the spinners turn: a full repaint of the grid on every tick
        // would cost a frame while any cell is loading.
        const int top = verticalScrollBar()->value();
        const auto m = metrics();
        for (const auto& entry : std::as_const(onScreen_.entries())) {
            if (ThumbnailCell::contentFor(*entry.group) != ThumbnailCell::Content::spinner)
                continue;
            const auto found = indexByID_.constFind(entry.group->id());
            if (found == indexByID_.constEnd())
                continue;
            const QRectF area = ThumbnailCell::spinnerRect(m.cellRect(*found), thumbnailSize_).translated(0, -top);
            viewport()->update(area.toAlignedRect());
        }
    });
    // Started once for the life of the grid: selectionChangedAt_ stores readings of this clock, so
    // a restart would falsify the age of running changes.
    selectionClock_.start();
    selectionTimer_ = new QTimer(this);
    selectionTimer_->setInterval(16);
    connect(selectionTimer_, &QTimer::timeout, this, [this] {
        // Keys move the selection faster than it settles, so many cells may
        // be easing at once, most of them off screen: only those on screen
        // are asked to repaint.
        const qint64 now = selectionClock_.elapsed();
        const auto m = metrics();
        const int top = verticalScrollBar()->value();
        // The range is widened because a cell just outside the viewport can still reach into it
        // with its shadow.
        const auto [first, last] = m.visibleRange(top - 12, top + viewport()->height() + 12, int(items_.size()));
        for (auto it = selectionChangedAt_.begin(); it != selectionChangedAt_.end();) {
            const auto found = indexByID_.constFind(it.key());
            if (found != indexByID_.constEnd() && *found >= first && *found < last)
                viewport()->update(m.cellRect(*found).translated(0, -top).adjusted(-10, -10, 10, 12).toAlignedRect());
            // The repaint is requested before the entry goes, so the frame after it draws the
            // finished look. Entries for cells off screen or no longer listed expire here as well,
            // otherwise the timer would not stop.
            it = now - it.value() >= selectionAnimationMs ? selectionChangedAt_.erase(it) : std::next(it);
        }
        if (selectionChangedAt_.isEmpty())
            selectionTimer_->stop();
    });
    scrollClock_.start();
    scrollTimer_ = new QTimer(this);
    scrollTimer_->setTimerType(Qt::PreciseTimer);
    scrollTimer_->setInterval(16);
    connect(scrollTimer_, &QTimer::timeout, this, &PhotoGridView::stepScroll);
}

// Defined here, where SpinnerClock is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
PhotoGridView::~PhotoGridView() = default;

double PhotoGridView::cellHeight() const {
    // The cached height depends on thumbnail size, font and the date line, so whatever changes one
    // of these must reset it before the next metrics().
    if (!cellHeight_)
        cellHeight_ = ThumbnailCell::height(thumbnailSize_, font(), hasDateText_);
    return *cellHeight_;
}

GridLayout::Metrics PhotoGridView::metrics() const {
    return GridLayout::compute(viewport()->width(), thumbnailSize_, cellHeight(), int(items_.size()));
}

void PhotoGridView::setItems(const PhotoGroupList& items) {
    // The list, the date flag and the index must all be in place before relayout(), which reads
    // them and may run the handlers. If two groups share an id, the index keeps the later
    // position.
    items_ = items;
    hasDateText_ = hasDateText(items_);
    cellHeight_.reset();
    // Copies are keyed by the group's address, which a new group could take over once an old one
    // is destroyed.
    paintedCells_.clear();
    indexByID_.clear();
    indexByID_.reserve(static_cast<qsizetype>(items_.size()));
    for (int i = 0; i < static_cast<int>(items_.size()); ++i)
        indexByID_.insert(items_[static_cast<size_t>(i)]->id(), i);
    // The index referred to the old list; hovering resumes with the next mouse move.
    hoverIndex_ = -1;
    relayout();
}

void PhotoGridView::setSelectedIDs(const QSet<QString>& ids) {
    if (ids == selectedIDs_)
        return;
    // Only the cells whose selection changed are redrawn: culling moves the
    // selection on every key.
    const QSet<QString> changed = selectionChange(selectedIDs_, ids);
    selectedIDs_ = ids;
    if (changed.size() > 64) {
        // Select-all and its like: no animation, one redraw.
        selectionChangedAt_.clear();
        viewport()->update();
        return;
    }
    const qint64 now = selectionClock_.elapsed();
    for (const QString& id : std::as_const(changed)) {
        // An id that changes again while still easing starts over from now.
        selectionChangedAt_.insert(id, now);
        updateCell(id);
    }
    // Starting an active timer would restart its interval, and changes arriving faster than that
    // could hold back its ticks.
    if (!selectionChangedAt_.isEmpty() && !selectionTimer_->isActive())
        selectionTimer_->start();
}

void PhotoGridView::updateCell(const QString& id) {
    const auto found = indexByID_.constFind(id);
    // The selection may name groups that are not in items_.
    if (found == indexByID_.constEnd())
        return;
    const int top = verticalScrollBar()->value();
    // The margins match the reach used in forEachCellIn(); a tighter rectangle would leave old
    // pixels of the shadow or badges behind.
    viewport()->update(metrics().cellRect(*found).translated(0, -top).adjusted(-10, -10, 10, 12).toAlignedRect());
}

std::optional<double> PhotoGridView::selectionAnimationProgress(const QString& id) const {
    const auto found = selectionChangedAt_.constFind(id);
    if (found == selectionChangedAt_.constEnd())
        return std::nullopt;
    // With 120 ms in total, 30 ms after the change gives 0.25. A finished entry stays at 1.0 until
    // the timer removes it.
    return std::clamp(double(selectionClock_.elapsed() - *found) / selectionAnimationMs, 0.0, 1.0);
}

double PhotoGridView::easeOut(double t) {
    t = std::clamp(t, 0.0, 1.0);
    const double u = 1.0 - t;
    // Fast at first, then settling: 0.25 gives about 0.58 and 0.5 gives 0.875.
    return 1.0 - u * u * u;
}

void PhotoGridView::setThumbnailSize(double size) {
    if (size == thumbnailSize_)
        return;
    thumbnailSize_ = size;
    // paintedCells_ can stay, since shows() compares the size and turns down copies made at the
    // old one.
    cellHeight_.reset();
    relayout();
}

int PhotoGridView::columnCount() const {
    return metrics().columns;
}

double PhotoGridView::columnWidth() const {
    return metrics().columnWidth;
}

QRectF PhotoGridView::cellRect(int index) const {
    return metrics().cellRect(index);
}

int PhotoGridView::indexAt(const QPoint& pos) const {
    const auto m = metrics();
    const QPointF content(pos.x(), pos.y() + verticalScrollBar()->value());
    // A range one unit high narrows the search to the cells around that line. The exact test then
    // decides, so a point in a gap between cells gives -1.
    const auto [first, last] = m.visibleRange(content.y(), content.y() + 1, int(items_.size()));
    for (int i = first; i < last; ++i) {
        if (m.cellRect(i).contains(content))
            return i;
    }
    return -1;
}

void PhotoGridView::relayout() {
    const auto m = metrics();
    // Rounded up so that the last fraction of a row stays reachable: content of 1000.2 in a
    // viewport of 600 gives a range of 401. Content that fits gives 0.
    const int range = std::max(0, static_cast<int>(std::ceil(m.contentHeight)) - viewport()->height());
    verticalScrollBar()->setRange(0, range);
    verticalScrollBar()->setPageStep(viewport()->height());
    // Setting the range can clamp the scroll value, so the visible cells are worked out only
    // afterwards.
    updateVisibleCells();
    viewport()->update();
}

void PhotoGridView::updateVisibleCells() {
    const auto m = metrics();
    const double top = verticalScrollBar()->value();
    // A hidden grid has an empty range, so all its cells count as departed and onDisappear runs
    // for them.
    const auto [first, last] =
        isVisible() ? m.visibleRange(top, top + viewport()->height(), int(items_.size())) : std::pair<int, int>{0, 0};

    const auto changes = onScreen_.update(items_, first, last, [this](const PhotoGroupPtr& g) {
        const PhotoGroup* key = g.get();
        return connect(key, &PhotoGroup::changed, this, [this, key] {
            // Both looks are dropped, as either may show the old content. The position is looked
            // up when the signal arrives, since the group may have moved in the list since it was
            // connected.
            paintedCells_.remove(key);
            const auto found = indexByID_.constFind(key->id());
            if (found == indexByID_.constEnd()) {
                return;
            }
            QRectF r = cellRect(*found).translated(0, -verticalScrollBar()->value()).adjusted(-10, -10, 10, 12);
            viewport()->update(r.toAlignedRect());
            updateSpinner();
        });
    });
    const PhotoGroupList& gone = changes.gone;
    const PhotoGroupList& arrived = changes.arrived;
    // The caches are released before any handler runs, and departures are reported before
    // arrivals.
    for (const PhotoGroupPtr& g : gone) {
        scaledImages_.drop(g.get());
        paintedCells_.remove(g.get());
    }
    for (const PhotoGroupPtr& g : gone) {
        if (onDisappear)
            onDisappear(g);
    }
    for (const PhotoGroupPtr& g : arrived) {
        if (onAppear)
            onAppear(g);
    }
    updateSpinner();
}

void PhotoGridView::updateSpinner() {
    // The clock runs only while a cell on screen shows a spinner, so an idle grid has no ticks.
    const bool anySpinner = std::any_of(onScreen_.entries().begin(), onScreen_.entries().end(), [](const auto& e) {
        return ThumbnailCell::contentFor(*e.group) == ThumbnailCell::Content::spinner;
    });
    spinnerClock_->setRunning(anySpinner);
}

QStringList PhotoGridView::visibleIDs() const { return onScreen_.idsIn(items_); }

void PhotoGridView::scrollToCentre(const QString& id, bool animated) {
    const auto found = indexByID_.constFind(id);
    if (found == indexByID_.constEnd())
        return;
    const QScrollBar* bar = verticalScrollBar();
    const GridScrollEase::Target target =
        GridScrollEase::centring(cellRect(*found), viewport()->height(), bar->minimum(), bar->maximum());
    if (!animated || !isVisible()) {
        // A scroll still under way would otherwise overwrite this position on its next tick.
        scrollEase_.stop();
        scrollTimer_->stop();
        verticalScrollBar()->setValue(static_cast<int>(target.value));
        return;
    }
    // The view moves on the next frame, not on every key: keys can come
    // many times a frame.
    const double now = double(scrollClock_.elapsed());
    scrollEase_.scrollTo(target, bar->value(), now);
    if (scrollEase_.isRunning(now) && !scrollTimer_->isActive())
        scrollTimer_->start();
}

bool PhotoGridView::isScrollAnimating() const { return scrollTimer_->isActive(); }

void PhotoGridView::stepScroll() {
    const double now = double(scrollClock_.elapsed());
    // The position is set before the check below, so the tick that finds the scroll finished still
    // places the view at its final value.
    if (scrollEase_.target())
        verticalScrollBar()->setValue(static_cast<int>(std::lround(scrollEase_.valueAt(now))));
    if (!scrollEase_.isRunning(now))
        scrollTimer_->stop();
}

void PhotoGridView::paintEvent(QPaintEvent* event) {
    QPainter p(viewport());
    const bool dark = BrowserColors::isDark(palette());
    // This comes before the empty check because an empty grid must still cover its old pixels.
    p.fillRect(event->rect(), BrowserColors::background(dark));
    if (items_.empty())
        return;
    const auto m = metrics();
    const double top = verticalScrollBar()->value();
    // Widened so that a neighbour whose own rectangle lies outside the dirty area still redraws
    // the shadow it casts into it.
    const QRectF dirty = QRectF(event->rect()).translated(0, top).adjusted(-12, -12, 12, 12);
    const auto [first, last] = m.visibleRange(dirty.top(), dirty.bottom(), int(items_.size()));
    const QRegion region = event->region().translated(0, int(top));
    ThumbnailCell::Look look;
    look.imageCache = &scaledImages_;
    look.dark = dark;
    look.palette = palette();
    look.font = font();
    look.spinnerPhase = spinnerClock_->phase();
    // Has to come before the loop below, which would otherwise paint missing copies one at a time.
    paintMissingCells(m, first, last, region, look);
    const bool inStrips = region.rectCount() > 1;
    p.translate(0, -top);
    forEachCellIn(m, first, last, region, look, [&](const PhotoGroup& g, const QRectF& r, const QRect& reach) {
        if (onlySpinnerSquare(g, r, thumbnailSize_, region, reach, selectionAnimationProgress(g.id()).has_value())) {
            ThumbnailCell::paintSpinnerArea(p, r, thumbnailSize_, g, look);
            return;
        }
        // The turning spinner is drawn live over the copy. shows() does not compare the phase, so
        // a tick leaves the copies valid.
        const bool spinning = ThumbnailCell::contentFor(g) == ThumbnailCell::Content::spinner;
        const auto progress = selectionAnimationProgress(g.id());
        if (progress && *progress < 1.0) {
            // The old look, then the new one fading in over it: both are
            // copies, as a key that moves on starts this on every press.
            ThumbnailCell::Look before = look;
            before.isSelected = !look.isSelected;
            const PaintedCell old = paintedCell(g, r, before);
            const PaintedCell& now = paintedCell(g, r, look);
            drawCopy(p, old.area.topLeft(), old.pixmap, inStrips);
            if (spinning)
                ThumbnailCell::paintSpinnerArea(p, r, thumbnailSize_, g, before);
            // Opacity follows the curve, not the time: 30 ms into the change the new look is
            // already at about 0.58.
            p.setOpacity(easeOut(*progress));
            drawCopy(p, now.area.topLeft(), now.pixmap, inStrips);
            if (spinning)
                ThumbnailCell::paintSpinnerArea(p, r, thumbnailSize_, g, look);
            p.setOpacity(1.0);
            return;
        }
        const PaintedCell& cell = paintedCell(g, r, look);
        drawCopy(p, cell.area.topLeft(), cell.pixmap, inStrips);
        if (spinning)
            ThumbnailCell::paintSpinnerArea(p, r, thumbnailSize_, g, look);
    });
}

void PhotoGridView::forEachCellIn(const GridLayout::Metrics& m, int first, int last, const QRegion& region,
                                  ThumbnailCell::Look& look,
                                  const std::function<void(const PhotoGroup&, const QRectF&, const QRect&)>& f) const {
    for (int i = first; i < last; ++i) {
        const QRectF r = m.cellRect(i);
        const QRect reach = r.adjusted(-10, -10, 10, 12).toAlignedRect();
        if (!region.intersects(reach))
            continue;
        const PhotoGroup& g = *items_[static_cast<size_t>(i)];
        // The same look object is rewritten for each cell, so a callback that wants a variant must
        // copy it first, as the easing code does with its earlier look.
        look.isSelected = selectedIDs_.contains(g.id());
        look.isHovering = i == hoverIndex_;
        f(g, r, reach);
    }
}

bool PhotoGridView::PaintedCell::shows(const QRect& cellArea, const QRectF& rect, const ThumbnailCell::Look& look,
                                       double thumbnailSize, qreal dpr) const {
    // Compares the place within the pixmap, not the position in the grid, so a cell moved by whole
    // pixels keeps its copy. A left edge at 10.5 gives an area from 4 and an offset of 6.5, and so
    // does one at 30.5 with an area from 24; at 30 the offset is 6 and the cell is painted again.
    return !pixmap.isNull() && area.size() == cellArea.size() && selected == look.isSelected
        && hovering == look.isHovering && dark == look.dark && size == thumbnailSize && cellSize == rect.size()
        && cellOffset == rect.topLeft() - QPointF(cellArea.topLeft()) && devicePixelRatio == dpr;
}

void PhotoGridView::paintMissingCells(const GridLayout::Metrics& m, int first, int last, const QRegion& region,
                                      const ThumbnailCell::Look& base) {
    const qreal dpr = viewport()->devicePixelRatioF();
    std::vector<GridCellBatch::Job> jobs;
    const auto need = [&](const PhotoGroup& g, const QRectF& r, const ThumbnailCell::Look& look) {
        const QRect area = paintedArea(r);
        const auto found = paintedCells_.constFind(&g);
        if (found != paintedCells_.constEnd()
            && (look.isSelected ? found->selected : found->unselected).shows(area, r, look, thumbnailSize_, dpr))
            return;
        GridCellBatch::Job job = GridCellBatch::makeJob(g, area, r, look, thumbnailSize_, dpr);
        // The scaled thumbnail is fetched here, through the shared cache, so the job itself
        // carries no pointer to that cache.
        job.look.imageCache = nullptr;
        job.look.scaledThumbnail = ThumbnailCell::scaledThumbnail(QRectF(job.cellOffset, r.size()), thumbnailSize_, g,
                                                                  scaledImages_, dpr);
        jobs.push_back(std::move(job));
    };
    ThumbnailCell::Look look = base;
    forEachCellIn(m, first, last, region, look, [&](const PhotoGroup& g, const QRectF& r, const QRect& reach) {
        const auto progress = selectionAnimationProgress(g.id());
        if (onlySpinnerSquare(g, r, thumbnailSize_, region, reach, progress.has_value()))
            return;
        need(g, r, look);
        // An easing cell needs both looks, since paintEvent() lays one over the other.
        if (progress && *progress < 1.0) {
            ThumbnailCell::Look before = look;
            before.isSelected = !look.isSelected;
            need(g, r, before);
        }
    });
    GridCellBatch::paintAll(jobs);
    for (GridCellBatch::Job& job : jobs) {
        PaintedLooks& looks = paintedCells_[job.group];
        PaintedCell& cell = job.look.isSelected ? looks.selected : looks.unselected;
        // Jobs produce images, which become pixmaps here on the GUI thread. The area gets its size
        // only; paintedCell() fills in the position.
        cell = {QPixmap::fromImage(std::move(job.image)), QRect(QPoint(), job.areaSize), job.look.isSelected, job.look.isHovering,
                job.look.dark, job.thumbnailSize, job.cellSize, job.cellOffset, dpr};
    }
}

const PhotoGridView::PaintedCell& PhotoGridView::paintedCell(const PhotoGroup& group, const QRectF& rect,
                                                             const ThumbnailCell::Look& look) {
    const QRect area = paintedArea(rect);
    const qreal dpr = viewport()->devicePixelRatioF();
    // A new entry holds a null pixmap, which shows() rejects. The returned reference points into
    // the hash and holds only until entries are next added or removed, which is why paintEvent()
    // keeps the earlier look by value.
    PaintedLooks& looks = paintedCells_[&group];
    PaintedCell& cell = look.isSelected ? looks.selected : looks.unselected;
    if (!cell.shows(area, rect, look, thumbnailSize_, dpr)) {
        // Not painted ahead (paintMissingCells): here, the same way.
        const GridCellBatch::Job job = GridCellBatch::makeJob(group, area, rect, look, thumbnailSize_, dpr);
        cell = {QPixmap::fromImage(GridCellBatch::paint(job)), area, look.isSelected, look.isHovering, look.dark,
                thumbnailSize_, rect.size(), job.cellOffset, dpr};
    }
    // Set on each use, because a batch copy has no position yet and a reused one may belong to a
    // cell that has moved.
    cell.area = area;
    return cell;
}

void PhotoGridView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void PhotoGridView::scrollContentsBy(int dx, int dy) {
    // The scroll bar already holds its new value here, so arrivals and departures are settled
    // before the exposed strip is painted.
    updateVisibleCells();
    // Moves what is painted and repaints only the strip that came into view:
    // a scroll to the current item runs on every row change while culling.
    viewport()->scroll(dx, dy);
}

void PhotoGridView::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    const int index = indexAt(event->position().toPoint());
    // Acts on the press, not the release. In a double click this runs for the first press, and the
    // second goes to mouseDoubleClickEvent().
    if (index >= 0 && onClick)
        onClick(items_[static_cast<size_t>(index)], event->modifiers());
}

void PhotoGridView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mouseDoubleClickEvent(event);
    const int index = indexAt(event->position().toPoint());
    if (index >= 0 && onDoubleClick)
        onDoubleClick(items_[static_cast<size_t>(index)]);
}

void PhotoGridView::mouseMoveEvent(QMouseEvent* event) {
    const int index = indexAt(event->position().toPoint());
    if (index != hoverIndex_) {
        hoverIndex_ = index;
        // The whole viewport is updated, but copies record their hover state, so only cells whose
        // state changed are painted anew.
        viewport()->update();
    }
    QAbstractScrollArea::mouseMoveEvent(event);
}

void PhotoGridView::leaveEvent(QEvent* event) {
    if (hoverIndex_ != -1) {
        hoverIndex_ = -1;
        viewport()->update();
    }
    QAbstractScrollArea::leaveEvent(event);
}

void PhotoGridView::contextMenuEvent(QContextMenuEvent* event) {
    const int index = indexAt(viewport()->mapFrom(this, event->pos()));
    if (index >= 0 && onContextMenu)
        onContextMenu(items_[static_cast<size_t>(index)], event->globalPos());
}

bool PhotoGridView::viewportEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
        // Deferred to the event loop so that isVisible() is read after the change has gone
        // through; with this as context, the call is dropped if the grid is destroyed first.
        QTimer::singleShot(0, this, [this] { updateVisibleCells(); });
        break;
    default:
        break;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void PhotoGridView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange) {
        // shows() compares neither palette nor font, so old copies would pass as current if they
        // were kept.
        paintedCells_.clear();
        cellHeight_.reset();
        relayout();
    }
    QAbstractScrollArea::changeEvent(event);
}
