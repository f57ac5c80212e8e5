#include "browser/GridKeyCommands.h"

#include "platform/VelmorineSpecialKey.h"

#include <QKeyEvent>
#include <optional>

namespace GridKeyCommands {

namespace {

// The modifiers that count; Caps Lock is not reported by Qt and never matters.
constexpr Qt::KeyboardModifiers commandModifiers =
    Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier | Qt::KeypadModifier;

// The whole text read as a decimal integer, as a number key's characters.
std::optional<int> wholeNumber(const QString& text) {
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    int value = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

} // namespace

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
    if ((modifiers & commandModifiers) == Qt::ControlModifier && key == QLatin1String("e"))
        return {Action::openInEditingApp};
    if (!hasCurrentItem)
        return {};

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
    if (const auto number = wholeNumber(key); number && *number >= 0 && *number <= 7)
        return {Action::label, *number, *number != 0};
    return {};
}

Command command(const QKeyEvent& event, bool hasCurrentItem) {
    return command(event.key(), event.modifiers(), charactersIgnoringModifiers(event), hasCurrentItem);
}

} // namespace GridKeyCommands
