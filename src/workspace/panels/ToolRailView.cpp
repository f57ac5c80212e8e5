/*
 * Paints five buttons inside one widget and finds clicks and tooltips by position. buttonRect is
 * the shared geometry for painting, hit testing, tooltips and partial repaints, so layout changes
 * belong there. A button's enum value is also its index into the flags, the actions and the face
 * table, and these orders must agree. Flags and actions are independent: a click runs the action
 * without changing the highlight, which the owner sets through setActive.
 */
#include "workspace/panels/ToolRailView.h"

#include "ui/Symbols.h"
#include "workspace/viewer/FocusBoxColor.h"
#include "workspace/window/PanelStyle.h"
#include "workspace/window/WorkspaceColors.h"

#include <QHelpEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

using namespace WorkspaceColors;
using PanelStyle::black;

namespace {
constexpr int padding = 10;
constexpr int buttonWidth = 50;
constexpr int buttonHeight = 54;
constexpr int topCount = 2;  // close-ups and crop; the rest sit at the foot
} // namespace

// Entries must stand in enum order: painting goes by each face's button, but the tooltip picks its
// face by index.
const std::array<ToolRailView::ButtonFace, 5>& ToolRailView::buttons() {
    static const std::array<ButtonFace, 5> faces = {
        ButtonFace{Button::closeUps, QStringLiteral("person.3.fill"), QStringLiteral("Info"),
                   QStringLiteral("Close-ups / Faces")},
        ButtonFace{Button::crop, QStringLiteral("crop"), QStringLiteral("Crop"), QStringLiteral("Crop / Komposisi")},
        ButtonFace{Button::filter, QStringLiteral("line.3.horizontal.decrease.circle"), QStringLiteral("Filter"),
                   QStringLiteral("Filter Foto")},
        ButtonFace{Button::exportShip, QStringLiteral("arrow.up.to.line"), QStringLiteral("Export"),
                   QStringLiteral("Ship / Export")},
        ButtonFace{Button::detail, QStringLiteral("info.circle"), QStringLiteral("Detail"),
                   QStringLiteral("Detail / Informasi Foto")},
    };
    return faces;
}

ToolRailView::ToolRailView(QWidget* parent) : QWidget(parent) {
    setFixedWidth(railWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // Comes to 20 + 270 + 10 = 300. At that height the top group ends at 10 + 108 = 118 and the
    // foot group starts at 300 - 10 - 162 = 128, so the two stay 10 apart.
    setMinimumHeight(2 * padding + 5 * buttonHeight + 10);
    setCursor(Qt::PointingHandCursor);
}

void ToolRailView::setActive(Button button, bool active) {
    const auto i = static_cast<size_t>(button);
    // An unchanged flag causes no repaint, so callers can set all buttons after any change.
    if (active_[i] == active)
        return;
    active_[i] = active;
    // The button is 50 wide and starts at x 2; 2 more on each side repaints the rail's full width
    // of 54 at that height.
    update(buttonRect(button).adjusted(-2, 0, 2, 0));
}

bool ToolRailView::isActive(Button button) const { return active_[static_cast<size_t>(button)]; }

// Replaces any earlier action of that button; an empty function makes it do nothing.
void ToolRailView::setAction(Button button, std::function<void()> action) {
    actions_[static_cast<size_t>(button)] = std::move(action);
}

// The first two buttons hang from the top and the other three from the current height, so the foot
// group moves on a resize. At height 400, filter starts at 400 - 10 - 162 = 228, and detail at
// 336, ending 10 above the edge.
QRect ToolRailView::buttonRect(Button button) const {
    const int i = static_cast<int>(button);
    const int x = (railWidth - buttonWidth) / 2;
    if (i < topCount)
        return QRect(x, padding + i * buttonHeight, buttonWidth, buttonHeight);
    const int fromBottom = 5 - i;  // 3, 2, 1
    return QRect(x, height() - padding - fromBottom * buttonHeight, buttonWidth, buttonHeight);
}

// Gives -1 for the padding and the gap between the groups; callers must check before using it as
// an index.
int ToolRailView::indexAt(const QPoint& pos) const {
    for (int i = 0; i < 5; ++i)
        if (buttonRect(static_cast<Button>(i)).contains(pos))
            return i;
    return -1;
}

void ToolRailView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, withOpacity(panel(), 0.98));
    gradient.setColorAt(1, withOpacity(background(), 0.98));
    p.fillRect(rect(), gradient);
    p.fillRect(QRectF(0, 0, 1, height()), white(0.055));

    const QFont caption = PanelStyle::font(font(), 9, QFont::Medium);  // 8.5 rounded up: pixel sizes are whole
    p.setFont(caption);
    for (const ButtonFace& face : buttons()) {
        const QRect r = buttonRect(face.button);
        const bool on = active_[static_cast<size_t>(face.button)];
        if (on) {
            p.setPen(Qt::NoPen);
            p.setBrush(withOpacity(brandGold(), 0.10));
            p.drawRoundedRect(QRectF(r), 10, 10);
            // The marker for an active button: a bar 2.5 wide and 28 high at the button's left
            // edge, drawn over the faint fill.
            p.setBrush(brandGold());
            p.drawRoundedRect(QRectF(r.left(), r.center().y() - 14, 2.5, 28), 1.25, 1.25);
        }
        const QColor tint = on ? QColor(Qt::white) : textSecondary();
        // Icon in a 32 x 25 frame, 5 above the caption; the pair centred.
        const QFontMetricsF fm(caption);
        // With a caption 12 high the block is 42, which leaves 6 above and below it in a button of
        // 54.
        const double block = 25 + 5 + fm.height();
        const double top = r.top() + (r.height() - block) / 2;
        const int side = 16;
        p.drawPixmap(QPointF(r.center().x() - side / 2.0 + 0.5, top + (25 - side) / 2.0),
                     Symbols::pixmap(face.systemImage, side, tint, devicePixelRatioF(), Symbols::Set::workspacePanels));
        p.setPen(tint);
        // The 30 is the icon frame of 25 plus the gap of 5 from the block above; change them
        // together.
        p.drawText(QRectF(r.left(), top + 30, r.width(), fm.height()), Qt::AlignHCenter | Qt::AlignVCenter, face.title);
    }
}

void ToolRailView::mousePressEvent(QMouseEvent* event) {
    // Other mouse buttons go to the base class, which ignores the press so that it can reach the
    // parent widget.
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const int i = indexAt(event->position().toPoint());
    // The action runs on press, not on release. The test for an empty function is needed because
    // calling one throws.
    if (i >= 0 && actions_[static_cast<size_t>(i)])
        actions_[static_cast<size_t>(i)]();
}

// The buttons are not widgets, so they cannot carry tooltips of their own. The rectangle passed
// along makes the tip vanish once the cursor leaves that button.
bool ToolRailView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int i = indexAt(help->pos());
        if (i >= 0)
            QToolTip::showText(help->globalPos(), buttons()[static_cast<size_t>(i)].help, this,
                               buttonRect(static_cast<Button>(i)));
        else
            QToolTip::hideText();
        return true;
    }
    // Everything else must reach the base class, which hands paint and mouse events to their
    // handlers.
    return QWidget::event(event);
}
