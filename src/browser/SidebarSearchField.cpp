/*
 * Puts a line edit between a magnifier and a clear button, inside a rounded box the widget paints
 * itself. Typing and the clear button both end in the edit's textChanged, which toggles the button
 * and calls onTextChanged. Text set from outside through setText skips that path. Focus is watched
 * with an event filter on the edit and passed on by reportFocus.
 */
#include "browser/SidebarSearchField.h"

#include "browser/BrowserColors.h"
#include "ui/Symbols.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

// Calibrated greys: a faint fill and outline that read on either panel.
QColor fillColour(bool dark) { return dark ? QColor::fromRgbF(1, 1, 1, 0.05f) : QColor::fromRgbF(0, 0, 0, 0.04f); }
QColor outlineColour(bool dark) { return dark ? QColor::fromRgbF(1, 1, 1, 0.08f) : QColor::fromRgbF(0, 0, 0, 0.12f); }

} // namespace

SidebarSearchField::SidebarSearchField(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 5, 8, 5);
    row->setSpacing(6);
    magnifier_ = new QLabel(this);
    row->addWidget(magnifier_);
    edit_ = new QLineEdit(this);
    edit_->setPlaceholderText(QStringLiteral("Cari…"));
    edit_->setFrame(false);
    edit_->setAttribute(Qt::WA_MacShowFocusRect, false);
    QFont f = edit_->font();
    f.setPixelSize(11);
    f.setWeight(QFont::Medium);
    edit_->setFont(f);
    edit_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0; }"));
    edit_->setMinimumWidth(20);
    // Only a click gives it the keyboard: a window that activates never starts typing into the search.
    edit_->setFocusPolicy(Qt::ClickFocus);
    // Focus events go to the inner edit, not to this widget, so they are picked up through a
    // filter.
    edit_->installEventFilter(this);
    row->addWidget(edit_, 1);
    clear_ = new QToolButton(this);
    clear_->setAutoRaise(true);
    clear_->setFocusPolicy(Qt::NoFocus);
    clear_->setCursor(Qt::ArrowCursor);
    clear_->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; background: transparent; }"));
    clear_->setIconSize(QSize(10, 10));
    clear_->setVisible(false);
    row->addWidget(clear_);
    setMinimumWidth(64);
    setMaximumWidth(130);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    connect(edit_, &QLineEdit::textChanged, this, [this](const QString& text) {
        clear_->setVisible(!text.isEmpty());
        if (onTextChanged)
            onTextChanged(text);
    });
    // Goes to the edit directly: this class's own setText blocks the signal, and listeners would
    // not hear that the text is now empty.
    connect(clear_, &QToolButton::clicked, this, [this] { edit_->setText(QString()); });
    applyColours();
}

void SidebarSearchField::setText(const QString& text) {
    // Text that was typed and then comes back from the owner ends here. Setting it again would
    // move the cursor to the end and drop the selection and undo history.
    if (edit_->text() == text)
        return;
    const QSignalBlocker quiet(edit_);
    edit_->setText(text);
    // The blocked signal would have done this, so the button is updated by hand.
    clear_->setVisible(!text.isEmpty());
}

QString SidebarSearchField::text() const { return edit_->text(); }

void SidebarSearchField::reportFocus(bool focused) {
    if (focused == focused_)
        return;
    // Stored before the callback, so isFocused() already agrees inside it.
    focused_ = focused;
    if (onFocusChanged)
        onFocusChanged(focused);
}

bool SidebarSearchField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_) {
        if (event->type() == QEvent::FocusIn)
            reportFocus(true);
        else if (event->type() == QEvent::FocusOut)
            reportFocus(false);
    }
    // The event is only observed; the edit still handles it.
    return QWidget::eventFilter(watched, event);
}

void SidebarSearchField::paintEvent(QPaintEvent*) {
    const bool dark = BrowserColors::isDark(palette());
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // A pen 1 wide is centred on its path, so the half-pixel inset keeps the outline inside: at
    // width 100 the path runs from 0.5 to 99.5 and the stroke covers 0 to 100.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    p.fillPath(shape, fillColour(dark));
    p.setPen(QPen(outlineColour(dark), 1));
    p.drawPath(shape);
}

void SidebarSearchField::applyColours() {
    const bool dark = BrowserColors::isDark(palette());
    magnifier_->setPixmap(
        Symbols::pixmap(QStringLiteral("magnifyingglass"), 11, BrowserColors::accent(dark), devicePixelRatioF()));
    clear_->setIcon(Symbols::icon(QStringLiteral("xmark.circle.fill"), BrowserColors::secondaryText(palette())));
    // The fill and outline are chosen while painting, so they need only a repaint.
    update();
}

void SidebarSearchField::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange)
        applyColours();
    QWidget::changeEvent(event);
}
