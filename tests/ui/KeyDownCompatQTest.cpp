/*
 * Drives onKeyDownCompat() with simulated keys and checks who gets each one: the handler, a window
 * shortcut or the focused widget. Each test builds its own Screen, waits until its window is
 * active and sets the focus, then compares counters: handled for the handler, shortcutHits for the
 * action, presses for the control. The handler's return value decides whether a key goes on.
 */
#include "ui/KeyDownCompat.h"
#include "platform/core/VelmorineSpecialKey.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

// A focusable control that counts the keys it receives.
class KeyCounter : public QWidget {
public:
    int presses = 0;
    KeyCounter() { setFocusPolicy(Qt::StrongFocus); }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        ++presses;
        // An ignored key would travel on to the parent widget.
        e->accept();
    }
};

class KeyDownCompatQTest : public QObject {
    Q_OBJECT

    struct Screen {
        // Declared first because leftShortcut is created with its address, and so destroyed last.
        // The other widgets have no parent until the layout adds them to the window, which then
        // deletes them.
        QWidget window;
        KeyCounter* control = new KeyCounter;
        QLineEdit* field = new QLineEdit;
        QPlainTextEdit* textView = new QPlainTextEdit;
        QSpinBox* spin = new QSpinBox;
        QAction* leftShortcut = new QAction(&window);
        int shortcutHits = 0;
        int handled = 0;
        // Read by the handler at each key, so a test can change it without attaching again.
        bool consume = true;

        Screen() {
            auto* layout = new QVBoxLayout(&window);
            layout->addWidget(control);
            layout->addWidget(field);
            layout->addWidget(textView);
            layout->addWidget(spin);
            // A menu-like shortcut on the same key the screen takes.
            leftShortcut->setShortcut(QKeySequence(Qt::Key_Left));
            leftShortcut->setShortcutContext(Qt::WindowShortcut);
            window.addAction(leftShortcut);
            QObject::connect(leftShortcut, &QAction::triggered, [this] { ++shortcutHits; });
            attach(true);
            window.resize(300, 300);
            window.show();
            window.activateWindow();
        }
        // Calling this again on the same window changes the existing hook and does not add a
        // second one; false switches it off.
        void attach(bool enabled) {
            onKeyDownCompat(&window, enabled, [this](const QKeyEvent&) {
                ++handled;
                return consume;
            });
        }
    };

private slots:
    // Qt offers a key with a shortcut to the focused widget as a ShortcutOverride event before the
    // shortcut fires or the key press arrives. The count of 1 shows that the handler runs once
    // over these stages.
    void consumedKeyBeatsTheShortcutAndRunsOnce() {
        Screen s;
        QVERIFY(QTest::qWaitForWindowActive(&s.window));
        s.control->setFocus();
        QTest::keyClick(s.control, Qt::Key_Left);
        QCOMPARE(s.handled, 1);
        QCOMPARE(s.shortcutHits, 0);
        QCOMPARE(s.control->presses, 0);
        // A key without a shortcut: consumed, the control never sees it.
        QTest::keyClick(s.control, Qt::Key_Right);
        QCOMPARE(s.handled, 2);
        QCOMPARE(s.control->presses, 0);
        // Auto-repeat arrives as further presses, each handled once.
        QTest::keyPress(s.control, Qt::Key_Down);
        QTest::keyPress(s.control, Qt::Key_Down);
        QTest::keyRelease(s.control, Qt::Key_Down);
        // Left and Right gave 2, the two Down presses add 2, and the release adds nothing.
        QCOMPARE(s.handled, 4);
    }

    void unhandledKeyContinues() {
        Screen s;
        s.consume = false;
        QVERIFY(QTest::qWaitForWindowActive(&s.window));
        s.control->setFocus();
        QTest::keyClick(s.control, Qt::Key_Left);
        QCOMPARE(s.handled, 1);
        QCOMPARE(s.shortcutHits, 1);
        QTest::keyClick(s.control, Qt::Key_Right);
        QCOMPARE(s.handled, 2);
        // Just the Right key is counted here: Left was passed on too, but its shortcut took it
        // before the control.
        QCOMPARE(s.control->presses, 1);
    }

    void textInputKeepsItsKeys() {
        Screen s;
        QVERIFY(QTest::qWaitForWindowActive(&s.window));
        s.field->setFocus();
        QTest::keyClicks(s.field, QStringLiteral("a1 "));
        QTest::keyClick(s.field, Qt::Key_Left);
        QCOMPARE(s.handled, 0);
        QCOMPARE(s.field->text(), QStringLiteral("a1 "));
        // Three typed characters leave the cursor at 3 and Left moves it to 2, so the field itself
        // got the key, although the window has both a handler and a shortcut for it.
        QCOMPARE(s.field->cursorPosition(), 2);
        s.textView->setFocus();
        QTest::keyClicks(s.textView, QStringLiteral("x"));
        QCOMPARE(s.textView->toPlainText(), QStringLiteral("x"));
        s.spin->setFocus();
        // Sent to whichever widget really holds the focus for the spin box. A new QSpinBox starts
        // at 0 and steps by 1.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(s.spin->value(), 1);
        QCOMPARE(s.handled, 0);
        // Leaving the field gives the keys back to the screen.
        s.control->setFocus();
        QTest::keyClick(s.control, Qt::Key_Space);
        QCOMPARE(s.handled, 1);
    }

    void disabledHookAndInactiveWindowPassKeys() {
        Screen s;
        QVERIFY(QTest::qWaitForWindowActive(&s.window));
        s.control->setFocus();
        s.attach(false);
        QTest::keyClick(s.control, Qt::Key_Right);
        QCOMPARE(s.handled, 0);
        QCOMPARE(s.control->presses, 1);
        s.attach(true);
        QTest::keyClick(s.control, Qt::Key_Right);
        QCOMPARE(s.handled, 1);

        // Another window of the application is active.
        QWidget other;
        auto* otherControl = new KeyCounter;
        (new QVBoxLayout(&other))->addWidget(otherControl);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        otherControl->setFocus();
        QTest::keyClick(otherControl, Qt::Key_Right);
        // Still 1 from the key before: the hook on the first window leaves keys of the other
        // window alone.
        QCOMPARE(s.handled, 1);
        QCOMPARE(otherControl->presses, 1);
    }

    void openMenuKeepsItsKeys() {
        Screen s;
        QVERIFY(QTest::qWaitForWindowActive(&s.window));
        s.control->setFocus();
        QMenu menu;
        menu.addAction(QStringLiteral("Merah"));
        QAction* second = menu.addAction(QStringLiteral("Hijau"));
        // popup() returns at once, where exec() would block the test in its own event loop.
        menu.popup(s.window.mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        // The window stays active under the menu, so a check for the active window alone could not
        // tell that the keys belong to the menu.
        QVERIFY(s.window.isActiveWindow());
        QTest::keyClick(&menu, Qt::Key_Down);
        QTest::keyClick(&menu, Qt::Key_Down);
        QCOMPARE(s.handled, 0);
        // The first Down selects the first entry, the second Down this one.
        QCOMPARE(menu.activeAction(), second);
        menu.close();
        QTest::keyClick(s.control, Qt::Key_Down);
        QCOMPARE(s.handled, 1);
    }

    void reattachingKeepsOneMonitorAndRemovalStopsIt() {
        Screen s;
        QVERIFY(QTest::qWaitForWindowActive(&s.window));
        s.control->setFocus();
        for (int i = 0; i < 5; ++i)
            s.attach(true);
        // The constructor attached once and the loop five times more, yet one KeyDownHandlerView
        // exists below the window.
        QCOMPARE(s.window.findChildren<KeyDownHandlerView*>().size(), 1);
        QTest::keyClick(s.control, Qt::Key_Right);
        QCOMPARE(s.handled, 1);
        // Deleting the view is enough to end the hook: the next Right reaches the control, whose
        // count goes from 0 to 1.
        delete s.window.findChild<KeyDownHandlerView*>();
        QTest::keyClick(s.control, Qt::Key_Right);
        QCOMPARE(s.handled, 1);
        QCOMPARE(s.control->presses, 1);
    }

    void handlerSeesModifiersAndClassifiesKeys() {
        Screen s;
        QVERIFY(QTest::qWaitForWindowActive(&s.window));
        s.control->setFocus();
        QList<std::pair<std::optional<VelmorineSpecialKey>, QString>> seen;
        // Takes the place of the Screen's own handler, so the keys land in seen and not in
        // handled.
        onKeyDownCompat(&s.window, true, [&](const QKeyEvent& e) {
            seen.append({velmorineArrowOrSpecial(e), charactersIgnoringModifiers(e)});
            return true;
        });
        QTest::keyClick(s.control, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClick(s.control, Qt::Key_Left, Qt::ControlModifier);
        QTest::keyClick(s.control, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(s.control, Qt::Key_3);
        QCOMPARE(seen.size(), 4);
        // Shift and Control do not change how an arrow is classified.
        QCOMPARE(seen[0].first, std::optional(VelmorineSpecialKey::left));
        QCOMPARE(seen[1].first, std::optional(VelmorineSpecialKey::left));
        // A letter is no special key, so the optional is empty; its character is still "a" with
        // Control held.
        QCOMPARE(seen[2].first, std::optional<VelmorineSpecialKey>());
        QCOMPARE(seen[2].second, QStringLiteral("a"));
        QCOMPARE(seen[3].second, QStringLiteral("3"));
    }
};

QTEST_MAIN(KeyDownCompatQTest)
#include "KeyDownCompatQTest.moc"
