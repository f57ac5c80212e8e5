/*
 * Writes a palette's highlight colours into a button's style sheet, along with pressed and
 * disabled looks.
 */
#include "ui/ProminentButton.h"

#include <QPalette>
#include <QPushButton>

namespace ProminentButton {

void apply(QPushButton* button, const QPalette& palette) {
    // Colours are copied as fixed values, so a changed palette shows only after another call.
    const QColor fill = palette.color(QPalette::Active, QPalette::Highlight);
    const QColor text = palette.color(QPalette::Active, QPalette::HighlightedText);
    // A factor of 115 divides the brightness by 1.15; the result also serves as the normal border.
    QColor pressed = fill.darker(115);
    QColor off = palette.color(QPalette::Disabled, QPalette::Button);
    QColor offText = palette.color(QPalette::Disabled, QPalette::ButtonText);
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; "
                                         "border-radius: 5px; padding: 4px 14px; } "
                                         "QPushButton:pressed { background: %3; } "
                                         "QPushButton:disabled { background: %4; color: %5; border-color: %4; }")
                              .arg(fill.name(), text.name(), pressed.name(), off.name(), offText.name()));
}

} // namespace ProminentButton
