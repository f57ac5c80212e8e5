/*
 * Reduces key presses to a small set of special keys. The Qt key code decides first, and the
 * characters are looked at only when it gives no match. For an event, those characters are rebuilt
 * mostly from the key code, so that Ctrl does not change them.
 */
#include "platform/core/VelmorineSpecialKey.h"

#include <QKeyEvent>

std::optional<VelmorineSpecialKey> velmorineArrowOrSpecial(int qtKey, const QString& characters) {
    switch (qtKey) {
    case Qt::Key_Left: return VelmorineSpecialKey::left;
    case Qt::Key_Right: return VelmorineSpecialKey::right;
    case Qt::Key_Up: return VelmorineSpecialKey::up;
    case Qt::Key_Down: return VelmorineSpecialKey::down;
    case Qt::Key_Escape: return VelmorineSpecialKey::escape;
    case Qt::Key_Space: return VelmorineSpecialKey::space;
    default: break;
    }
    if (characters.isEmpty())
        return std::nullopt;
    // Only the first scalar counts.
    const char32_t first = characters.toUcs4().value(0);
    // 27 and 32 are the codes of Escape and space, for callers whose key code named neither.
    if (first == 27)
        return VelmorineSpecialKey::escape;
    if (first == 32)
        return VelmorineSpecialKey::space;
    return std::nullopt;
}

std::optional<VelmorineSpecialKey> velmorineArrowOrSpecial(const QKeyEvent& event) {
    return velmorineArrowOrSpecial(event.key(), charactersIgnoringModifiers(event));
}

QString charactersIgnoringModifiers(const QKeyEvent& event) {
    const int key = event.key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        // Letter key codes equal upper-case ASCII: Key_A is 65, which gives "a", or "A" with
        // Shift. Caps Lock has no influence.
        const QChar letter(static_cast<char16_t>(key));
        return (event.modifiers() & Qt::ShiftModifier) ? QString(letter) : QString(letter.toLower());
    }
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde)
        return QString(QChar(static_cast<char16_t>(key)));
    if (key == Qt::Key_Escape)
        return QString(QChar(27));
    // Keys outside ASCII: without Ctrl/Meta, text() is the character itself.
    if (!(event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
        const QString text = event.text();
        // The print check keeps out control characters, such as the one Return produces.
        if (!text.isEmpty() && text.at(0).isPrint())
            return text;
    }
    return {};
}
