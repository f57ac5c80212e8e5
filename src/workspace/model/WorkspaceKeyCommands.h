#pragma once
// The workspace's key table: what a key press asks for, decided from the key,
// its Ctrl/Shift/Alt/Meta/keypad state and its characters with the modifiers
// ignored. Ctrl stands for the other platform's Command, Meta for its Control,
// Alt for its Option. Qt reports neither Caps Lock nor Function, so those never
// change a key here. Data only; the workspace decides what each command does
// with the photo on screen or the selection.
#include <QString>
#include <Qt>

class QKeyEvent;

namespace WorkspaceKeyCommands {

enum class Action {
    passThrough,
    left,       // previous photo, or back 2 s in a video
    right,      // next photo, or on 2 s in a video
    up,         // previous scene
    down,       // next scene
    escape,     // clear the selection, else close
    space,      // zoom, or play/pause a video
    selectAll,  // Ctrl+A
    openShip,   // Ctrl+E
    pick,       // P
    reject,     // X
    undecided,  // U
    label,      // 0-7
};

struct Command {
    Action action = Action::passThrough;
    int labelNumber = 0;
    bool operator==(const Command&) const = default;
};

Command command(int qtKey, Qt::KeyboardModifiers modifiers, const QString& charactersIgnoringModifiers);
Command command(const QKeyEvent& event);

} // namespace WorkspaceKeyCommands
