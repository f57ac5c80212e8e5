// The ship sheet as shown: its editor section through a scripted discovery,
// the pop-up and the choice by hand writing the setting, and the confirm step.
// With VELMORINE_SCREENSHOTS set to a folder, the states are saved there as PNG.
#include "app/WidgetTestHome.h"
#include "drives/ui/SegmentedPicker.h"
#include "drives/ui/ShipPreEditView.h"
#include "platform/core/Settings.h"
#include "support/SheetScreenshots.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>
#include <atomic>
#include <thread>

namespace {

// One group for each flag, holding 2, 1 and 1 files. RAW files and labels are found in A and B
// alone, so C drops out once a label is chosen.
PhotoGroupList shoot() {
    return {makePhotoGroup("/s\na", "A", {"/s/A.CR3", "/s/A.JPG"}, 6, 0, CullingFlag::pick),
            makePhotoGroup("/s\nb", "B", {"/s/B.NEF"}, 4, 0, CullingFlag::none),
            makePhotoGroup("/s\nc", "C", {"/s/C.JPG"}, 0, 0, CullingFlag::reject)};
}

} // namespace

// The tests act on child widgets found by object name and read the effect from the captions, the
// model or Settings. A discovery function passed to the sheet decides what is found and when.
class ShipPreEditViewQTest : public QObject {
    Q_OBJECT
    WidgetTestHome home;

private slots:
    // Qt Test calls init before each test. Without it, the app stored by one test would be the
    // starting choice of the next.
    void init() { Settings::remove(ShipSelectionModel::lastUsedAppKey); }

    void editorSectionFollowsDiscovery() {
        std::atomic<bool> release{false};
        const std::vector<EditorAppOption> found{{"/apps/gimp.desktop", "GIMP"}, {"/apps/darktable.desktop", "darktable"}};
        // Runs off the GUI thread, which stays free to show the searching state until release is
        // set. It uses release and found by reference, so both must outlive it.
        auto discovery = [&](const QStringList&, const std::optional<QString>&) {
            while (!release)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return found;
        };
        int cancels = 0;
        std::vector<std::pair<MoveOptions, QString>> confirmed;
        PhotoGroupList groups = shoot();
        // Starting with A, a pick, sets the filter to picked, so A is the one group that confirm
        // hands over.
        ShipPreEditView sheet(
            groups, {groups[0]}, [&] { ++cancels; },
            [&](const MoveOptions& o, const PhotoGroupList& g, std::optional<bool> f, const QString& app) {
                // A failed check returns from this lambda before the call is recorded, so the
                // count of confirmed calls then fails as well.
                QCOMPARE(g.size(), qsizetype(1));
                QVERIFY(!f);
                confirmed.emplace_back(o, app);
            },
            nullptr, discovery);
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        // The section state is 0 while searching, 1 with a list and 2 when nothing was found.
        QCOMPARE(sheet.editorSectionState(), 0);
        auto* confirm = sheet.findChild<QPushButton*>("shipConfirm");
        QCOMPARE(confirm->text(), QString("PILIH APLIKASI EDIT"));
        QVERIFY(!confirm->isEnabled());
        saveShot(sheet, "ship-searching");

        release = true;
        QVERIFY(QTest::qWaitFor([&] { return sheet.editorSectionState() == 1; }, 5000));
        auto* picker = sheet.findChild<QComboBox*>("shipAppPicker");
        QCOMPARE(picker->count(), 2);
        // Discovery gave GIMP first; the list is sorted by name without regard to case.
        QCOMPARE(picker->itemText(0), QString("darktable"));
        QCOMPARE(picker->currentText(), QString("darktable"));
        // Nothing was stored, so the first app in the list is chosen and written to the setting
        // without a click.
        QCOMPARE(Settings::stringValue(ShipSelectionModel::lastUsedAppKey), QString("/apps/darktable.desktop"));
        QCOMPARE(confirm->text(), QString("Buka 2 File di Editor"));
        QVERIFY(confirm->isEnabled());
        saveShot(sheet, "ship-list");

        picker->setCurrentIndex(1);
        // QComboBox keeps activated for a choice made by the user and does not emit it from
        // setCurrentIndex, so the test emits it.
        emit picker->activated(1);
        QCOMPARE(Settings::stringValue(ShipSelectionModel::lastUsedAppKey), QString("/apps/gimp.desktop"));

        // RAW only, then confirm: the kind travels in the options.
        auto* kinds = sheet.findChild<SegmentedPicker*>("shipFilePicker");
        emit kinds->picked(int(MoveFileHandling::rawOnly));
        QCOMPARE(sheet.findChild<QLabel*>("shipFileSummary")->text(), QString("Akan dibuka: RAW 1"));
        QTest::mouseClick(confirm, Qt::LeftButton);
        QCOMPARE(confirmed.size(), size_t(1));
        QCOMPARE(confirmed[0].first.fileType, MoveFileHandling::rawOnly);
        QCOMPARE(confirmed[0].second, QString("/apps/gimp.desktop"));

        // Colour chips and the decision rows act on the model.
        QTest::mouseClick(sheet.findChild<QAbstractButton*>("shipChip4"), Qt::LeftButton);
        QVERIFY(sheet.model().selectedLabels().contains(4));
        QTest::mouseClick(sheet.findChild<QToolButton*>("shipFlag0"), Qt::LeftButton);
        QCOMPARE(sheet.model().flagFilter(), ShipSelectionModel::FlagFilter::all);
        QCOMPARE(sheet.findChild<QLabel*>("shipCountLine")->text(), QString("1 of 3 selected"));
        QTest::mouseClick(sheet.findChild<QPushButton*>("shipClear"), Qt::LeftButton);
        QCOMPARE(sheet.findChild<QLabel*>("shipCountLine")->text(), QString("3 of 3 selected"));

        QTest::mouseClick(sheet.findChild<QToolButton*>("shipClose"), Qt::LeftButton);
        QTest::keyClick(&sheet, Qt::Key_Escape);
        QCOMPARE(cancels, 2);
        QVERIFY2(sheet.isVisible(), "the presenter closes it");
    }

    void noneFoundAndTheChoiceByHand() {
        QTemporaryDir dir;
        const QString mine = TestSupport::writeFile(dir.path(), "mine.desktop",
                                                    "[Desktop Entry]\nType=Application\nName=Mine\nExec=true %F\n");
        const QString junk = TestSupport::writeFile(dir.path(), "junk.desktop", "junk");
        PhotoGroupList groups = shoot();
        ShipPreEditView sheet(
            groups, groups, [] {}, [](const MoveOptions&, const PhotoGroupList&, std::optional<bool>, const QString&) {},
            nullptr, [](const QStringList&, const std::optional<QString>&) { return std::vector<EditorAppOption>{}; });
        sheet.show();
        QVERIFY(QTest::qWaitFor([&] { return sheet.editorSectionState() == 2; }, 5000));
        // A missing value and an empty one both count as no choice.
        QCOMPARE(Settings::stringValue(ShipSelectionModel::lastUsedAppKey).value_or(""), QString());
        saveShot(sheet, "ship-none");

        QString offer = junk;
        // Takes the place of asking the user for a file. offer is captured by reference, so
        // changing it below changes what the next click gets.
        sheet.setEntryChooser([&](QWidget*) { return std::optional<QString>(offer); });
        QTest::mouseClick(sheet.findChild<QPushButton*>("shipChooseOther"), Qt::LeftButton);
        // The junk file has no [Desktop Entry] group, so it is refused and the section stays as it
        // was.
        QCOMPARE(sheet.editorSectionState(), 2);
        offer = mine;
        QTest::mouseClick(sheet.findChild<QPushButton*>("shipChooseOther"), Qt::LeftButton);
        // The accepted entry is now the one item in the list, and it is chosen and stored in the
        // same step.
        QCOMPARE(sheet.editorSectionState(), 1);
        QCOMPARE(sheet.findChild<QComboBox*>("shipAppPicker")->currentText(), QString("Mine"));
        QCOMPARE(Settings::stringValue(ShipSelectionModel::lastUsedAppKey), mine);
    }

    // Dark appearance, for a look under Xvfb only.
    void darkLook() {
        if (qEnvironmentVariable("VELMORINE_SCREENSHOTS").isEmpty())
            QSKIP("screenshots not asked for");
        const QPalette light = QApplication::palette();
        QApplication::setPalette(darkPalette());
        PhotoGroupList groups = shoot();
        // The numbers follow editorSectionState: 0 holds the discovery back, 1 returns two apps
        // and 2 returns none.
        for (int state = 0; state < 3; ++state) {
            std::vector<EditorAppOption> found;
            if (state == 1)
                found = {{"/apps/gimp.desktop", "GIMP"}, {"/apps/darktable.desktop", "darktable"}};
            std::atomic<bool> release{state != 0};
            ShipPreEditView sheet(
                groups, {groups[0]}, [] {},
                [](const MoveOptions&, const PhotoGroupList&, std::optional<bool>, const QString&) {}, nullptr,
                [&release, found](const QStringList&, const std::optional<QString>&) {
                    while (!release)
                        std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    return found;
                });
            sheet.show();
            QVERIFY(QTest::qWaitForWindowExposed(&sheet));
            // Group A has label 6, so this picture shows a chosen colour with a group still
            // matching.
            if (state == 1)
                sheet.model().toggleLabel(6);
            QTest::qWait(300);
            saveShot(sheet, QStringList{"ship-searching-dark", "ship-list-dark", "ship-none-dark"}[state]);
            // In state 0 the discovery is still looping on release, a variable of this pass.
            // Setting it and waiting lets the loop end while the variable exists; 50 ms covers
            // several of its 5 ms polls.
            release = true;
            QTest::qWait(50);
        }
        QApplication::setPalette(light);
    }
};

QTEST_MAIN(ShipPreEditViewQTest)
#include "ShipPreEditViewQTest.moc"
