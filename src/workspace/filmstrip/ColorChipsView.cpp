/*
 * Paints seven label chips in a row and turns clicks and hovers into label numbers. Rings, clicks
 * and tooltips share the geometry of chipRect(), so a ring and its click area stay together. A
 * click only reports the label through onToggle; the chip's look changes once setActive() brings
 * in a different set.
 */
#include "workspace/filmstrip/ColorChipsView.h"

#include "library/FinderLabel.h"
#include "workspace/filmstrip/ColorLabelChips.h"
#include "workspace/window/PanelStyle.h"
#include "workspace/viewer/FocusBoxColor.h"
#include "workspace/window/PanelStyle.h"
#include "workspace/window/WorkspaceColors.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

using namespace WorkspaceColors;
using PanelStyle::black;

namespace {
constexpr int ringFrame = 24;
constexpr int countHeight = 11;
} // namespace

ColorChipsView::ColorChipsView(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
}

// 7 x 30 + 6 x 5 = 240 wide and 24 + 2 + 11 = 37 high; the size policy is fixed, so layouts keep
// to it.
QSize ColorChipsView::sizeHint() const { return QSize(7 * chipWidth + 6 * chipSpacing, ringFrame + 2 + countHeight); }

void ColorChipsView::setCounts(const std::array<int, 8>& counts) {
    if (counts == counts_)
        return;
    counts_ = counts;
    update();
}

void ColorChipsView::setActive(const QSet<int>& labels) {
    if (labels == active_)
        return;
    active_ = labels;
    update();
}

// Centres the 24 pixel frame in its 30 pixel column: label 2 starts at 1 x 35 + 3 = 38.
QRect ColorChipsView::chipRect(int label) const {
    const int left = (label - 1) * (chipWidth + chipSpacing) + (chipWidth - ringFrame) / 2;
    return QRect(left, 0, ringFrame, ringFrame);
}

// Returns 0 for the gaps between frames and for the counts below them, which the callers here take
// as no chip.
int ColorChipsView::labelAt(const QPoint& pos) const {
    for (int label = 1; label <= 7; ++label)
        if (chipRect(label).contains(pos))
            return label;
    return 0;
}

void ColorChipsView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont countFont = PanelStyle::digits(font(), 8, QFont::DemiBold);
    p.setFont(countFont);
    for (int label = 1; label <= 7; ++label) {
        const bool on = active_.contains(label);
        const QColor color = FinderLabel::colors()[static_cast<size_t>(label)];
        const QRectF ring = QRectF(chipRect(label)).adjusted(4, 4, -4, -4);  // 16 x 16
        const double width = on ? 1.5 : 1.0;
        p.setPen(QPen(color, width));
        p.setBrush(on ? QBrush(color) : Qt::NoBrush);
        // The pen straddles the outline, so half its width comes off each side to keep the stroke
        // inside the 16 x 16 ring.
        p.drawEllipse(ring.adjusted(width / 2, width / 2, -width / 2, -width / 2));
        p.setPen(on ? QColor(Qt::white) : textSecondary());
        const QRectF text((label - 1) * (chipWidth + chipSpacing), ringFrame + 2, chipWidth, countHeight);
        p.drawText(text, Qt::AlignHCenter | Qt::AlignTop, QString::number(counts_[static_cast<size_t>(label)]));
    }
}

void ColorChipsView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const int label = labelAt(event->position().toPoint());
    if (label > 0 && onToggle)
        onToggle(label);
}

bool ColorChipsView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int label = labelAt(help->pos());
        // The chip's rectangle goes along so that the tip hides once the pointer leaves that chip.
        if (label > 0)
            QToolTip::showText(help->globalPos(), ColorLabelChips::tooltip(label, active_.contains(label)), this,
                               chipRect(label));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}
