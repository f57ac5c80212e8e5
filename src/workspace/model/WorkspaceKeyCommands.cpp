/*
 * Turns a key press into a command value and carries nothing out itself. The event overload
 * unpacks the key, modifiers and characters for the other one, which tries arrows and special keys
 * first, then Ctrl letters, then plain letters and digits. Whatever matches nothing yields a
 * default Command, which is passThrough.
 */
#include "workspace/model/WorkspaceKeyCommands.h"

#include "platform/core/KeyDecoding.h"
#include "platform/core/VelmorineSpecialKey.h"

#include <QKeyEvent>
#include <optional>

namespace WorkspaceKeyCommands {

Command command(int qtKey, Qt::KeyboardModifiers modifiers, const QString& characters) {
    const Qt::KeyboardModifiers mods = modifiers & KeyDecoding::commandModifiers;
    const QString text = characters.toLower();

    if (const auto special = velmorineArrowOrSpecial(qtKey, characters)) {
        switch (*special) {
        // Arrows ignore modifiers: their events carry the keypad flag.
        case VelmorineSpecialKey::left: return {Action::left};
        case VelmorineSpecialKey::right: return {Action::right};
        case VelmorineSpecialKey::up: return {Action::up};
        case VelmorineSpecialKey::down: return {Action::down};
        case VelmorineSpecialKey::escape: return mods ? Command{} : Command{Action::escape};
        case VelmorineSpecialKey::space: return mods ? Command{} : Command{Action::space};
        }
    }

    // Ctrl has to be the only modifier left after masking: Ctrl+Shift+A fails here and at the next
    // modifier test, so it passes through.
    if (mods == Qt::ControlModifier) {
        if (text == QLatin1String("a"))
            return {Action::selectAll};
        if (text == QLatin1String("e"))
            return {Action::openShip};
        return {};
    }
    // Shift may stay because the text was lowercased: Shift+P picks just as P does.
    if (mods != Qt::NoModifier && mods != Qt::ShiftModifier)
        return {};
    if (text.isEmpty())
        return {};
    if (text == QLatin1String("p"))
        return {Action::pick};
    if (text == QLatin1String("x"))
        return {Action::reject};
    if (text == QLatin1String("u"))
        return {Action::undecided};
    // Text between "1" and "7" that reads as a whole number, or "0".
    if (text == QLatin1String("0"))
        return {Action::label, 0};
    // These bounds compare text, not numbers, so "12" also falls between "1" and "7"; its parsed
    // value 12 then fails the range test.
    if (text >= QLatin1String("1") && text <= QLatin1String("7"))
        if (const auto n = KeyDecoding::wholeNumber(text); n && *n >= 1 && *n <= 7)
            return {Action::label, *n};
    return {};
}

Command command(const QKeyEvent& event) {
    return command(event.key(), event.modifiers(), charactersIgnoringModifiers(event));
}

} // namespace WorkspaceKeyCommands
