/*
 * Checks SheetPresenter, which shows one dialog at a time for a window according to conditions it
 * reads through callbacks. Tests change a plain field and call update(); the presenter then asks
 * its slots what should be up. When the user closes a panel, control runs the other way: the
 * slot's dismissal callback clears the field and calls update() itself.
 */
#include "ui/Sheet.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Two fields and a key, as a window's state would hold them.
struct Fields {
    bool first = false;
    bool second = false;
    QString key = QStringLiteral("a");
    // Counts the panels built for the first slot; the second slot's factory does not touch it.
    int made = 0;
    QStringList dismissals;
};

struct Fixture {
    QWidget window;
    Fields fields;
    SheetPresenter* sheets = nullptr;

    Fixture() {
        window.resize(400, 300);
        window.show();
        sheets = new SheetPresenter(&window);
        // A slot is given as its name, the condition for showing it, a key, the factory for its
        // panel and the dismissal callback. The second slot below has no key.
        sheets->addSlot({QStringLiteral("first"), [this] { return fields.first; }, [this] { return fields.key; },
                         [this](QWidget* w) {
                             ++fields.made;
                             return new QDialog(w);
                         },
                         [this] {
                             fields.dismissals << QStringLiteral("first");
                             // Cleared before update(), which would otherwise find the condition
                             // still true.
                             fields.first = false;
                             sheets->update();
                         }});
        sheets->addSlot({QStringLiteral("second"), [this] { return fields.second; }, {},
                         [](QWidget* w) { return new QDialog(w); },
                         [this] {
                             fields.dismissals << QStringLiteral("second");
                             fields.second = false;
                             sheets->update();
                         }});
    }
};

void settle() {
    // Several rounds, because handling one event can post another.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

} // namespace

TEST(SheetPresenter, ShowsWhileTheFieldHoldsAndClosesWithoutDismissalWhenItClears) {
    Fixture f;
    EXPECT_EQ(f.sheets->current(), nullptr);
    f.fields.first = true;
    f.sheets->update();
    ASSERT_NE(f.sheets->current(), nullptr);
    EXPECT_EQ(f.sheets->currentName(), QStringLiteral("first"));
    EXPECT_TRUE(f.sheets->current()->isVisible());
    EXPECT_EQ(f.sheets->current()->windowModality(), Qt::WindowModal);
    EXPECT_EQ(f.sheets->current()->parentWidget(), &f.window);

    f.sheets->update(); // no change, no second panel
    EXPECT_EQ(f.fields.made, 1);

    f.fields.first = false;
    f.sheets->update();
    EXPECT_EQ(f.sheets->current(), nullptr);
    // Clearing the field from the program's side closes the panel without running the dismissal
    // callback.
    EXPECT_TRUE(f.fields.dismissals.isEmpty());
}

TEST(SheetPresenter, EscapeRunsTheDismissalWhichClearsTheField) {
    Fixture f;
    f.fields.second = true;
    f.sheets->update();
    QDialog* panel = f.sheets->current();
    ASSERT_NE(panel, nullptr);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Delivered straight to the panel, so the test does not depend on keyboard focus. QDialog
    // answers Escape with reject().
    QApplication::sendEvent(panel, &esc);
    settle();
    EXPECT_EQ(f.fields.dismissals, QStringList{QStringLiteral("second")});
    EXPECT_FALSE(f.fields.second);
    EXPECT_EQ(f.sheets->current(), nullptr);
}

TEST(SheetPresenter, AFieldSetWhileAnotherPanelIsUpWaitsForItToClose) {
    Fixture f;
    f.fields.second = true;
    f.sheets->update();
    f.fields.first = true; // an earlier slot, but the second is already up
    f.sheets->update();
    EXPECT_EQ(f.sheets->currentName(), QStringLiteral("second"));
    // The rejection runs the second slot's dismissal; its update() finds the first field still
    // set, so the test need not call update() again.
    f.sheets->current()->reject();
    settle();
    EXPECT_EQ(f.sheets->currentName(), QStringLiteral("first"));
}

TEST(SheetPresenter, ANewKeyReplacesThePanel) {
    Fixture f;
    f.fields.first = true;
    f.sheets->update();
    QDialog* before = f.sheets->current();
    f.fields.key = QStringLiteral("b");
    f.sheets->update();
    EXPECT_NE(f.sheets->current(), nullptr);
    EXPECT_NE(f.sheets->current(), before);
    // One panel for key "a" and one for "b". The replacement is no dismissal, so that list stays
    // empty.
    EXPECT_EQ(f.fields.made, 2);
    EXPECT_TRUE(f.fields.dismissals.isEmpty());
}

TEST(SheetPresenter, ASlotWithoutAPanelStaysEmptyAndLetsLaterSlotsShow) {
    QWidget window;
    bool wanted = true;
    SheetPresenter sheets(&window);
    sheets.addSlot({QStringLiteral("none"), [&] { return wanted; }, {}, [](QWidget*) -> QDialog* { return nullptr; },
                    {}});
    sheets.addSlot({QStringLiteral("real"), [&] { return wanted; }, {}, [](QWidget* w) { return new QDialog(w); }, {}});
    // Both conditions hold, and the first slot is passed over because its factory returned null.
    // The panel is up without a call to update(), so adding a slot is enough to show it.
    EXPECT_EQ(sheets.currentName(), QStringLiteral("real"));
}
