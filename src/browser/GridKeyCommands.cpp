/*
 * Turns a key press into a command by testing the rules in order, the first match winning. The
 * Ctrl combinations come first because they work without a current item; the rest need one. The
 * event overload only unpacks the event for the table, and a key that matches nothing yields the
 * default passThrough.
 */
#include "browser/GridKeyCommands.h"

#include "platform/core/KeyDecoding.h"
#include "platform/core/VelmorineSpecialKey.h"

#include <QKeyEvent>
#include <optional>

namespace GridKeyCommands {

Command command(int qtKey, Qt::KeyboardModifiers modifiers, const QString& characters, bool hasCurrentItem) {
    // Return and Enter have no printable characters in Qt; the table reads them as a carriage return.
    QString text = characters;
    if (text.isEmpty() && (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter))
        text = QStringLiteral("\r");
    const QString key = text.toLower();
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);

    if (ctrl) {
        if (modifiers.testFlag(Qt::ShiftModifier) && key == QLatin1String("s"))
            return {Action::showSmartCulling};
        if (key == QLatin1String("a"))
            return {Action::selectAll};
    }
    // Compared as a whole within the mask, unlike the flag tests above: Ctrl+Shift+E does not
    // match.
    if ((modifiers & KeyDecoding::commandModifiers) == Qt::ControlModifier && key == QLatin1String("e"))
        return {Action::openInEditingApp};
    if (!hasCurrentItem)
        return {};

    // Tested before the characters. Up, down and Escape leave the switch without a command and
    // fall through to the character rules.
    if (const auto special = velmorineArrowOrSpecial(qtKey, text)) {
        switch (*special) {
        case VelmorineSpecialKey::left: return {Action::moveLeft};
        case VelmorineSpecialKey::right: return {Action::moveRight};
        case VelmorineSpecialKey::space: return {Action::openFullPreview};
        case VelmorineSpecialKey::up:
        case VelmorineSpecialKey::down:
        case VelmorineSpecialKey::escape: break;
        }
    }
    if (text.isEmpty())
        return {};
    if (key == QLatin1String("p"))
        return {Action::pick, 0, true};
    if (key == QLatin1String("x"))
        return {Action::reject, 0, true};
    if (key == QLatin1String("u"))
        return {Action::undecided};
    if (key == QLatin1String("\r") || key == QLatin1String("\n"))
        return {Action::openFullPreview};
    // "0" gives label 0 and stays, "5" gives label 5 and moves on, and "8" is out of range and
    // passes through.
    if (const auto number = KeyDecoding::wholeNumber(key); number && *number >= 0 && *number <= 7)
        return {Action::label, *number, *number != 0};
    return {};
}

Command command(const QKeyEvent& event, bool hasCurrentItem) {
    return command(event.key(), event.modifiers(), charactersIgnoringModifiers(event), hasCurrentItem);
}

} // namespace GridKeyCommands
