// The workspace's small panels as a person uses them: chips, tabs, the
// selection controls, the reset alert, the crop panel, the inspector, the rail.
#include "workspace/filmstrip/ColorChipsView.h"
#include "workspace/panels/CropCompositionPanel.h"
#include "workspace/panels/InspectorPanel.h"
#include "workspace/filmstrip/MediaTabsView.h"
#include "workspace/filmstrip/SelectedPhotosControls.h"
#include "workspace/panels/ToolRailView.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

// The widgets report user actions through callbacks, which the tests record in local counters and
// lists. Setters that bring in outside state must not call back; otherwise an update from the
// workspace would return to it as if the user had acted.
class WorkspacePanelsQTest : public QObject {
    Q_OBJECT
private slots:
    void chipsReportTheirLabel() {
        ColorChipsView chips;
        chips.resize(chips.sizeHint());
        // Seven chips of 30 and the six gaps of 5 between them make 240.
        QCOMPARE(chips.sizeHint().width(), 7 * 30 + 6 * 5);
        QList<int> pressed;
        chips.onToggle = [&](int label) { pressed << label; };
        QTest::mouseClick(&chips, Qt::LeftButton, {}, chips.chipRect(3).center());
        // One pixel inside the corner still counts, so the chip's rectangle takes clicks and not
        // just its middle.
        QTest::mouseClick(&chips, Qt::LeftButton, {}, chips.chipRect(7).topLeft() + QPoint(1, 1));
        // This point is below the first chip, in the same column. It must press nothing, so only 3
        // and 7 are recorded.
        QTest::mouseClick(&chips, Qt::LeftButton, {}, QPoint(chips.chipRect(1).center().x(), 33));  // the count
        QCOMPARE(pressed, QList<int>({3, 7}));
        QCOMPARE(chips.labelAt(chips.chipRect(1).center()), 1);
    }

    void tabsChooseAKindAndShowTheCount() {
        MediaTabsView tabs;
        QList<PhotoFileTypeFilter> chosen;
        tabs.onChoose = [&](PhotoFileTypeFilter f) { chosen << f; };
        QCOMPARE(tabs.tab(PhotoFileTypeFilter::all)->text(), QString("Semua"));
        QVERIFY(tabs.tab(PhotoFileTypeFilter::all)->isChecked());
        tabs.tab(PhotoFileTypeFilter::raw)->click();
        tabs.tab(PhotoFileTypeFilter::video)->click();
        QCOMPARE(chosen, QList<PhotoFileTypeFilter>({PhotoFileTypeFilter::raw, PhotoFileTypeFilter::video}));
        // The tabs exclude each other: choosing video has unchecked raw.
        QVERIFY(!tabs.tab(PhotoFileTypeFilter::raw)->isChecked());
        tabs.setFilter(PhotoFileTypeFilter::jpeg);
        QVERIFY(tabs.tab(PhotoFileTypeFilter::jpeg)->isChecked());
        QCOMPARE(chosen.size(), 2);  // setting it from the state reports nothing
        tabs.setCount(12);
        QCOMPARE(tabs.countLabel()->text(), QString("12 file/kelompok"));
        QCOMPARE(tabs.tab(PhotoFileTypeFilter::jpeg)->parentWidget()->width(), 360);
    }

    void selectionControlsDisableWithNothingOnShow() {
        SelectedPhotosControls controls;
        int copies = 0, moves = 0, cancels = 0;
        controls.onCopy = [&] { ++copies; };
        controls.onMove = [&] { ++moves; };
        controls.onCancel = [&] { ++cancels; };
        // With a count of zero, copy and move are disabled but cancel still works, so the user can
        // leave the selection.
        controls.setCount(0);
        QCOMPARE(controls.countLabel()->text(), QString("0 dipilih"));
        QVERIFY(!controls.copyButton()->isEnabled());
        QVERIFY(!controls.moveButton()->isEnabled());
        controls.cancelButton()->click();
        QCOMPARE(cancels, 1);
        controls.setCount(3);
        controls.copyButton()->click();
        controls.moveButton()->click();
        QCOMPARE(copies, 1);
        QCOMPARE(moves, 1);
    }

    void resetButtonAndAlert() {
        ResetLabelsButton button;
        int presses = 0;
        button.onPress = [&] { ++presses; };
        // The button starts disabled and stays so until it is told that labels exist; a click
        // before that must not reach onPress.
        QVERIFY(!button.isEnabled());
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(presses, 0);
        button.setHasLabels(true);
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(presses, 1);
        QCOMPARE(button.toolTip(), QString("Reset semua tanda warna"));

        // The alert is made without a parent, so the unique_ptr owns it. It is never executed, so
        // its texts and buttons can be read without blocking the test.
        std::unique_ptr<QMessageBox> box(makeResetLabelsAlert(nullptr, 3));
        QCOMPARE(box->text(), QString("Reset tanda warna?"));
        QVERIFY(box->informativeText().startsWith("Semua color label pada 3 foto"));
        QStringList roles;
        for (QAbstractButton* b : box->buttons())
            roles << b->text() + "=" + QString::number(box->buttonRole(b));
        // Sorting makes the check independent of the order in which the box lists its buttons.
        roles.sort();
        QCOMPARE(roles, QStringList({"Batal=" + QString::number(QMessageBox::RejectRole),
                                     "Reset=" + QString::number(QMessageBox::DestructiveRole)}));
    }

    void cropPanelSetsItsTwoSettings() {
        CropCompositionPanel panel;
        QStringList aspects;
        QList<bool> grids;
        int closes = 0;
        panel.onChooseAspect = [&](const QString& a) { aspects << a; };
        panel.onToggleGrid = [&](bool on) { grids << on; };
        panel.onClose = [&] { ++closes; };
        QCOMPARE(panel.width(), 278);
        panel.presetButton("4:5")->click();
        panel.presetButton("Bebas")->click();
        // The switch starts off, so one click turns it on and reports true.
        panel.gridSwitch()->click();
        panel.closeButton()->click();
        QCOMPARE(aspects, QStringList({"4:5", "Bebas"}));
        QCOMPARE(grids, QList<bool>({true}));
        QCOMPARE(closes, 1);
        // The switch is on after the click, so this really changes it, and still onToggleGrid must
        // not run.
        panel.setShowGrid(false);
        QVERIFY(!panel.gridSwitch()->isChecked());
        QCOMPARE(grids.size(), 1);  // from the state: no echo
    }

    void inspectorShowsThePhotoOrItsAbsence() {
        InspectorPanel panel;
        panel.resize(278, 800);
        panel.show();
        // Before the first input the panel may show either its empty state or no text at all; both
        // are accepted.
        QVERIFY(panel.showsEmptyState() || panel.shownTexts().isEmpty());
        InspectorInput none;
        panel.setInput(none);
        QVERIFY(panel.showsEmptyState());
        QVERIFY(panel.shownTexts().contains("Tidak ada foto"));

        // The line break in the name must come out as a space, so the title stays on one line.
        auto g = makePhotoGroup("dsc_1", "DSC_1\nsecond line", {"/shoot/DSC_1.NEF"}, 0, 0, CullingFlag::none);
        InspectorInput in;
        in.group = g;
        in.currentIndex = 2;
        in.count = 120;
        // The input has neither a result nor capture details yet, so the panel says the photo is
        // not analysed and leaves out the "INFORMASI FOTO" section.
        panel.setInput(in);
        QVERIFY(!panel.showsEmptyState());
        QStringList texts = panel.shownTexts();
        QVERIFY(texts.contains("3 / 120"));
        QVERIFY(texts.contains("Foto belum dianalisis"));
        QVERIFY(texts.contains("NEF"));
        QVERIFY(texts.contains("/shoot/DSC_1.NEF"));
        QVERIFY(texts.contains("DSC_1 second line"));
        QVERIFY(!texts.contains("INFORMASI FOTO"));
        // "Pertimbangkan" is the chosen row for an undecided photo.
        QCOMPARE(texts.at(texts.indexOf("[selected]") + 1), QString("Pertimbangkan"));
        auto* path = panel.findChild<QLabel*>("inspectorPath");
        QVERIFY(path);
        // Plain text keeps a path that contains markup characters from being rendered as rich
        // text.
        QCOMPARE(path->textFormat(), Qt::PlainText);
        QVERIFY(path->textInteractionFlags() & Qt::TextSelectableByMouse);

        BlurPhotoResult r;
        r.sharpness = 0.574;
        r.confidence = 0.41;
        r.targetCount = 2;
        r.focusKind = BlurFocusKind::face;
        r.verdict = BlurVerdict::review;
        in.result = r;
        // The optional must hold a value before its fields are set through the arrow below.
        in.exif = PhotoExifInfo{};
        in.exif->cameraModel = "NIKON Z 8";
        in.exif->aperture = "f/2.8";
        QList<CullingFlag> flags;
        panel.onSetFlag = [&](CullingFlag f) { flags << f; };
        panel.setInput(in);
        texts = panel.shownTexts();
        QVERIFY(texts.contains("57%"));
        QVERIFY(texts.contains("Wajah"));
        QVERIFY(!texts.contains("Foto belum dianalisis"));
        QVERIFY(texts.contains("INFORMASI FOTO"));
        QVERIFY(texts.contains("Kamera: NIKON Z 8"));
        QVERIFY(texts.contains("Aperture: f/2.8"));
        // Capture rows are written as "label: value". Exactly two matches means the unset fields
        // add no rows, and also that no other text in the panel contains a colon and a space.
        QCOMPARE(texts.filter(": ").size(), 2);

        // A click on "Simpan" goes out as a flag; the panel follows the group.
        QWidget* content = panel.scrollArea()->widget();
        // The decision row is found through its label, whose parent is the widget that takes the
        // click.
        QWidget* simpan = nullptr;
        for (QLabel* l : content->findChildren<QLabel*>())
            if (l->text() == "Simpan")
                simpan = l->parentWidget();
        QVERIFY(simpan);
        // The row may lie below the visible part of the scroll area, so it is scrolled into view
        // before the click.
        panel.scrollArea()->ensureWidgetVisible(simpan);
        QTest::mouseClick(simpan, Qt::LeftButton, {}, QPoint(10, 5));
        QCOMPARE(flags, QList<CullingFlag>({CullingFlag::pick}));
        // The click only reports the wish through onSetFlag. The flag is set here on the group
        // that the input refers to, and the panel is given that input again before its selected
        // row is checked.
        g->setFlag(CullingFlag::pick);
        panel.setInput(in);
        texts = panel.shownTexts();
        QCOMPARE(texts.at(texts.indexOf("[selected]") + 1), QString("Simpan"));
        QVERIFY(texts.contains("3 / 120"));
    }

    void railButtonsRunTheirActions() {
        ToolRailView rail;
        rail.resize(54, 600);
        QCOMPARE(rail.width(), 54);
        QStringList ran;
        const char* names[] = {"closeUps", "crop", "filter", "export", "detail"};
        // The casts rely on the enum running from 0 to 4 in the order of names. Each action
        // captures i by value, because the loop variable is gone by the time the button is
        // clicked.
        for (int i = 0; i < 5; ++i)
            rail.setAction(static_cast<ToolRailView::Button>(i), [&ran, &names, i] { ran << names[i]; });
        for (int i = 0; i < 5; ++i)
            QTest::mouseClick(&rail, Qt::LeftButton, {}, rail.buttonRect(static_cast<ToolRailView::Button>(i)).center());
        QCOMPARE(ran, QStringList({"closeUps", "crop", "filter", "export", "detail"}));
        // Close-ups and crop at the top, the others at the foot.
        QCOMPARE(rail.buttonRect(ToolRailView::Button::closeUps).top(), 10);
        // QRect::bottom() is top + height - 1, so a margin of 10 in a rail 600 high puts it at
        // 589.
        QCOMPARE(rail.buttonRect(ToolRailView::Button::detail).bottom(), 600 - 10 - 1);
        // The top and foot groups must stay at least 10 apart at this height.
        QVERIFY(rail.buttonRect(ToolRailView::Button::filter).top() -
                    rail.buttonRect(ToolRailView::Button::crop).bottom() >= 10);
        QCOMPARE(ToolRailView::buttons()[0].title, QString("Info"));
        QCOMPARE(ToolRailView::buttons()[4].help, QString("Detail / Informasi Foto"));
    }
};

QTEST_MAIN(WorkspacePanelsQTest)
#include "WorkspacePanelsQTest.moc"
