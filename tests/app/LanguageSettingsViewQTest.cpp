/*
 * Checks that the language picker in the settings view, the language menu and the update item all
 * follow one stored setting, and that the update item follows its updater. The widgets are never
 * told of each other: a test changes the language through one of them or writes the setting
 * directly, then reads the others at once, without running the event loop. The updater gets a
 * transport that holds its completions, so the test decides when a check ends. The alert for a
 * missing updater is read from a timer while the dialog is open.
 */
#include "WidgetTestHome.h"
#include "app/CheckForUpdatesView.h"
#include "app/LanguageSettingsView.h"
#include "platform/core/AppLanguage.h"
#include "platform/core/Settings.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace {
const QString kKey = QString::fromLatin1(AppLanguage::kKey);

// An updater whose checks never end by themselves.
class PendingTransport : public UpdateTransport {
public:
    // Keeps the completion instead of calling it. The size of the list is thus the number of
    // requests started and not yet answered.
    void get(const QUrl&, qint64, Completion completion) override { pending.push_back(std::move(completion)); }
    std::vector<Completion> pending;
};
} // namespace

class LanguageSettingsViewQTest : public QObject {
    Q_OBJECT
    WidgetTestHome home;

private slots:
    // With no stored value each test starts as on a first launch, in Indonesian.
    void init() { Settings::remove(kKey); }

    void settingsViewShowsBothLanguagesAndWritesAtOnce() {
        LanguageSettingsView view;
        QCOMPARE(view.size(), QSize(450, 180));
        QCOMPARE(view.picker()->count(), 2);
        QCOMPARE(view.picker()->itemText(0), QStringLiteral("Bahasa Indonesia"));
        QCOMPARE(view.picker()->itemText(1), QStringLiteral("English"));
        QCOMPARE(view.picker()->currentText(), QStringLiteral("Bahasa Indonesia")); // first launch
        QStringList texts;
        for (QLabel* l : view.findChildren<QLabel*>())
            texts << l->text();
        QVERIFY(texts.contains(QStringLiteral("Bahasa aplikasi / App language")));
        QVERIFY(texts.contains(QStringLiteral("Perubahan bahasa langsung diterapkan. / Language changes apply immediately.")));

        // Emits the signal that a user's choice would send. Emitting it does not move the combo
        // box's own index, so the check is on the stored value.
        view.picker()->activated(1);
        QCOMPARE(Settings::stringValue(kKey), std::optional<QString>(QStringLiteral("en")));
        // The bilingual texts never change.
        QVERIFY(view.findChildren<QLabel*>().first()->text().contains(QStringLiteral(" / ")));
    }

    void bothPickersAndTheUpdateItemFollowOneSetting() {
        LanguageSettingsView view;
        QMenu* menu = makeLanguageMenu();
        QCOMPARE(menu->title(), QStringLiteral("Bahasa / Language"));
        QMenu* picker = menu->findChild<QMenu*>();
        QVERIFY(picker);
        QCOMPARE(picker->title(), QStringLiteral("Bahasa aplikasi / App language"));
        const QList<QAction*> rows = picker->actions();
        QCOMPARE(rows.size(), 2);
        QVERIFY(rows[0]->isChecked());
        CheckForUpdatesView item(nullptr);
        QCOMPARE(item.text(), QStringLiteral("Cek Pembaruan\u2026"));

        // Triggering the row stores the setting; the picker and the update item must have followed
        // by the time trigger() returns.
        rows[1]->trigger(); // "English" from the menu
        QCOMPARE(view.picker()->currentText(), QStringLiteral("English"));
        QCOMPARE(item.text(), QStringLiteral("Check for Updates\u2026"));
        QVERIFY(rows[1]->isChecked());

        view.picker()->activated(0);
        QVERIFY(rows[0]->isChecked());
        QCOMPARE(item.text(), QStringLiteral("Cek Pembaruan\u2026"));

        // A hand-written value: Indonesian in the item, no row chosen.
        Settings::setValue(kKey, QStringLiteral("english"));
        QCOMPARE(item.text(), QStringLiteral("Cek Pembaruan\u2026"));
        QCOMPARE(view.picker()->currentIndex(), -1);
        QVERIFY(!rows[0]->isChecked() && !rows[1]->isChecked());
        // From the state with no row chosen, picking a row still stores a proper code, "id".
        rows[0]->trigger();
        QCOMPARE(Settings::stringValue(kKey), std::optional<QString>(QStringLiteral("id")));
        QVERIFY(rows[0]->isChecked());
        delete menu;
    }

    void updateItemFollowsTheUpdater() {
        // The updater owns the transport through the unique_ptr; this plain pointer is for looking
        // into it and is valid as long as the updater lives.
        auto* transport = new PendingTransport;
        Updater updater({QUrl(QStringLiteral("https://example.org/feed.json")), QByteArray(32, 'k')},
                        std::unique_ptr<UpdateTransport>(transport), QStringLiteral("1.0"));
        CheckForUpdatesView item(&updater);
        QVERIFY(item.isEnabled());
        item.trigger();
        QVERIFY(!item.isEnabled());
        QCOMPARE(transport->pending.size(), size_t(1));
        item.trigger(); // disabled: nothing more
        QCOMPARE(transport->pending.size(), size_t(1));
        // The completion is moved out and the list emptied before the call, so it runs on a local
        // object and not on an element that a new get() could move.
        auto done = std::move(transport->pending.front());
        transport->pending.clear();
        // No response, just an error text: a failed check must enable the item again too.
        done({std::nullopt, QStringLiteral("offline")});
        QVERIFY(item.isEnabled());
    }

    void notConfiguredItemShowsTheAlert() {
        Settings::setValue(kKey, QStringLiteral("en"));
        CheckForUpdatesView item(nullptr);
        QString title, informative;
        // Queued before trigger(), which does not return until the dialog is closed. The timer
        // fires inside the dialog's own event loop, copies the texts and accepts the box. If no
        // box is found the strings stay empty and the comparisons below fail.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            title = box->text();
            informative = box->informativeText();
            box->accept();
        });
        item.trigger();
        QCOMPARE(title, QStringLiteral("Online updates are unavailable"));
        QCOMPARE(informative, QStringLiteral("The update feed and public key are not configured in this release."));
    }
};

QTEST_MAIN(LanguageSettingsViewQTest)
#include "LanguageSettingsViewQTest.moc"
