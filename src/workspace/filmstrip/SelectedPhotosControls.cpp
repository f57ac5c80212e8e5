/*
 * Draws the controls for the selected photos and the round reset button, and builds the alert that
 * asks before a reset. The widgets hold no model: they show the count or flag they are given and
 * report presses through callbacks the owner sets. A callback is looked up at the moment of the
 * press, so it may be set after construction or left empty.
 */
#include "workspace/filmstrip/SelectedPhotosControls.h"

#include "ui/Symbols.h"
#include "workspace/filmstrip/ColorLabelChips.h"
#include "workspace/viewer/FocusBoxColor.h"
#include "workspace/window/PanelStyle.h"
#include "workspace/window/WorkspaceColors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

using namespace WorkspaceColors;
using PanelStyle::black;
using PanelStyle::css;

namespace {

// Makes a button owned by parent, with the style the three controls share. An empty symbol gives a
// button with text only, as for Cancel.
QPushButton* smallButton(const QString& text, const QString& symbol, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    // A click must not take the keyboard focus from the workspace.
    b->setFocusPolicy(Qt::NoFocus);
    b->setFont(PanelStyle::font(parent->font(), 11));
    if (!symbol.isEmpty())
        b->setIcon(Symbols::icon(symbol, white(0.9), Symbols::Set::workspacePanels));
    b->setIconSize(QSize(12, 12));
    b->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: 1px solid %3; "
                                    "border-radius: 5px; padding: 2px 8px; } "
                                    "QPushButton:disabled { color: %4; }")
                         .arg(css(white(0.9)), css(white(0.08)), css(white(0.12)), css(white(0.3))));
    return b;
}

} // namespace

SelectedPhotosControls::SelectedPhotosControls(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    count_ = new QLabel(this);
    count_->setFont(PanelStyle::digits(font(), 10, QFont::DemiBold));
    count_->setStyleSheet(QStringLiteral("color: %1;").arg(css(brandGold())));
    row->addWidget(count_);
    copy_ = smallButton(QStringLiteral("Copy"), QStringLiteral("doc.on.doc"), this);
    move_ = smallButton(QStringLiteral("Pindahkan"), QStringLiteral("folder"), this);
    cancel_ = smallButton(QStringLiteral("Cancel"), {}, this);
    row->addWidget(copy_);
    row->addWidget(move_);
    row->addWidget(cancel_);
    connect(copy_, &QPushButton::clicked, this, [this] {
        if (onCopy)
            onCopy();
    });
    connect(move_, &QPushButton::clicked, this, [this] {
        if (onMove)
            onMove();
    });
    connect(cancel_, &QPushButton::clicked, this, [this] {
        if (onCancel)
            onCancel();
    });
    // Starts at "0 dipilih" with copy and move disabled, until the owner gives a real count.
    setCount(0);
}

void SelectedPhotosControls::setCount(int count) {
    count_->setText(QString::number(count) + QStringLiteral(" dipilih"));
    // Cancel is left enabled at zero, because a selection can exist with none of its photos on
    // show and must still be possible to clear.
    copy_->setEnabled(count > 0);
    move_->setEnabled(count > 0);
}

ResetLabelsButton::ResetLabelsButton(QWidget* parent) : QWidget(parent) {
    setFixedSize(24, 24);
    setToolTip(QStringLiteral("Reset semua tanda warna"));
    setCursor(Qt::PointingHandCursor);
    // Agrees with hasLabels_, which starts false, so the button is inactive until labels are
    // reported.
    setEnabled(false);
}

void ResetLabelsButton::setHasLabels(bool hasLabels) {
    // The enabled state is compared as well as the flag, because Qt can report a widget as
    // disabled for other reasons, such as a disabled parent. Only when both agree is the repaint
    // skipped.
    if (hasLabels == hasLabels_ && isEnabled() == hasLabels)
        return;
    hasLabels_ = hasLabels;
    setEnabled(hasLabels);
    update();
}

void ResetLabelsButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(white(0.08), 0.8));
    p.setBrush(withOpacity(panel2(), 0.72));
    // Pulled in by 0.4, half of the 0.8 pen, so the whole stroke lies inside the 24 by 24 widget
    // and is not cut at the edges.
    p.drawEllipse(QRectF(rect()).adjusted(0.4, 0.4, -0.4, -0.4));
    // Without labels the tint is the secondary text colour at 0.6 * 0.45 = 0.27 opacity, well
    // below the 0.82 of the active state.
    const QColor tint = hasLabels_ ? white(0.82) : withOpacity(textSecondary(), 0.6 * 0.45);
    // A 12 wide symbol at offset 6 leaves 6 on the other side, which centres it in 24. The device
    // pixel ratio is passed so that it can be drawn sharp on dense screens.
    p.drawPixmap(QPointF(6, 6), Symbols::pixmap(QStringLiteral("arrow.counterclockwise"), 12, tint, devicePixelRatioF(),
                                                Symbols::Set::workspacePanels));
}

void ResetLabelsButton::mousePressEvent(QMouseEvent* event) {
    // Acts on the press, not on the release, and only with the left button.
    if (event->button() == Qt::LeftButton && hasLabels_ && onPress)
        onPress();
}

// Returns the box unopened. The roles given to the buttons are what the caller tells the answers
// apart by, so they must stay distinct.
QMessageBox* makeResetLabelsAlert(QWidget* parent, int labelledCount) {
    auto* box = new QMessageBox(parent);
    box->setIcon(QMessageBox::Warning);
    box->setWindowTitle(QStringLiteral("Reset tanda warna?"));
    box->setText(QStringLiteral("Reset tanda warna?"));
    box->setInformativeText(ColorLabelChips::resetMessage(labelledCount));
    QPushButton* cancel = box->addButton(QStringLiteral("Batal"), QMessageBox::RejectRole);
    box->addButton(QStringLiteral("Reset"), QMessageBox::DestructiveRole);
    // Enter and Escape both land on "Batal", so a stray key never clears the labels.
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    return box;
}
