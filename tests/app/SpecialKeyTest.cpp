/*
 * Checks how key presses are reduced to a few special keys and to plain characters, the two
 * readings a key handler can use. Special keys are found by key code or first character whatever
 * the modifiers, while characters are recovered even where Ctrl has changed the text.
 */
#include "platform/core/VelmorineSpecialKey.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {

using K = VelmorineSpecialKey;

// The key code wins: Left with the text "x" is still left. For an unknown key the first character
// decides, so " a" is space and "a " is nothing.
TEST(SpecialKeyTest, ClassifiesByKeyThenCharacter) {
    struct Case {
        int key;
        QString characters;
        std::optional<K> expected;
    } cases[] = {
        {Qt::Key_Left, QStringLiteral("x"), K::left},
        {Qt::Key_Right, QString(), K::right},
        {Qt::Key_Up, QString(), K::up},
        {Qt::Key_Down, QString(), K::down},
        {Qt::Key_Escape, QString(), K::escape},
        {Qt::Key_Space, QString(), K::space},
        {Qt::Key_unknown, QString(QChar(27)), K::escape},
        {Qt::Key_unknown, QStringLiteral(" a"), K::space},
        {Qt::Key_unknown, QStringLiteral("a "), std::nullopt},
        {Qt::Key_unknown, QString(), std::nullopt},
        {Qt::Key_A, QStringLiteral("a"), std::nullopt},
        {Qt::Key_1, QStringLiteral("1"), std::nullopt},
        {Qt::Key_Return, QStringLiteral("\r"), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(velmorineArrowOrSpecial(c.key, c.characters), c.expected) << c.key;
}

// The overload for a whole event must agree with the one above under each modifier set.
TEST(SpecialKeyTest, ModifiersDoNotChangeTheKey) {
    for (Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier),
                                       Qt::KeyboardModifiers(Qt::ControlModifier),
                                       Qt::KeyboardModifiers(Qt::AltModifier | Qt::MetaModifier)}) {
        QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, mods);
        EXPECT_EQ(velmorineArrowOrSpecial(left), K::left);
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, mods, QStringLiteral(" "));
        EXPECT_EQ(velmorineArrowOrSpecial(space), K::space);
    }
    QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_EQ(velmorineArrowOrSpecial(a), std::nullopt);
}

// Ctrl turns the text into a control character or empties it, so the character has to come from
// the key code: Ctrl+A arrives as 1 and must read "a", or "A" with Shift. Ctrl+[ and Escape both
// carry 27, yet only Escape may keep it.
TEST(SpecialKeyTest, CharactersComeFromTheKeyUnderCtrl) {
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        QString text;
        QString expected;
    } cases[] = {
        {Qt::Key_A, Qt::ControlModifier, QString(QChar(1)), QStringLiteral("a")},
        {Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier, QString(QChar(1)), QStringLiteral("A")},
        {Qt::Key_E, Qt::NoModifier, QStringLiteral("e"), QStringLiteral("e")},
        {Qt::Key_3, Qt::ControlModifier, QString(), QStringLiteral("3")},
        {Qt::Key_0, Qt::NoModifier, QStringLiteral("0"), QStringLiteral("0")},
        {Qt::Key_BracketLeft, Qt::ControlModifier, QString(QChar(27)), QStringLiteral("[")},
        {Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)), QString(QChar(27))},
        {Qt::Key_Left, Qt::NoModifier, QString(), QString()},
        {Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("\u00e9"), QStringLiteral("\u00e9")},
    };
    for (const Case& c : cases) {
        QKeyEvent e(QEvent::KeyPress, c.key, c.mods, c.text);
        EXPECT_EQ(charactersIgnoringModifiers(e), c.expected) << c.key;
    }
}

} // namespace
