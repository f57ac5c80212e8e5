#pragma once
// Reading a key press the way the keyboard-driven screens decide commands:
// which modifiers count, and a number typed as the key's characters.
#include <QString>
#include <Qt>
#include <optional>

namespace KeyDecoding {

// The modifiers that count; Caps Lock is not reported by Qt and never matters.
constexpr Qt::KeyboardModifiers commandModifiers =
    Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier | Qt::KeypadModifier;

// The whole text read as a decimal integer (at most nine digits), as a number
// key's characters; none for anything else.
std::optional<int> wholeNumber(const QString& text);

} // namespace KeyDecoding
