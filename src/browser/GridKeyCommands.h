#pragma once
// The browser grid's key table: what a key press does, decided from the key,
// its Ctrl/Shift/Alt/Meta state and its characters with the modifiers
// ignored (Shift still applies). Ctrl stands for the other platform's
// Command. Data only, so the whole table is tested without a window.
#include <QString>
#include <Qt>

class QKeyEvent;

namespace GridKeyCommands {

enum class Action {
    passThrough,       // not handled: the key goes on to the menus and shortcuts
    showSmartCulling,  // Ctrl+Shift+S
    selectAll,         // Ctrl+A, with any other modifiers
    openInEditingApp,  // exactly Ctrl+E
    moveLeft,
    moveRight,
    openFullPreview,   // Space, Return
    pick,              // P, then on
    reject,            // X, then on
    undecided,         // U, staying
    label,             // 0 stays, 1-7 then on
};

struct Command {
    Action action = Action::passThrough;
    int labelNumber = 0;       // for label
    bool moveOnAfter = false;  // step to the next group on show afterwards

    bool operator==(const Command&) const = default;
};

// hasCurrentItem: the current identifier names a group of the window's items.
Command command(int qtKey, Qt::KeyboardModifiers modifiers, const QString& charactersIgnoringModifiers,
                bool hasCurrentItem);
Command command(const QKeyEvent& event, bool hasCurrentItem);

} // namespace GridKeyCommands
