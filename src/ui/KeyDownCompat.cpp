/*
 * Offers key events from anywhere in the application to the handler of one screen. A zero-size
 * child view owns a Coordinator, whose event filter works out whether a delivery is new, asks gate
 * for a decision and passes the answer to consume. Two records tie together the deliveries of one
 * press: last covers the way up the parent widgets, pending the step from ShortcutOverride to
 * KeyPress.
 */
#include "ui/KeyDownCompat.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {
bool isModifierKey(int key) {
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
        return true;
    default:
        return false;
    }
}
} // namespace

class KeyDownHandlerView::Coordinator : public QObject {
public:
    KeyDownHandler onKeyDown;
    bool isEnabled = true;
    QPointer<QWidget> view;
    bool monitorInstalled = false;

    void install(QWidget* hostedView) {
        view = hostedView;
        if (monitorInstalled)
            return;
        qApp->installEventFilter(this);
        monitorInstalled = true;
    }

    void remove() {
        if (monitorInstalled)
            qApp->removeEventFilter(this);
        monitorInstalled = false;
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::KeyRelease) {
            // A release ends the press, so an answer that no KeyPress collected is dropped here
            // and cannot decide a later one.
            pending = {};
            return false;
        }
        if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
            return false;
        // Key events reach the focus widget after its QWindow; only widgets count.
        auto* widget = qobject_cast<QWidget*>(receiver);
        if (!widget)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // A modifier pressed on its own is no key-down of a command.
        if (isModifierKey(key->key()))
            return false;
        Decision seen;
        seen.type = type;
        seen.key = key->key();
        seen.modifiers = key->modifiers();

        // An unconsumed key travels up the parents: one decision per event.
        if (last.matches(seen) && last.receiver && widget != last.receiver && widget->isAncestorOf(last.receiver)) {
            // Moving the receiver up lets the next parent match in turn, from field to panel to
            // window, and the stored answer is reused without running the handler again.
            last.receiver = widget;
            return consume(key, last.consumed);
        }

        bool consumed;
        if (type == QEvent::KeyPress && pending.active && pending.key == seen.key && pending.modifiers == seen.modifiers) {
            // Decided at ShortcutOverride already.
            consumed = pending.consumed;
            // The stored answer serves one KeyPress; the next press is decided afresh.
            pending = {};
        } else {
            consumed = gate(*key);
            if (type == QEvent::ShortcutOverride)
                pending = {true, seen.key, seen.modifiers, consumed};
            else
                pending = {};
        }
        last = seen;
        last.receiver = widget;
        last.consumed = consumed;
        return consume(key, consumed);
    }

private:
    struct Decision {
        QEvent::Type type = QEvent::None;
        int key = 0;
        Qt::KeyboardModifiers modifiers;
        // Becomes null if the widget is destroyed between two events, and the next event then
        // counts as new.
        QPointer<QWidget> receiver;
        bool consumed = false;
        bool matches(const Decision& o) const { return type == o.type && key == o.key && modifiers == o.modifiers; }
    };
    struct Pending {
        bool active = false;
        int key = 0;
        Qt::KeyboardModifiers modifiers;
        bool consumed = false;
    };
    Decision last;
    Pending pending;

    // Returning true from the filter stops delivery, while accepting a ShortcutOverride tells Qt
    // that the key is claimed and must not trigger a shortcut.
    static bool consume(QKeyEvent* key, bool consumed) {
        if (consumed)
            key->accept();
        return consumed;
    }

    // The handler comes last, so its side effects happen only when all checks have passed. False
    // lets the key travel on as usual.
    bool gate(const QKeyEvent& key) {
        QWidget* hosted = view;
        if (!hosted || !isEnabled)
            return false;
        QWidget* window = hosted->window();
        if (!window || !window->isActiveWindow())
            return false;
        // An open menu or popup keeps the active window but takes the keys.
        if (QApplication::activePopupWidget())
            return false;
        if (isTextInputWidget(QApplication::focusWidget()))
            return false;
        if (!onKeyDown)
            return false;
        return onKeyDown(key);
    }
};

KeyDownHandlerView::KeyDownHandlerView(QWidget* screen) : QWidget(screen), m_coordinator(new Coordinator) {
    setObjectName(QStringLiteral("KeyDownHandlerView"));
    // The view exists only for its lifetime and its window: it takes no focus, no mouse events and
    // no space.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    m_coordinator->setParent(this);
    m_coordinator->install(this);
}

// Child objects are deleted after this body has run, so the coordinator is still valid here.
KeyDownHandlerView::~KeyDownHandlerView() { m_coordinator->remove(); }

void KeyDownHandlerView::update(bool isEnabled, KeyDownHandler onKeyDown) {
    m_coordinator->onKeyDown = std::move(onKeyDown);
    m_coordinator->isEnabled = isEnabled;
}

bool KeyDownHandlerView::isEnabled() const { return m_coordinator->isEnabled; }

KeyDownHandlerView* onKeyDownCompat(QWidget* screen, bool isEnabled, KeyDownHandler onKeyDown) {
    // Searching direct children only keeps the hook of a nested screen from being taken for this
    // one's. screen must not be null.
    auto* view = screen->findChild<KeyDownHandlerView*>(QString(), Qt::FindDirectChildrenOnly);
    if (!view)
        view = new KeyDownHandlerView(screen);
    view->update(isEnabled, std::move(onKeyDown));
    return view;
}

bool isTextInputWidget(const QWidget* w) {
    if (!w)
        return false;
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
        qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w))
        return true;
    // A combo box with fixed choices does not count, so command keys still work while it has the
    // focus.
    if (auto* combo = qobject_cast<const QComboBox*>(w))
        return combo->isEditable();
    return false;
}
