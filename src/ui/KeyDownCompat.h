#pragma once
// Single-key commands of a screen, taken from one application-wide key
// monitor instead of focus-based key handling. The monitor is an event filter
// on the application that sees ShortcutOverride as well as KeyPress: it
// decides at ShortcutOverride (so a menu shortcut does not win over a
// consumed key) and swallows the matching KeyPress, so the handler runs once
// per key press. The handler sees a key only while its hook is enabled, its
// window is the active window and no text input has the focus; returning
// true consumes the key. A modifier key pressed on its own is not a key-down.
// The handler may see the key as a ShortcutOverride event: read its key,
// modifiers and characters, not its type.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

class QKeyEvent;

using KeyDownHandler = std::function<bool(const QKeyEvent&)>;

// The invisible view attached to a screen; it owns the screen's monitor from
// its creation to its destruction.
class KeyDownHandlerView : public QWidget {
    Q_OBJECT
public:
    explicit KeyDownHandlerView(QWidget* screen);
    ~KeyDownHandlerView() override;

    // Refreshes flag and handler; the monitor stays as it is.
    void update(bool isEnabled, KeyDownHandler onKeyDown);
    bool isEnabled() const;

    class Coordinator;

private:
    Coordinator* m_coordinator;
};

// Attaches the hook to screen, or updates the one already attached (a screen
// has at most one). Returns the hook.
KeyDownHandlerView* onKeyDownCompat(QWidget* screen, bool isEnabled, KeyDownHandler onKeyDown);

// Whether w takes typed text: line edits, text views, spin boxes and editable
// combo boxes.
bool isTextInputWidget(const QWidget* w);
