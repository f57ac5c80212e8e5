// The copy/move options sheet as a person uses it: its controls write the
// options, a greyed-out switch keeps its value, the WAV switch shows only
// for the companions a run would take, and Esc / Return answer through the
// callbacks without the sheet closing itself.
#include "fileops/ui/MoveOptionsView.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The first argument is built from the first path, so two groups in one sheet differ as long as
// their first files do. An empty list would break files.first().
PhotoGroupPtr group(const QStringList& files, int label = 0) {
    return makePhotoGroup("k" + files.first(), "k", files, label, 0, CullingFlag::none);
}

// Records what the sheet reports, so a test can tell a missing answer from a repeated one and can
// look at the options as they were delivered.
struct Answers {
    int cancels = 0;
    QList<MoveOptions> transfers;
};

// Both callbacks hold a reference to answers, so it has to outlive the view. The tests declare
// Answers before the sheet, which makes the view go first when the scope ends.
std::unique_ptr<MoveOptionsView> sheet(const PhotoGroupList& groups, bool move, Answers& answers) {
    auto view = std::make_unique<MoveOptionsView>(
        groups, move, [&answers] { ++answers.cancels; },
        [&answers](const MoveOptions& options) { answers.transfers << options; });
    view->show();
    return view;
}

} // namespace

class MoveOptionsViewQTest : public QObject {
    Q_OBJECT

private slots:
    void startsAtTheDefaultsWithCopyTexts() {
        Answers answers;
        auto view = sheet({group({"/s/A.NEF", "/s/A.JPG"}), group({"/s/B.png"})}, false, answers);
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        QCOMPARE(view->options(), MoveOptions());
        QVERIFY(view->minimumWidth() >= 760 && view->minimumHeight() >= 610);
        QCOMPARE(view->windowTitle(), QString("Copy Options"));
        QCOMPARE(view->transferButton()->text(), QString("Salin"));
        QCOMPARE(view->fileTypePicker()->count(), 4);
        QCOMPARE(view->fileTypePicker()->itemText(0), QString("Proses semua foto dan video"));
        QCOMPARE(view->colorPicker()->itemText(2), QString("File tanpa warna"));
        QCOMPARE(view->fileTypePicker()->width(), 300);
        QCOMPARE(view->summaryText(),
                 QString("Semua file. Semua file yang sesuai akan disalin ke folder tujuan yang kamu pilih."));
        // The count arrives some time after the sheet is shown. Without this wait, the hidden WAV
        // switch below could simply mean that counting had not finished.
        QVERIFY(QTest::qWaitFor([&] { return view->wavCountKnown(); }));
        // The PNG counts in no kind, but its group counts.
        QCOMPARE(view->countRowText(), QString("RAW: 1 · JPEG: 1 · Video: 0 · 2 kelompok dipilih"));
        // isHidden() asks about the widget's own hidden state, so the result does not depend on
        // whether the window around it is on screen.
        QVERIFY(view->wavSwitch()->isHidden());
        QVERIFY(view->wavNoteLabel()->isHidden());
        QVERIFY(view->subfolderField()->isHidden());
    }

    void moveTextsDifferOnlyWhereTheyShould() {
        Answers answers;
        auto view = sheet({group({"/s/A.JPG"})}, true, answers);
        QCOMPARE(view->windowTitle(), QString("Move Options"));
        QCOMPARE(view->transferButton()->text(), QString("Pindahkan"));
        QVERIFY(view->summaryText().contains("dipindahkan"));
        QCOMPARE(view->wavSwitch()->text(), QString("Ikut pindahkan file WAV"));
        QCOMPARE(view->wavNoteLabel()->text(),
                 QString("WAV dengan nama dasar yang sama akan ikut dipindahkan ke folder tujuan."));
    }

    void greyedOutSwitchKeepsItsValue() {
        Answers answers;
        auto view = sheet({group({"/s/A.NEF", "/s/A.JPG"})}, false, answers);
        // The switch goes on while it is still enabled. The JPEG choice then disables it, and the
        // checks that follow show that neither its tick nor the stored option was reset.
        view->typeFolderSwitch()->click();
        QVERIFY(view->options().sortIntoTypeFolders);
        view->fileTypePicker()->setCurrentIndex(2);  // JPEG saja
        QCOMPARE(view->options().fileType, MoveFileHandling::jpegOnly);
        QVERIFY(!view->typeFolderSwitch()->isEnabled());
        QVERIFY(view->typeFolderSwitch()->isChecked());
        QVERIFY(view->options().sortIntoTypeFolders);
        // The summary still speaks of separate folders because it follows the kept option, not the
        // enabled state of the switch. Its opening stays "Semua file" because the colour choice
        // has not been touched yet.
        QCOMPARE(view->summaryText(), QString("Semua file. File akan disalin dan dipisahkan ke folder RAW dan JPEG."));

        view->colorPicker()->setCurrentIndex(1);
        QVERIFY(!view->colorFolderSwitch()->isEnabled());
        QVERIFY(view->summaryText().startsWith("File yang sudah diberi warna"));

        // Return goes to the sheet itself rather than to a button. The options it delivers still
        // carry the value of the disabled switch, together with the JPEG choice.
        QTest::keyClick(view.get(), Qt::Key_Return);
        QCOMPARE(answers.transfers.size(), 1);
        QVERIFY(answers.transfers[0].sortIntoTypeFolders);
        QCOMPARE(answers.transfers[0].fileType, MoveFileHandling::jpegOnly);
        QVERIFY2(view->isVisible(), "the presenter closes it, not the sheet");
    }

    // The RAW and the JPEG share the base name IMG_1, so their one companion counts once and not
    // once per photo. Its lower-case extension is recognised too.
    void wavSwitchShowsForCompanionsOnDisk() {
        QTemporaryDir dir;
        const QString raw = TestSupport::writeFile(dir.path(), "IMG_1.CR3");
        const QString jpg = TestSupport::writeFile(dir.path(), "IMG_1.JPG");
        TestSupport::writeFile(dir.path(), "IMG_1.wav");
        Answers answers;
        auto view = sheet({group({raw, jpg})}, false, answers);
        QVERIFY(QTest::qWaitFor([&] { return view->wavCountKnown(); }));
        QCOMPARE(view->wavCount(), 1);
        QVERIFY(!view->wavSwitch()->isHidden());
        QVERIFY(view->countRowText().contains("WAV: 1"));
        view->wavSwitch()->click();
        QVERIFY(view->options().copyWAV);
    }

    void subfolderFieldAndEmptyNameGoThrough() {
        Answers answers;
        auto view = sheet({group({"/s/A.JPG"})}, false, answers);
        view->createSubfolderChoice()->click();
        QVERIFY(!view->subfolderField()->isHidden());
        QCOMPARE(view->subfolderField()->text(), QString("Selected Photos"));
        view->subfolderField()->setFocus();
        view->subfolderField()->selectAll();
        // With the text selected, one Backspace empties the field. The stored name must follow to
        // empty instead of falling back to "Selected Photos".
        QTest::keyClick(view->subfolderField(), Qt::Key_Backspace);
        QCOMPARE(view->options().subfolderName, QString());
        // Going to the other choice and back hides and shows the field. The emptied name has to
        // survive that round trip, as the delivered options confirm at the end.
        view->pickFolderChoice()->click();
        QVERIFY(view->subfolderField()->isHidden());
        view->createSubfolderChoice()->click();
        // Return in the field transfers, empty name and all: the run reports it.
        QTest::keyClick(view->subfolderField(), Qt::Key_Return);
        QCOMPARE(answers.transfers.size(), 1);
        QCOMPARE(answers.transfers[0].destinationMode, MoveDestinationMode::createSubfolder);
        QCOMPARE(answers.transfers[0].subfolderName, QString());
    }

    // Escape, closing the window and the button each add exactly one cancel, so the total climbs
    // 1, 2, 3 on the same sheet.
    void escapeAndCloseAreCancel() {
        Answers answers;
        auto view = sheet({group({"/s/A.JPG"})}, false, answers);
        QTest::keyClick(view.get(), Qt::Key_Escape);
        QCOMPARE(answers.cancels, 1);
        view->close();
        QCOMPARE(answers.cancels, 2);
        // click() needs an enabled button, not a visible one, so this step works whatever close()
        // did to the window.
        view->cancelButton()->click();
        QCOMPARE(answers.cancels, 3);
        QVERIFY(answers.transfers.isEmpty());
    }
};

// The macro supplies main() with the application object that widgets need. The .moc include has to
// follow because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(MoveOptionsViewQTest)
#include "MoveOptionsViewQTest.moc"
