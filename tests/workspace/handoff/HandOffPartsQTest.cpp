// The people popover, the Ship/Edit menu with the ship sheet, and the quick
// guide inside the workspace, driven as a person would, over fake services.
#include "workspace/WorkspaceFakes.h"
#include "app/WidgetTestHome.h"
#include "drives/ui/ShipPreEditView.h"
#include "platform/core/Settings.h"
#include "workspace/window/CullingWorkspaceView.h"
#include "workspace/people/PeoplePanel.h"
#include "platform/core/AppLanguage.h"
#include "workspace/people/PeopleToggle.h"
#include "workspace/guide/QuickGuide.h"
#include "workspace/guide/QuickGuideCard.h"
#include "workspace/panels/ToolRailView.h"
#include "workspace/window/WorkspaceEditMenu.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QtTest>

namespace {

// The whole workspace window over fake services. Thumbnails and launches are answered at once,
// while a people run is only recorded and stays open until the test ends it. The lambdas capture
// this, so an instance must not be moved.
struct Workspace {
    WorkspaceFakes fakes;
    // The handlers of each started run, in order. A test plays the detector by calling progress,
    // completion or unavailable on them, and the size tells how often a run was started.
    std::vector<PeopleDetection::Handlers> runs;
    std::vector<std::pair<QString, double>> thumbnailRequests;
    std::vector<std::pair<QStringList, QString>> opens;
    std::vector<EditorAppOption> found;
    std::unique_ptr<CullingWorkspaceView> view;

    explicit Workspace(PhotoGroupList items) {
        CullingWorkspaceServices s = fakes.services();
        // Delivers the image before returning and ignores the function that asks about cancelling.
        // The 40 by 60 picture only has to be non-null.
        s.loadThumbnailAsync = [this](const QString& path, double size, std::function<bool()>,
                                      CullingWorkspaceServices::ImageCompletion done) {
            thumbnailRequests.push_back({path, size});
            QImage image(40, 60, QImage::Format_RGB32);
            image.fill(Qt::darkCyan);
            done(image);
        };
        s.detectPeople = [this](std::vector<PeopleDetection::Photo>, int, PeopleDetection::Handlers h) {
            runs.push_back(std::move(h));
        };
        // Looks at the list when the search runs, so found can be filled after the window exists
        // and before drain().
        s.installedEditors = [this](const QStringList&) { return found; };
        s.openFiles = [this](const QStringList& files, const QString& app, std::function<void(QString)> done) {
            opens.push_back({files, app});
            done(QString());
        };
        view = std::make_unique<CullingWorkspaceView>(fakes.inputs(std::move(items)), s, nullptr);
        // A fixed size, so the layout starts from the same measurements in every test.
        view->resize(1500, 900);
        view->show();
    }
    CullingWorkspaceState& s() { return view->state(); }
    PeopleToggle* toggle() { return view->findChild<PeopleToggle*>(); }
    WorkspaceEditMenu* editMenu() { return view->findChild<WorkspaceEditMenu*>(); }
    QuickGuideCard* card() { return view->findChild<QuickGuideCard*>(); }
    // Searched by object name on each call, because the sheet exists only while it is open. Null
    // means there is no sheet, so callers should not keep the pointer after closing it.
    ShipPreEditView* sheet() { return view->findChild<ShipPreEditView*>(QStringLiteral("workspaceShipSheet")); }
};

// Counts from zero: shoot(3) gives p0, p1 and p2, so the last photo is p2 and its file is
// /photos/p2.jpg.
PhotoGroupList shoot(int count) {
    PhotoGroupList items;
    for (int i = 0; i < count; ++i)
        items.push_back(testGroup(QString("p%1").arg(i)));
    return items;
}

// Members and pictures are given separately because they may differ in number: the members are
// distinct photos, while the pictures may repeat one.
VelmorinePersonCluster person(QStringList members, QStringList urls) {
    VelmorinePersonCluster c;
    c.memberIDs = std::move(members);
    c.representativeURLs = std::move(urls);
    return c;
}

// Joins the text of all labels below a widget, so a test can look for a sentence without knowing
// which label holds it. Hidden labels are included too.
QString labelTexts(QWidget* w) {
    QStringList out;
    for (QLabel* l : w->findChildren<QLabel*>())
        if (!l->text().isEmpty())
            out << l->text();
    return out.join('|');
}

} // namespace

// Each slot builds its own window, but the stored language and the guide's dismissal outlive it.
// The slots that change them put them back at their end, so the order of the slots does not
// matter.
class HandOffPartsQTest : public QObject {
    Q_OBJECT
    WidgetTestHome home_;

private slots:
    void peoplePopoverFollowsTheRun() {
        Workspace w(shoot(6));
        QVERIFY(QTest::qWaitForWindowExposed(w.view.get()));
        PeopleToggle* toggle = w.toggle();
        QVERIFY(toggle);
        QVERIFY(w.view->peopleButtonPlace()->isAncestorOf(toggle));
        // One click does three things checked below: it sets the panel state, opens the popover
        // and starts a detection run.
        toggle->click();
        QVERIFY(w.s().showPeoplePanel());
        QTRY_VERIFY(toggle->popover()->isVisible());
        QCOMPARE(toggle->popover()->size(), QSize(430, 520));
        PeoplePanel* panel = toggle->panel();
        // The body states used in these tests: 0 while a run is going, 1 with people listed, 2
        // after a run that found nobody, 3 when grouping is unavailable.
        QCOMPARE(panel->bodyState(), 0);  // "Menganalisis wajah…"
        QVERIFY(labelTexts(panel).contains(QStringLiteral("Menganalisis wajah…")));
        QCOMPARE(panel->progressText(), QStringLiteral("0/6"));
        QCOMPARE(int(w.runs.size()), 1);
        // Only the number done is reported. The 6 in the text is the number of photos in the
        // workspace.
        w.runs[0].progress(5);
        QCOMPARE(panel->progressText(), QStringLiteral("5/6"));

        // Two faces of p1 joined the first person: its photo stands twice.
        const auto first = person({"p1", "p2", "p3"}, {"/photos/p1.jpg", "/photos/p1.jpg", "/photos/p2.jpg",
                                                       "/photos/p3.jpg"});
        const auto second = person({"p4"}, {"/photos/p4.jpg"});
        w.runs[0].completion({first, second});
        QCOMPARE(panel->bodyState(), 1);
        QVERIFY(panel->progressText().isEmpty());
        // Counts photos, not pictures or people: p1, p2 and p3 of the first person plus p4 of the
        // second.
        QCOMPARE(panel->allPeopleCountText(), QStringLiteral("4"));
        const QList<PeopleClusterRow*> rows = panel->rows();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0]->title(), QStringLiteral("Orang 1"));
        // Three members give "3 foto", although the row draws four thumbnails from its four
        // pictures.
        QCOMPARE(rows[0]->countText(), QStringLiteral("3 foto"));
        QCOMPARE(rows[1]->title(), QStringLiteral("Orang 2"));
        QCOMPARE(rows[1]->countText(), QStringLiteral("1 foto"));
        QCOMPARE(rows[0]->thumbnails().size(), 4);
        // The same photo stands twice in a row on purpose. Each thumbnail has to get its own
        // image, which the next check confirms for the second one.
        QCOMPARE(rows[0]->thumbnails()[0]->url(), rows[0]->thumbnails()[1]->url());
        QTRY_VERIFY(!rows[0]->thumbnails()[1]->image().isNull());
        for (const auto& [path, size] : w.thumbnailRequests)
            QCOMPARE(size, 120.0);
        // Finishing a run must not choose a person by itself, as that would filter the photos
        // unasked.
        QVERIFY(!rows[0]->isSelected() && !rows[1]->isSelected());

        // Choosing a person closes the panel and shows that person's photos.
        rows[1]->click();
        QCOMPARE(w.s().selectedPersonID(), second.id);
        QVERIFY(!w.s().showPeoplePanel());
        QTRY_VERIFY(!toggle->popover()->isVisible());
        // The choice works as a filter on the workspace: of six photos only the second person's
        // single one remains.
        QCOMPARE(ids(w.view->model().displayItems()), QStringList{"p4"});
        w.s().setShowPeoplePanel(true);
        QTRY_VERIFY(toggle->popover()->isVisible());
        // The rows are asked for again instead of using the earlier list, so the check also holds
        // if the panel has rebuilt them.
        QVERIFY(!panel->rows()[0]->isSelected());
        QVERIFY(panel->rows()[1]->isSelected());
        // "Semua orang" keeps it open.
        panel->allPeopleRow()->click();
        QVERIFY(!w.s().selectedPersonID().has_value());
        QVERIFY(w.s().showPeoplePanel());
        // All people is not the same as all photos: p0 and p5 belong to nobody, so they stay
        // hidden after this choice.
        QCOMPARE(ids(w.view->model().displayItems()), (QStringList{"p1", "p2", "p3", "p4"}));
        // The cross closes it; so does hiding the popup by a click outside.
        panel->closeButton()->click();
        QVERIFY(!w.s().showPeoplePanel());
        w.s().setShowPeoplePanel(true);
        QTRY_VERIFY(toggle->popover()->isVisible());
        // Hiding the popover directly is what a click outside amounts to. The state has to follow
        // the widget, or it would still say the panel is open while nothing shows.
        toggle->popover()->hide();
        QVERIFY(!w.s().showPeoplePanel());
    }

    void peoplePanelEmptyState() {
        Workspace w(shoot(2));
        QVERIFY(QTest::qWaitForWindowExposed(w.view.get()));
        w.toggle()->click();
        QCOMPARE(int(w.runs.size()), 1);
        // An empty list still ends the run normally, which leads to state 2 and its hint to click
        // again.
        w.runs[0].completion({});
        QCOMPARE(w.toggle()->panel()->bodyState(), 2);
        QVERIFY(labelTexts(w.toggle()->panel()).contains(QStringLiteral("Klik Orang lagi untuk menjalankan analisis.")));
        // Off and on again: a finished run without faces can be repeated.
        w.toggle()->click();
        // The first click only closes the panel; the second opens it and starts the run counted
        // below.
        w.toggle()->click();
        QCOMPARE(int(w.runs.size()), 2);
    }

    void peoplePanelSaysWhenGroupingIsNotAvailable() {
        struct Case {
            const char* language;
            QString title, detail;
        };
        const Case cases[] = {
            {AppLanguage::kIndonesian, QStringLiteral("Pengelompokan orang tidak tersedia"),
             QStringLiteral("Model pengenal wajah tidak ditemukan atau rusak.")},
            {AppLanguage::kEnglish, QStringLiteral("People grouping is not available"),
             QStringLiteral("The face recognition model is missing or damaged.")},
        };
        for (const Case& c : cases) {
            // Stored before the window is built, so its texts are created in the language of this
            // case.
            AppLanguage::store(QString::fromLatin1(c.language));
            Workspace w(shoot(3));
            QVERIFY(QTest::qWaitForWindowExposed(w.view.get()));
            w.toggle()->click();
            QCOMPARE(int(w.runs.size()), 1);
            PeoplePanel* panel = w.toggle()->panel();
            QCOMPARE(panel->bodyState(), 0);
            // No model: the run groups nothing and says so instead of "no faces".
            w.runs[0].unavailable();
            // Being unavailable ends the run just as completion does. Otherwise the panel would
            // keep showing progress and a later click could not start another run.
            QVERIFY(!w.s().isDetectingPeople());
            QVERIFY(panel->progressText().isEmpty());
            QCOMPARE(panel->bodyState(), 3);
            QVERIFY(panel->rows().isEmpty());
            QVERIFY(labelTexts(panel).contains(c.title));
            QVERIFY(labelTexts(panel).contains(c.detail));
            // Off and on again tries once more; a run that does group clears the message.
            w.toggle()->click();
            w.toggle()->click();
            QCOMPARE(int(w.runs.size()), 2);
            // The message goes away as soon as the new run starts, before any result is known.
            QCOMPARE(panel->bodyState(), 0);
            w.runs[1].completion({});
            // This run did its work and found nobody, so the ordinary empty text replaces the
            // message about the model.
            QCOMPARE(panel->bodyState(), 2);
            QVERIFY(!w.s().peopleGroupingUnavailable());
        }
        // The other slots compare Indonesian texts, so the language must be put back.
        AppLanguage::store(QString::fromLatin1(AppLanguage::kIndonesian));
    }

    void editMenuEditorsAndShipSheet() {
        PhotoGroupList items = shoot(3);
        // Picks p2, which is therefore the file expected from every launch and the group the sheet
        // starts with.
        items[2]->setFlag(CullingFlag::pick);
        Workspace w(items);
        QVERIFY(QTest::qWaitForWindowExposed(w.view.get()));
        WorkspaceEditMenu* menu = w.editMenu();
        QVERIFY(menu);
        QVERIFY(w.view->shipEditMenuPlace()->isAncestorOf(menu));
        // While the search runs the submenu says so.
        QVERIFY(w.s().findingEditorApps());
        // Fills the submenu without showing it, while the search is still held back by the fakes.
        menu->rebuildEditors();
        QStringList texts;
        for (QAction* a : menu->editorsMenu()->actions())
            texts << a->text();
        // The empty text in the middle is the separator between the editors and the chooser.
        QCOMPARE(texts, (QStringList{"Mencari aplikasi edit…", "", "Pilih Aplikasi Lain…"}));

        // Given in the wrong order deliberately: the menu must list darktable first.
        w.found = {{"/a/gimp.desktop", "GIMP"}, {"/a/dt.desktop", "darktable"}};
        w.fakes.drain();
        QVERIFY(!w.s().findingEditorApps());

        // Opening the menu ticks the guide's step, whatever is chosen.
        QVERIFY(!w.s().didOpenShip());
        // Queued before the menu opens, so it is closed from the event loop and the test goes on
        // even if showMenu() waits for the menu to close.
        QTimer::singleShot(0, menu->shipEditMenu(), [menu] { menu->shipEditMenu()->close(); });
        menu->showMenu();
        QVERIFY(w.s().didOpenShip());

        // The submenu refills itself when it is about to show. Sending the signal by hand does
        // this without a popup on screen.
        emit menu->editorsMenu()->aboutToShow();
        texts.clear();
        for (QAction* a : menu->editorsMenu()->actions())
            texts << a->text();
        QCOMPARE(texts, (QStringList{"darktable", "GIMP", "", "Pilih Aplikasi Lain…"}));
        // Index 1 is GIMP after sorting, which the recorded path below confirms.
        menu->editorsMenu()->actions()[1]->trigger();
        QCOMPARE(int(w.opens.size()), 1);
        QCOMPARE(w.opens[0].first, QStringList{"/photos/p2.jpg"});
        QCOMPARE(w.opens[0].second, QStringLiteral("/a/gimp.desktop"));

        // "Pilih Aplikasi Lain…": the chooser, then the new entry in the list.
        int asked = 0;
        // Replaces the file dialog, which would wait for a person. Returning nothing stands for a
        // cancelled choice.
        menu->setEntryChooser([&](QWidget*) {
            ++asked;
            return std::optional<QString>();
        });
        menu->editorsMenu()->actions().last()->trigger();
        QCOMPARE(asked, 1);

        // The ship item opens the sheet over the workspace with the picked photo.
        menu->shipEditMenu()->actions().first()->trigger();
        QVERIFY(w.s().showShipPreEdit());
        QTRY_VERIFY(w.sheet() && w.sheet()->isVisible());
        // Blocks only the workspace below the sheet, not other windows of the application.
        QCOMPARE(w.sheet()->windowModality(), Qt::WindowModal);
        QVERIFY(w.sheet()->minimumWidth() >= 860 && w.sheet()->minimumHeight() >= 620);
        QCOMPARE(ids(w.sheet()->model().initialGroups()), QStringList{"p2"});
        // The sheet starts with the picked photo but knows all three, so more can be added in it.
        QCOMPARE(int(w.sheet()->model().allGroups().size()), 3);
        // Its cancel (Esc) closes it.
        w.sheet()->reject();
        QVERIFY(!w.s().showShipPreEdit());
        // The state changes at once, while the sheet itself may go a little later, hence the
        // waiting check.
        QTRY_VERIFY(!w.sheet());

        // The rail's Export runs the same action.
        auto* rail = w.view->findChild<ToolRailView*>();
        QVERIFY(rail);
        // The rail's buttons are found by their rectangles and not as child widgets, so the click
        // goes to the rail at the middle of the Export area.
        QTest::mouseClick(rail, Qt::LeftButton, {}, rail->buttonRect(ToolRailView::Button::exportShip).center());
        QVERIFY(w.s().showShipPreEdit());
        QTRY_VERIFY(w.sheet() && w.sheet()->isVisible());
        // Export is an action and not a panel that stays open, so its button must not look
        // switched on even while the sheet is up.
        QVERIFY(!rail->isActive(ToolRailView::Button::exportShip));
        // Confirming with an application opens the kept files and closes the sheet.
        w.sheet()->model().setCandidateApps({{"/a/dt.desktop", "darktable"}});
        // Names the application that confirm() will use. It has to be one of the candidates set
        // just above.
        w.sheet()->model().setLastUsedAppPath("/a/dt.desktop");
        w.sheet()->model().confirm();
        QVERIFY(!w.s().showShipPreEdit());
        // One launch from the editors submenu and one from this confirmation. The cancelled
        // chooser added none.
        QCOMPARE(int(w.opens.size()), 2);
        QCOMPARE(w.opens[1].second, QStringLiteral("/a/dt.desktop"));
        QCOMPARE(w.opens[1].first, QStringList{"/photos/p2.jpg"});
    }

    void guideStepsTicksAndDismissal() {
        const auto& steps = QuickGuide::steps();
        QStringList table;
        for (const auto& row : steps)
            table << row.text + " " + row.keys.join(',');
        // The table puts each row's text before its keys, joined by commas. This pins down both
        // the wording and the order of the five steps, on which the ticks below depend.
        QCOMPARE(table, (QStringList{"Ganti foto dengan ←,→", "Ganti scene dengan ↑,↓", "Label warna 1…7",
                                     "Perbesar foto Space", "Buka di aplikasi edit Ctrl,E"}));

        // Starts without a stored dismissal, whatever ran before, so that the first window shows
        // the card.
        Settings::remove(QString::fromLatin1(CullingWorkspaceState::onboardingDismissedKey));
        {
            Workspace w(shoot(4));
            QVERIFY(QTest::qWaitForWindowExposed(w.view.get()));
            QuickGuideCard* card = w.card();
            QVERIFY(card);
            QVERIFY(w.view->guideCard()->isVisible());
            QCOMPARE(card->progressLine(), QStringLiteral("0 dari 5 langkah selesai"));
            QCOMPARE(card->width(), 260);
            // 62 below the top, 16 from the trailing edge.
            QCOMPARE(w.view->guideCard()->geometry().top(), 62);
            // QRect::right() is the last column inside the rectangle, hence the extra 1: in a
            // window 1500 wide the card ends at column 1483, leaving 16 free.
            QCOMPARE(w.view->guideCard()->geometry().right(), w.view->width() - 16 - 1);

            // Moving to the next photo ticks the first step, and the colour label set by the 3 key
            // ticks the third. Steps may be done in any order.
            w.view->model().handleKey(Qt::Key_Right, {}, QString());
            w.view->model().handleKey(Qt::Key_3, {}, "3");
            QCOMPARE(card->progressLine(), QStringLiteral("2 dari 5 langkah selesai"));
            QCOMPARE(card->progressValue(), 2);
            // One flag for each step in the order of the table. The count of 2 alone would not
            // show which ones were ticked.
            QCOMPARE(card->rowsDone(), (std::array<bool, 5>{true, false, true, false, false}));
            w.view->model().handleKey(Qt::Key_Down, {}, QString());
            w.view->model().handleKey(Qt::Key_Space, {}, " ");
            // Down and Space bring it to four of five, and the card must still be there until the
            // last one.
            QVERIFY(w.s().showOnboarding());
            // The fifth step closes the card and stores the dismissal.
            w.view->model().handleKey(Qt::Key_E, Qt::ControlModifier, "e");
            QVERIFY(!w.s().showOnboarding());
            QVERIFY(!w.view->guideCard()->isVisible());
            // Stored as a real boolean, which matters because a value of another type is not
            // accepted further down.
            QCOMPARE(Settings::boolValue(QString::fromLatin1(CullingWorkspaceState::onboardingDismissedKey)),
                     std::optional<bool>(true));
        }
        {
            Workspace again(shoot(2));
            // A new window reads the stored dismissal on its own, so the card is hidden from the
            // start.
            QVERIFY(!again.s().showOnboarding());
            QVERIFY(!again.view->guideCard()->isVisible());
        }
        // A setting of the wrong type reads false: the card shows.
        Settings::setValue(QString::fromLatin1(CullingWorkspaceState::onboardingDismissedKey), QStringLiteral("yes"));
        {
            Workspace odd(shoot(2));
            QVERIFY(odd.s().showOnboarding());
            // Closing by hand after some steps stores the dismissal too.
            odd.view->model().handleKey(Qt::Key_Right, {}, QString());
            // Only one of five steps is done here, so it is the button that closes the card and
            // not a completed list.
            odd.card()->closeButton()->click();
            QVERIFY(!odd.s().showOnboarding());
        }
        // Closing has replaced the odd text value with a proper true.
        QCOMPARE(Settings::boolValue(QString::fromLatin1(CullingWorkspaceState::onboardingDismissedKey)),
                 std::optional<bool>(true));
        // Removed again, both for the last check below and so that nothing is left for other
        // slots.
        Settings::remove(QString::fromLatin1(CullingWorkspaceState::onboardingDismissedKey));
        {
            // Progress is not kept: a new workspace starts at 0 of 5.
            Workspace fresh(shoot(2));
            QCOMPARE(fresh.card()->progressLine(), QStringLiteral("0 dari 5 langkah selesai"));
        }
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so its generated moc
// code has to be included here, after the definition.
QTEST_MAIN(HandOffPartsQTest)
#include "HandOffPartsQTest.moc"
