/*
 * Draws a checkable button as symbol, text and sliding knob; QAbstractButton handles the clicks
 * and the checked state, and painting reads that state afresh each time.
 */
#include "browser/ToolbarSwitch.h"

#include "browser/BrowserColors.h"
#include "ui/Symbols.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int iconSide = 12;
constexpr int gap = 5;
constexpr int trackWidth = 26;
constexpr int trackHeight = 15;

} // namespace

ToolbarSwitch::ToolbarSwitch(const QString& text, const QString& symbol, QWidget* parent)
    : QAbstractButton(parent), symbol_(symbol) {
    setText(text);
    setCheckable(true);
    // Tab reaches the switch, while a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

QFont ToolbarSwitch::labelFont() const {
    QFont f = font();
    f.setPixelSize(11);
    f.setWeight(QFont::Medium);
    return f;
}

QSize ToolbarSwitch::sizeHint() const {
    const QFontMetrics fm(labelFont());
    // The 8 is the space between text and track. A text 50 px wide gives 12 + 5 + 50 + 8 + 26 =
    // 101.
    const int w = iconSide + gap + fm.horizontalAdvance(text()) + 8 + trackWidth;
    return QSize(w, std::max(trackHeight + 4, fm.height() + 4));
}

void ToolbarSwitch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool dark = BrowserColors::isDark(palette());
    QColor textColour = BrowserColors::primaryText(palette());
    if (!isEnabled())
        textColour = BrowserColors::tertiaryText(palette());
    const int cy = height() / 2;
    p.drawPixmap(0, cy - iconSide / 2, Symbols::pixmap(symbol_, iconSide, textColour, devicePixelRatioF()));
    p.setFont(labelFont());
    p.setPen(textColour);
    const QFontMetrics fm(labelFont());
    const int textX = iconSide + gap;
    p.drawText(QRect(textX, 0, fm.horizontalAdvance(text()) + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, text());

    // Measured from the right edge, so the track stays there whatever the text's width.
    const QRectF track(width() - trackWidth - 0.5, cy - trackHeight / 2.0, trackWidth, trackHeight);
    QColor fill = isChecked() ? BrowserColors::accent(dark) : BrowserColors::border(dark);
    if (!isChecked())
        fill.setAlphaF(dark ? 0.22f : 0.18f);
    // Halves whatever alpha was set before, so it must follow the choice for the unchecked state.
    if (!isEnabled())
        fill.setAlphaF(fill.alphaF() * 0.5f);
    QPainterPath path;
    path.addRoundedRect(track, trackHeight / 2.0, trackHeight / 2.0);
    p.fillPath(path, fill);
    // A 12 px knob in the 15 px track leaves 1.5 px all round, the same inset kx uses at either
    // end.
    const double knob = trackHeight - 3;
    const double kx = isChecked() ? track.right() - 1.5 - knob : track.left() + 1.5;
    p.setPen(QPen(QColor(0, 0, 0, 40), 0.5));
    p.setBrush(isEnabled() ? QColor(Qt::white) : QColor(235, 235, 235));
    p.drawEllipse(QRectF(kx, track.top() + 1.5, knob, knob));
    if (hasFocus()) {
        p.setPen(QPen(BrowserColors::selected(), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
}
