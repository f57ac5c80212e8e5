// Whatever changes the photo standing at the current place of the list, the
// cover shows that photo (image, name, position, decision pill) and a label
// key decides for it, not for the photo that was on screen before. With
// VELMORINE_SHOTS set to a folder it leaves a screenshot of each case there.
#include "workspace/WorkspaceWindowFixture.h"
#include "workspace/viewer/DecisionBarText.h"
#include "workspace/viewer/DecisionBarView.h"
#include "workspace/focus/FocusAnalysisRun.h"
#include "workspace/focus/FocusFilterActions.h"
#include "workspace/people/WorkspacePeople.h"
#include "workspace/viewer/WorkspaceViewerGeometry.h"

#include <QLabel>
#include <QtTest>

namespace {

using Control = std::function<void(CullingWorkspaceView&)>;

// The verdict follows from the sharpness: 0.22 gives blur and 0.78 gives sharp, with 0.5 itself
// counting as sharp.
BlurPhotoResult result(const QString& id, double sharpness) {
    BlurPhotoResult r;
    r.id = id;
    r.sharpness = sharpness;
    r.verdict = sharpness < 0.5 ? BlurVerdict::blur : BlurVerdict::sharp;
    return r;
}

// u0 has no score, p3 scores 3, p1 and p2 score 8 (p1 picked, purple label),
// r4 is a RAW file alone scoring 3.
PhotoGroupList shoot() {
    // The order matters to the rows below, which reach photos by index: items()[2] is p1 and
    // items()[3] is p2.
    return {testGroup("u0"), testGroup("p3"), testGroup("p1", {}, 5, CullingFlag::pick), testGroup("p2"),
            testGroup("r4", {"r4.nef"})};
}

// u0 has no entry at all, which is how a photo without a score is told apart from one with a low
// score.
CullingWorkspaceState::ResultMap scores() {
    CullingWorkspaceState::ResultMap map;
    for (const auto& r : {result("p3", 0.22), result("p1", 0.78), result("p2", 0.80), result("r4", 0.23)})
        map.insert(r.id, r);
    return map;
}

} // namespace

// Lets Qt Test keep a Control in its data table, which stores values as QVariant.
Q_DECLARE_METATYPE(Control)

class ShownPhotoQTest : public QObject {
    Q_OBJECT
    WorkspaceTestConfig config_;

private slots:
    // Qt Test calls this first and then runs the test of the same name once for each row. In a
    // row, setUp brings one photo to the screen and control has to put a different one in its
    // place.
    void theShownPhotoFollowsTheListAndTakesTheKeys_data() {
        QTest::addColumn<Control>("setUp");
        QTest::addColumn<Control>("control");

        // Unscored photos are left out, so the focus filter starts at p3 and not at u0.
        const Control scored = [](CullingWorkspaceView& v) {
            v.state().setIncludeUnscoredFocus(false);
            v.state().setFocusResults(scores());
            v.state().setFilter(WorkspaceFilter::focus);
        };
        // Holds its own copy of scored, because the rows run after this function has returned.
        const Control scoreEight = [scored](CullingWorkspaceView& v) {
            scored(v);
            FocusFilterActions::chooseScore(v.state(), 8);
        };
        // Changes nothing, so such a row starts from the full list with u0 on screen.
        const Control none = [](CullingWorkspaceView&) {};

        // From p3 (first scored) to p1, the first scoring 8.
        QTest::newRow("a score row") << scored << Control([](CullingWorkspaceView& v) {
            FocusFilterActions::chooseScore(v.state(), 8);
        });
        // From p1 to u0, the unscored photo before it.
        QTest::newRow("Sertakan foto tanpa skor") << scoreEight << Control([](CullingWorkspaceView& v) {
            v.state().setIncludeUnscoredFocus(true);
        });
        // From p1 back to p3.
        QTest::newRow("CLEAR") << scoreEight << Control([](CullingWorkspaceView& v) {
            FocusFilterActions::clearScore(v.state());
        });
        // The chosen score stays 8 and only the comparison changes: below 8 leaves p3 and r4, so
        // p1 gives way to p3.
        QTest::newRow("a comparison below") << scoreEight << Control([](CullingWorkspaceView& v) {
            FocusFilterActions::chooseMode(v.state(), FocusFilterMode::below);
        });
        // p1 is the only picked photo, so it takes the place of u0.
        QTest::newRow("the filter menu") << none << Control([](CullingWorkspaceView& v) {
            v.state().setFilter(WorkspaceFilter::picked);
        });
        // r4 is the only RAW file in the list.
        QTest::newRow("a file-type tab") << none << Control([](CullingWorkspaceView& v) {
            v.state().setMediaFilter(PhotoFileTypeFilter::raw);
        });
        QTest::newRow("a label chip") << none << Control([](CullingWorkspaceView& v) {
            // Only p1 has label 5, so it is the one photo left and stands at index 0.
            v.state().setActiveLabelFilters({5});
            v.state().setFilter(WorkspaceFilter::all);
            v.state().setCurrentIndex(0);
        });
        // A new run scores p1 low: p2 now stands first among the eights.
        QTest::newRow("a batch completion") << scoreEight << Control([](CullingWorkspaceView& v) {
            // Hands over a full set of results in which only p1 differs, down from 0.78 to 0.1.
            std::vector<BlurPhotoResult> results;
            for (const auto& r : scores())
                results.push_back(r.id == "p1" ? result("p1", 0.1) : r);
            FocusAnalysisRun::applyCompletion(v.model(), results, false, 5);
        });
        QTest::newRow("a person chosen") << Control([](CullingWorkspaceView& v) {
            // The two people share no photo, so going from the first to the second must replace p3
            // with p2.
            VelmorinePersonCluster a, b;
            a.memberIDs = {"p3", "p1"};
            b.memberIDs = {"p2"};
            v.state().setPeopleClusters({a, b});
            WorkspacePeople::selectPerson(v.model(), a.id);
        }) << Control([](CullingWorkspaceView& v) { WorkspacePeople::selectPerson(v.model(), v.state().peopleClusters()[1].id); });
        // The browser window unpicks p1 under the picked filter: p2 moves up.
        QTest::newRow("a flag changed outside") << Control([](CullingWorkspaceView& v) {
            // Picks p2 as well, so the filter shows p1 and then p2. The control then changes the
            // flag on the group itself, without going through the model.
            v.state().items()[3]->setFlag(CullingFlag::pick);
            v.state().setFilter(WorkspaceFilter::picked);
        }) << Control([](CullingWorkspaceView& v) { v.state().items()[2]->setFlag(CullingFlag::none); });
        QTest::newRow("the browser's list drops the photo") << none << Control([](CullingWorkspaceView& v) {
            // Works on a copy of the list and drops u0, its first photo, so p3 moves up to index
            // 0.
            PhotoGroupList rest = v.state().items();
            rest.erase(rest.begin());
            v.model().setItems(rest);
        });
    }

    // Sets up the row, notes the photo on screen, applies the control, and then compares the
    // window with whatever the model now calls current. No row names its expected photo; the
    // checks take it from the model.
    void theShownPhotoFollowsTheListAndTakesTheKeys() {
        QFETCH(Control, setUp);
        QFETCH(Control, control);
        WorkspaceWindowFixture fixture;
        WorkspaceFakes& fakes = fixture.fakes;
        const PhotoGroupList items = shoot();
        fixture.cachePreviews(items);

        // Declared after the fixture, so the view is gone before the fakes it uses.
        CullingWorkspaceView view(fakes.inputs(items), fakes.services(), nullptr);
        showAtCoverSize(view);
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        setUp(view);
        // The starting photo has to be settled before it is noted, or a late arrival could pass
        // for the effect of the control.
        fixture.arrive();
        const PhotoGroupPtr before = view.model().currentGroup();
        QVERIFY(before);

        control(view);
        fixture.arrive();

        const PhotoGroupPtr current = view.model().currentGroup();
        QVERIFY(current);
        // Guards the row itself: if the photo stayed the same, the checks below would pass without
        // testing anything.
        QVERIFY2(current->id() != before->id(), "the row must change the photo at the current place");
        fixture.verifyShows(view, current);
        // A failed check inside verifyShows() returns only from that helper, so the test has to
        // stop here by itself.
        if (QTest::currentTestFailed())
            return;
        // Counts the photos on show under the filter, not the whole shoot.
        const QString position = WorkspaceViewerGeometry::positionText(view.state().currentIndex(),
                                                                        int(view.model().displayItems().size()));
        QVERIFY(positionShown(view.viewer(), position));
        auto* bar = view.findChild<DecisionBarView*>();
        QVERIFY(bar);
        // A photo with a result must have its own value in the pill. One without, such as u0 in
        // the row that adds unscored photos, must have the result row hidden instead of the last
        // photo's value.
        const auto it = view.state().focusResults().constFind(current->id());
        if (it != view.state().focusResults().constEnd())
            QCOMPARE(bar->pillValue()->text(), DecisionBarText::focusValue(it->sharpness));
        else
            QVERIFY(!bar->resultRow()->isVisibleTo(bar));
        QCOMPARE(view.state().exif().has_value(), true);

        saveShot(view, QStringLiteral("workspace-shown-after-"));

        // Empties the selection first, so the label key is tested on the current photo alone.
        view.state().setSelectedIDs({});
        fixture.verifyLabelKeyDecidesFor(view, current->id());
    }
};

QTEST_MAIN(ShownPhotoQTest)
#include "ShownPhotoQTest.moc"
