#pragma once
// The six keys both keyboard-driven screens act on before they look at the
// typed character. Keys are decided from Qt::Key; the other platform's key
// codes and function-key characters have no meaning here, so the character
// test covers only Escape (27) and Space (32).
#include <QString>
#include <optional>

class QKeyEvent;

enum class VelmorineSpecialKey { left, right, up, down, escape, space };

std::optional<VelmorineSpecialKey> velmorineArrowOrSpecial(int qtKey, const QString& charactersIgnoringModifiers);
std::optional<VelmorineSpecialKey> velmorineArrowOrSpecial(const QKeyEvent& event);

// The characters of a key press with its modifiers ignored, derived from the
// key (under Ctrl, text() holds control characters); Shift still picks the
// upper case of a letter. Empty for keys without a character.
QString charactersIgnoringModifiers(const QKeyEvent& event);
