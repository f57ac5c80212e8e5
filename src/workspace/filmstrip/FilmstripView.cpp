/*
 * Paints the filmstrip and maps between list positions, content coordinates and the viewport.
 * setItems stores the list and builds the offset table, relayout fits the scroll range to it, and
 * updateVisibleCells reports which entries came and went. Scrolling, by hand or by animation,
 * moves the vertical scroll bar, whose change reaches updateVisibleCells through scrollContentsBy.
 * Cell contents are gathered at paint time from the load host, the group and the selection, so a
 * state change needs only a repaint of the cell and a check of the spinner clock.
 */
#include "workspace/filmstrip/FilmstripView.h"
#include "library/SelectionChange.h"
#include "ui/SpinnerClock.h"

#include "platform/core/AppLanguage.h"
#include "ui/Symbols.h"
#include "workspace/filmstrip/FilmstripLoads.h"
#include "workspace/viewer/FocusBoxColor.h"
#include "workspace/window/PanelStyle.h"
#include "workspace/window/WorkspaceColors.h"

#include <QHelpEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

using namespace WorkspaceColors;
using PanelStyle::black;

FilmstripView::FilmstripView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // a strip without indicators
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    verticalScrollBar()->setSingleStep(40);

    // Each tick repaints just the cells that show a spinner. The index is looked up by id because
    // an entry on screen may no longer be in the list, which gives -1.
    spinnerClock_ = std::make_unique<SpinnerClock>(this, [this] {
        for (const auto& entry : std::as_const(onScreen_.entries())) {
            const int index = indexByID_.value(entry.group->id(), -1);
            if (index >= 0 && contentFor(index, *entry.group).picture == FilmstripCell::Picture::spinner)
                viewport()->update(cellViewportRect(index));
        }
    });
    scrollAnimation_ = new QVariantAnimation(this);
    scrollAnimation_->setDuration(150);
    scrollAnimation_->setEasingCurve(QEasingCurve::OutCubic);
    // The animation drives the scroll bar rather than the picture, so arrivals and departures are
    // reported along the way.
    connect(scrollAnimation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { verticalScrollBar()->setValue(qRound(v.toDouble())); });
}

// Defined here because the header only forward-declares SpinnerClock, and unique_ptr needs the
// complete type to delete it.
FilmstripView::~FilmstripView() = default;

const QString& FilmstripView::helpText() {
    static const QString text = QStringLiteral(
        "Klik: buka foto ini  \u2022  Ctrl-klik: tambah/lepas dari pilihan  \u2022  Shift-klik: pilih rentang");
    return text;
}

QString FilmstripView::sceneTitle(int sceneNumber, int totalScenes) {
    return QStringLiteral("Scene %1 / %2").arg(sceneNumber).arg(totalScenes);
}

// Gives an empty string without a capture date, which the painter takes as no time to draw. The
// format follows the app's language, not the system's locale.
QString FilmstripView::sceneTime(const PhotoGroup& group) {
    if (!group.captureDate())
        return {};
    const QLocale locale = AppLanguage::isEnglish() ? QLocale(QLocale::English, QLocale::UnitedStates)
                                                    : QLocale(QLocale::Indonesian, QLocale::Indonesia);
    return locale.toString(group.captureDate()->toLocalTime().time(), QLocale::ShortFormat);
}

// rebuildTable measures this font for the header height and paintEvent draws with it, so both must
// keep using the same one.
QFont FilmstripView::headerFont() const {
    QFont f = font();
    f.setPixelSize(8);
    f.setBold(true);
    return f;
}

// indexToScene holds a zero-based scene number per item, and sceneStarts one position per scene,
// so its size is the total. The list and the id index are replaced before relayout, because the
// visibility update it triggers reads both.
void FilmstripView::setItems(const PhotoGroupList& items, const std::vector<int>& indexToScene,
                             const std::vector<int>& sceneStarts) {
    items_ = items;
    indexToScene_ = indexToScene;
    totalScenes_ = static_cast<int>(sceneStarts.size());
    indexByID_.clear();
    indexByID_.reserve(static_cast<qsizetype>(items_.size()));
    for (int i = 0; i < static_cast<int>(items_.size()); ++i)
        indexByID_.insert(items_[static_cast<size_t>(i)]->id(), i);
    sceneStarts_ = sceneStarts;
    rebuildTable();
    relayout();
}

void FilmstripView::rebuildTable() {
    // The height is rounded up so that the text line fits its header rectangle.
    table_ = FilmstripLayout::compute(static_cast<int>(items_.size()), sceneStarts_,
                                      std::ceil(QFontMetricsF(headerFont()).height()), tableWidth());
}

double FilmstripView::tableWidth() const {
    // Before the viewport has a width, the standard column width stands in; relayout rebuilds the
    // table once the real width differs.
    return viewport()->width() > 0 ? viewport()->width() : FilmstripLayout::columnWidth;
}

void FilmstripView::relayout() {
    if (table_.width != tableWidth())
        rebuildTable();
    // The fractional content height is rounded up so the last part can be reached: 418 in a 200
    // high viewport scrolls from 0 to 218.
    const int range = std::max(0, static_cast<int>(std::ceil(table_.contentHeight)) - viewport()->height());
    verticalScrollBar()->setRange(0, range);
    verticalScrollBar()->setPageStep(viewport()->height());
    // setRange moves the scroll value only when it falls outside the new range. This call covers a
    // new list or size that leaves the value alone but changes what is shown.
    updateVisibleCells();
    viewport()->update();
}

void FilmstripView::setCurrentIndex(int index) {
    if (index == currentIndex_)
        return;
    const int before = currentIndex_;
    // The new index is stored first, then the old and new cells are repainted; an index outside
    // the table is ignored by updateIndex.
    currentIndex_ = index;
    updateIndex(before);
    updateIndex(index);
}

void FilmstripView::setSelectedIDs(const QSet<QString>& ids) {
    if (ids == selectedIDs_)
        return;
    const QSet<QString> changed = selectionChange(selectedIDs_, ids);
    selectedIDs_ = ids;
    // Each cellChanged also rescans the entries on screen for spinners, so for a large change one
    // full repaint is cheaper than many single ones.
    if (changed.size() > 64) {
        viewport()->update();
        return;
    }
    for (const QString& id : std::as_const(changed))
        cellChanged(id);
}

void FilmstripView::updateIndex(int index) {
    if (index >= 0 && index < table_.count())
        viewport()->update(cellViewportRect(index));
}

void FilmstripView::cellChanged(const QString& id) {
    const auto found = indexByID_.constFind(id);
    if (found != indexByID_.constEnd())
        updateIndex(*found);
    // Runs even when the id isn't in the list, since the check looks at all entries on screen and
    // not at this one.
    updateSpinner();
}

void FilmstripView::refreshAll() {
    viewport()->update();
    updateSpinner();
}

QRect FilmstripView::cellViewportRect(int index) const {
    // Content coordinates become viewport coordinates by subtracting the scroll value. The margin
    // of 2 matches the one paintEvent tests with, and toAlignedRect rounds outwards, so no edge
    // pixel is left stale.
    return table_.cellRect(index).translated(0, -verticalScrollBar()->value()).adjusted(-2, -2, 2, 2).toAlignedRect();
}

int FilmstripView::indexAt(const QPoint& pos) const {
    return table_.cellAt(pos.x(), pos.y() + verticalScrollBar()->value());
}

// Compares the range now on screen with the previous one and passes on the differences. A hidden
// strip has an empty range, so its entries are reported as gone and come back as arrivals when it
// is shown.
void FilmstripView::updateVisibleCells() {
    const double top = verticalScrollBar()->value();
    const auto [first, last] =
        isVisible() ? table_.visibleRange(top, top + viewport()->height()) : std::pair<int, int>{0, 0};

    const auto changes = onScreen_.update(items_, first, last, [this](const PhotoGroupPtr& g) {
        const PhotoGroup* key = g.get();
        // The group is the sender, so the raw pointer is used only while the group exists;
        // capturing a PhotoGroupPtr here would make the group keep itself alive.
        return connect(key, &PhotoGroup::changed, this, [this, key] { cellChanged(key->id()); });
    });
    const PhotoGroupList& gone = changes.gone;
    const PhotoGroupList& arrived = changes.arrived;
    // Departures go before arrivals. When a new object replaces one with the same id, the reverse
    // order would let the old one's departure undo what the new one's arrival had set, such as its
    // time in FilmstripLoads.
    for (const PhotoGroupPtr& g : gone)
        pictures_.drop(g->id());
    for (const PhotoGroupPtr& g : gone)
        if (onDisappear)
            onDisappear(g);
    for (const PhotoGroupPtr& g : arrived)
        if (onAppear)
            onAppear(g);
    updateSpinner();
}

// Collects what a cell shows right now. The strip's own image wins over the group's thumbnail. The
// image is a borrowed pointer, so use the result at once and don't keep it across a change to the
// host's images or the group.
FilmstripCell::Content FilmstripView::contentFor(int index, const PhotoGroup& group) const {
    FilmstripCell::Content c;
    const QString& id = group.id();
    if (host_) {
        const auto& images = host_->filmstripImages();
        if (const auto found = images.constFind(id); found != images.constEnd())
            c.image = &*found;
    }
    if (!c.image && group.thumbnail())
        c.image = &*group.thumbnail();
    FilmstripCell::PictureInput in;
    in.hasImage = c.image != nullptr;
    in.loading = host_ && host_->filmstripLoadingIDs().contains(id);
    in.groupLoading = group.thumbnailLoading();
    c.picture = FilmstripCell::pictureFor(in);
    c.selected = index == currentIndex_ || selectedIDs_.contains(id);
    // Positions are shown from 1, while indexes count from 0.
    c.position = index + 1;
    if (verdictFor)
        c.verdict = verdictFor(id);
    c.spinnerPhase = spinnerClock_->phase();
    return c;
}

// Keeps the clock running only while at least one entry on screen shows a spinner, so a strip at
// rest causes no repaints. It has to be called after anything that may change a cell's picture.
void FilmstripView::updateSpinner() {
    bool any = false;
    for (const auto& entry : std::as_const(onScreen_.entries())) {
        const int index = indexByID_.value(entry.group->id(), -1);
        if (index >= 0 && contentFor(index, *entry.group).picture == FilmstripCell::Picture::spinner) {
            any = true;
            break;
        }
    }
    spinnerClock_->setRunning(any);
}

QStringList FilmstripView::visibleIDs() const { return onScreen_.idsIn(items_); }

void FilmstripView::scrollToCentre(int index, bool animated) {
    if (index < 0 || index >= table_.count())
        return;
    const int target = std::clamp(static_cast<int>(std::lround(table_.centredOffset(index, viewport()->height()))),
                                  verticalScrollBar()->minimum(), verticalScrollBar()->maximum());
    // A running animation is stopped first, or its next step would overwrite the position set
    // below.
    scrollAnimation_->stop();
    // A hidden strip jumps straight to the target, as there is no motion to see.
    if (!animated || !isVisible() || target == verticalScrollBar()->value()) {
        verticalScrollBar()->setValue(target);
        return;
    }
    // Starting from the present value lets a new request take over smoothly from an interrupted
    // one.
    scrollAnimation_->setStartValue(double(verticalScrollBar()->value()));
    scrollAnimation_->setEndValue(double(target));
    scrollAnimation_->start();
}

void FilmstripView::paintEvent(QPaintEvent* event) {
    QPainter p(viewport());
    if (items_.empty())
        return;
    const double top = verticalScrollBar()->value();
    // The dirty area is moved into content coordinates, where the table works, and widened by 4 so
    // that entries whose margin reaches into it are drawn too.
    const QRectF dirty = QRectF(event->rect()).translated(0, top).adjusted(-4, -4, 4, 4);
    const auto [first, last] = table_.visibleRange(dirty.top(), dirty.bottom());
    const QFont header = headerFont();
    QFont headerTime = header;
    headerTime.setBold(false);
    const QFontMetricsF hm(header);
    // From here on, everything is drawn in content coordinates.
    p.translate(0, -top);
    for (int i = first; i < last; ++i) {
        const PhotoGroup& g = *items_[static_cast<size_t>(i)];
        const QRectF hr = table_.headerRect(i);
        // The rectangle is null for entries that open no scene. Header and cell are tested apart,
        // since the dirty area may touch just one of them.
        if (!hr.isNull() && hr.intersects(dirty)) {
            // Scene header: symbol, "Scene n / total", the opening photo's time.
            const int scene = (i < static_cast<int>(indexToScene_.size()) ? indexToScene_[static_cast<size_t>(i)] : 0) + 1;
            // x runs from left to right: with the header at 9, the symbol starts at 13 and the
            // title at 26, then the time follows the measured title width.
            double x = hr.left() + 4;
            const double side = 8;
            p.drawPixmap(QPointF(x, hr.center().y() - side / 2),
                         Symbols::pixmap(QStringLiteral("circle.grid.2x2"), int(side), textSecondary(),
                                         viewport()->devicePixelRatioF(), Symbols::Set::workspacePanels));
            x += side + 5;
            p.setPen(textSecondary());
            p.setFont(header);
            const QString title = sceneTitle(scene, totalScenes_);
            p.drawText(QRectF(x, hr.top(), hr.right() - 4 - x, hr.height()), Qt::AlignVCenter | Qt::AlignLeft, title);
            x += hm.horizontalAdvance(title) + 5;
            const QString time = sceneTime(g);
            // The time gets what is left of the line: it is shortened with an ellipsis, or left
            // out when the title has used up the width.
            if (!time.isEmpty() && x < hr.right() - 4) {
                p.setFont(headerTime);
                p.drawText(QRectF(x, hr.top(), hr.right() - 4 - x, hr.height()), Qt::AlignVCenter | Qt::AlignLeft,
                           QFontMetricsF(headerTime).elidedText(time, Qt::ElideRight, hr.right() - 4 - x));
            }
        }
        const QRectF cr = table_.cellRect(i);
        if (cr.adjusted(-2, -2, 2, 2).intersects(dirty))
            FilmstripCell::paint(p, cr, g, contentFor(i, g), &pictures_, font());
    }
}

void FilmstripView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

// Called by the scroll area when a scroll bar value changes. The whole viewport is repainted
// because entries are drawn at an offset, not moved as pixels.
void FilmstripView::scrollContentsBy(int, int) {
    updateVisibleCells();
    viewport()->update();
}

void FilmstripView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    // Headers and the gaps between cells give -1, so a click there does nothing.
    const int index = indexAt(event->position().toPoint());
    if (index >= 0 && onClick)
        onClick(index, event->modifiers());
}

bool FilmstripView::viewportEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
        // Waiting for the event loop lets the show or hide finish, so isVisible() gives the new
        // state when the range is worked out.
        QTimer::singleShot(0, this, [this] { updateVisibleCells(); });
        break;
    case QEvent::ToolTip: {
        auto* help = static_cast<QHelpEvent*>(event);
        if (indexAt(help->pos()) >= 0)
            QToolTip::showText(help->globalPos(), helpText(), viewport());
        else
            QToolTip::hideText();
        // The tooltip event ends here, so the base class doesn't handle it as well.
        return true;
    }
    default:
        break;
    }
    return QAbstractScrollArea::viewportEvent(event);
}
