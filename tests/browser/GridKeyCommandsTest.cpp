// The grid's key table, row by row, from the key, its modifiers and its
// characters (as the key-down hook derives them from a real key event).
#include "browser/GridKeyCommands.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

using GridKeyCommands::Action;
using GridKeyCommands::Command;

namespace {

// One line of the key table. An expected value of {} is a default Command, which the rows use for
// keys the grid leaves alone; a row that gives only an action, such as moveLeft, also checks that
// labelNumber and moveOnAfter stay at their defaults.
struct Row {
    const char* what;
    int key;
    Qt::KeyboardModifiers modifiers;
    // With Ctrl held this is the control character, not the letter: P is 0x50, and its low five
    // bits give "\x10". A command has to be recognised from such text as well as from "p".
    const char* text;  // as typed, for the event's own text
    // Picks, labels, arrows and Space need a current item and pass without one. Ctrl-Alt-A,
    // Ctrl-Shift-S and Ctrl-E have false here and still act, so the check for a current item must
    // not come before those shortcuts.
    bool hasCurrent;
    Command expected;
};

// Goes through a real QKeyEvent and the overload that takes one, so the step from event to key,
// modifiers and characters is tested too. The second test calls the other overload directly.
Command fromEvent(int key, Qt::KeyboardModifiers modifiers, const QString& text, bool hasCurrent) {
    const QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    return GridKeyCommands::command(event, hasCurrent);
}

// Typed as the flags class, not the plain enum, so that combinations such as ctrl | shift fit the
// same field of Row.
constexpr Qt::KeyboardModifiers none = Qt::NoModifier;
constexpr Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers shift = Qt::ShiftModifier;

} // namespace

TEST(GridKeyCommands, KeyTable) {
    // Similar rows mark the edges of a rule. Ctrl-A still selects all with Shift or Alt added,
    // while Ctrl-E works with Ctrl alone. Labels run from 0 to 7, so 8 and 9 pass. 0 and U clear
    // something and stay on the cell, whereas the other labels and decisions move on.
    const Row rows[] = {
        {"P picks and moves on", Qt::Key_P, none, "p", true, {Action::pick, 0, true}},
        {"Shift-P is P", Qt::Key_P, shift, "P", true, {Action::pick, 0, true}},
        {"Ctrl-P acts as P", Qt::Key_P, ctrl, "\x10", true, {Action::pick, 0, true}},
        {"Alt-X acts as X", Qt::Key_X, Qt::AltModifier, "x", true, {Action::reject, 0, true}},
        {"X rejects and moves on", Qt::Key_X, none, "x", true, {Action::reject, 0, true}},
        {"U clears the decision and stays", Qt::Key_U, none, "u", true, {Action::undecided, 0, false}},
        {"0 clears the label and stays", Qt::Key_0, none, "0", true, {Action::label, 0, false}},
        {"1 labels red and moves on", Qt::Key_1, none, "1", true, {Action::label, 1, true}},
        {"7 labels gray and moves on", Qt::Key_7, none, "7", true, {Action::label, 7, true}},
        {"keypad 4", Qt::Key_4, Qt::KeypadModifier, "4", true, {Action::label, 4, true}},
        {"Ctrl-3 labels", Qt::Key_3, ctrl, "3", true, {Action::label, 3, true}},
        {"8 passes", Qt::Key_8, none, "8", true, {}},
        {"9 passes", Qt::Key_9, none, "9", true, {}},
        {"Shift-3 types a symbol", Qt::Key_NumberSign, shift, "#", true, {}},
        {"left steps back", Qt::Key_Left, none, "", true, {Action::moveLeft}},
        {"right steps on", Qt::Key_Right, none, "", true, {Action::moveRight}},
        {"Ctrl-right steps on", Qt::Key_Right, ctrl, "", true, {Action::moveRight}},
        {"up passes", Qt::Key_Up, none, "", true, {}},
        {"down passes", Qt::Key_Down, none, "", true, {}},
        {"Escape passes", Qt::Key_Escape, none, "\x1b", true, {}},
        {"Space opens the workspace", Qt::Key_Space, none, " ", true, {Action::openFullPreview}},
        {"Return opens the workspace", Qt::Key_Return, none, "\r", true, {Action::openFullPreview}},
        {"Enter opens the workspace", Qt::Key_Enter, Qt::KeypadModifier, "\r", true, {Action::openFullPreview}},
        {"Ctrl-A selects all", Qt::Key_A, ctrl, "\x01", true, {Action::selectAll}},
        {"Ctrl-Shift-A selects all", Qt::Key_A, ctrl | shift, "\x01", true, {Action::selectAll}},
        {"Ctrl-Alt-A selects all", Qt::Key_A, ctrl | Qt::AltModifier, "", false, {Action::selectAll}},
        {"A alone passes", Qt::Key_A, none, "a", true, {}},
        {"Ctrl-Shift-S smart culling", Qt::Key_S, ctrl | shift, "\x13", false, {Action::showSmartCulling}},
        {"Ctrl-S passes to the menus", Qt::Key_S, ctrl, "\x13", true, {}},
        {"Ctrl-C passes to the menus", Qt::Key_C, ctrl, "\x03", true, {}},
        {"Ctrl-E hands to the editor", Qt::Key_E, ctrl, "\x05", false, {Action::openInEditingApp}},
        {"Ctrl-Shift-E is not exactly Ctrl", Qt::Key_E, ctrl | shift, "\x05", true, {}},
        {"Ctrl-Alt-E is not exactly Ctrl", Qt::Key_E, ctrl | Qt::AltModifier, "", true, {}},
        {"E alone passes", Qt::Key_E, none, "e", true, {}},
        {"Meta-E is not Ctrl", Qt::Key_E, Qt::MetaModifier, "e", true, {}},
        {"no current item: P passes", Qt::Key_P, none, "p", false, {}},
        {"no current item: 3 passes", Qt::Key_3, none, "3", false, {}},
        {"no current item: arrows pass", Qt::Key_Right, none, "", false, {}},
        {"no current item: Space passes", Qt::Key_Space, none, " ", false, {}},
        {"a key without characters passes", Qt::Key_F5, none, "", true, {}},
        {"a letter outside the table", Qt::Key_Q, none, "q", true, {}},
    };
    for (const Row& row : rows) {
        // Latin-1 turns each byte into the character of the same number, so "\x1b" arrives as the
        // single character U+001B.
        const Command got = fromEvent(row.key, row.modifiers, QString::fromLatin1(row.text), row.hasCurrent);
        // The fields are compared one by one with EXPECT, so a failure names the row and the
        // field, and the rows after it still run.
        EXPECT_EQ(got.action, row.expected.action) << row.what;
        EXPECT_EQ(got.labelNumber, row.expected.labelNumber) << row.what;
        EXPECT_EQ(got.moveOnAfter, row.expected.moveOnAfter) << row.what;
    }
}

// Key 0 matches no key of the table, so the characters alone decide here.
TEST(GridKeyCommands, CharactersMustBeOneWholeNumber) {
    // Characters from an input method, not from one key.
    EXPECT_EQ(GridKeyCommands::command(0, Qt::NoModifier, "12", true).action, Action::passThrough);
    // The text is read as a number and not matched as one digit: "07" gives 7 and is a label,
    // while "12" is a number too but lies above 7 and passes.
    EXPECT_EQ(GridKeyCommands::command(0, Qt::NoModifier, "07", true), (Command{Action::label, 7, true}));
    EXPECT_EQ(GridKeyCommands::command(0, Qt::NoModifier, "-1", true).action, Action::passThrough);
    // As UTF-8 these two bytes are one character, U+0663, the Arabic-Indic digit three. Unicode
    // counts it as a digit, so a test for digits in general would wrongly take it for label 3.
    EXPECT_EQ(GridKeyCommands::command(0, Qt::NoModifier, "\xd9\xa3", true).action, Action::passThrough)
        << "other scripts' digits are no label";
    EXPECT_EQ(GridKeyCommands::command(0, Qt::NoModifier, "\n", true).action, Action::openFullPreview);
}
