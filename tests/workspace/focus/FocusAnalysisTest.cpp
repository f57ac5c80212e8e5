// The batch focus run through the workspace and the focus panel's controls:
// which photos a run takes, its guards, progress and completion (as a table
// of where it leaves the filter and the position), runs that outlive their
// workspace, and what each control of the panel and the focus button sets.
#include "workspace/WorkspaceFakes.h"

#include "analysis/Sensitivity.h"
#include "workspace/focus/FocusAnalysisRun.h"
#include "workspace/focus/FocusFilterActions.h"

#include <gtest/gtest.h>

namespace {

// Exercises the batch run and the panel's actions on a CullingWorkspaceModel without widgets.
// FakeEngine stands in for detectBlur and keeps the groups and callbacks of each call, so a test
// decides when progress and completion arrive. Completion takes effect as soon as it is called,
// while progress waits for fakes.drain(), and several checks rest on that difference. The
// installed lambda holds the engine's address, so the engine must stay in place, and tests install
// it before they build the model.
struct FakeEngine {
    struct Run {
        PhotoGroupList groups;
        std::function<void(int, int)> progress;
        std::function<void(std::vector<BlurPhotoResult>)> completion;
    };
    std::vector<Run> runs;

    void install(CullingWorkspaceServices& s) {
        s.detectBlur = [this](const PhotoGroupList& groups, std::function<void(int, int)> progress,
                              std::function<void(std::vector<BlurPhotoResult>)> completion) {
            runs.push_back({groups, std::move(progress), std::move(completion)});
        };
    }
};

// The verdict is derived from the sharpness by the real service at normal sensitivity, so the two
// cannot contradict each other in a test.
BlurPhotoResult resultFor(const PhotoGroupPtr& g, double sharpness) {
    BlurPhotoResult r;
    r.id = g->id();
    r.group = g;
    r.sharpness = sharpness;
    r.verdict = SmartCullingService::verdict(sharpness, SmartCullingService::normalSensitivity);
    r.focusKind = BlurFocusKind::multiRegion;
    r.targetCount = 1;
    return r;
}

PhotoGroupList tenPhotos() {
    PhotoGroupList out;
    for (int i = 0; i < 10; ++i)
        out.push_back(testGroup(QStringLiteral("p%1").arg(i)));
    return out;
}

} // namespace

TEST(FocusAnalysisRunTest, TakesEveryPhotoOfItemsOnceAndNoVideos) {
    WorkspaceFakes fakes;
    FakeEngine engine;
    auto services = fakes.services();
    engine.install(services);
    // Only "a" is picked, so a run limited to the filter would lose "c". "c" holds two files but
    // is one group and counts once, and the upper-case extension of "b" must still be known as a
    // video.
    const PhotoGroupList items = {testGroup("a", {"a.jpg"}, 0, CullingFlag::pick), testGroup("b", {"b.MOV"}),
                                  testGroup("c", {"c.nef", "c.jpg"})};
    CullingWorkspaceModel model(fakes.inputs(items), services);
    model.state().setFilter(WorkspaceFilter::picked); // the run ignores what is on show

    EXPECT_TRUE(FocusAnalysisRun::runAutoAnalysis(model, true));
    // Stops the test here if no run began, as runs[0] is read next.
    ASSERT_EQ(engine.runs.size(), 1u);
    EXPECT_EQ(ids(engine.runs[0].groups), QStringList({"a", "c"}));
    EXPECT_TRUE(model.state().isAnalyzing());
    EXPECT_EQ(model.state().analysisProgress(), 0);
    EXPECT_EQ(model.state().analysisTotal(), 2);
    // Pressed again during the run: nothing starts, keys stay off.
    EXPECT_FALSE(FocusAnalysisRun::runAutoAnalysis(model, false));
    EXPECT_EQ(engine.runs.size(), 1u);
    EXPECT_FALSE(model.handleKey(Qt::Key_Right, Qt::NoModifier, QStringLiteral("")));

    // Progress reaches the counters one main-queue turn later.
    engine.runs[0].progress(1, 2);
    // Still 0, because the report is only queued until drain().
    EXPECT_EQ(model.state().analysisProgress(), 0);
    fakes.drain();
    EXPECT_EQ(model.state().analysisProgress(), 1);

    WorkspaceFakes videoFakes;
    FakeEngine videoEngine;
    auto videoServices = videoFakes.services();
    videoEngine.install(videoServices);
    CullingWorkspaceModel videos(videoFakes.inputs({testGroup("v", {"v.mp4"}), testGroup("w", {"w.m4v"})}),
                                 videoServices);
    // With nothing to measure the run is refused before the analyzing flag is set. Otherwise the
    // keys would stay off for good, since no completion would ever come.
    EXPECT_FALSE(FocusAnalysisRun::runAutoAnalysis(videos, true));
    EXPECT_TRUE(videoEngine.runs.empty());
    EXPECT_FALSE(videos.state().isAnalyzing());
    EXPECT_EQ(videos.state().analysisTotal(), 0);
}

TEST(FocusAnalysisRunTest, CompletionSetsFilterAndPosition) {
    // The inputs are the entry point, the chosen score, whether unscored photos show and the
    // starting position. The last two fields are the filter and position expected after
    // completion.
    struct Case {
        const char* name;
        bool fromBar;
        std::optional<int> score;
        bool includeUnscored;
        int startIndex;
        WorkspaceFilter filter;
        // With score 10 and unscored photos included, 3 sharp and 2 unmeasured photos are on show,
        // so a start at 9 is clamped to 4. Without the unscored ones 3 remain and a start at 1
        // holds. With no score, 9 is still a valid index among the ten items.
        int index;
    } cases[] = {
        {"from the bar: review filter, first photo", true, std::nullopt, true, 6, WorkspaceFilter::review, 0},
        {"focus button, no score: clamped against items only", false, std::nullopt, false, 9,
         WorkspaceFilter::focus, 9},
        {"focus button, score chosen: clamped against the photos on show", false, 10, true, 9,
         WorkspaceFilter::focus, 4},
        {"score chosen, nothing on show: 0", false, 3, false, 9, WorkspaceFilter::focus, 0},
        {"within the list: unchanged", false, 10, false, 1, WorkspaceFilter::focus, 1},
    };
    for (const Case& c : cases) {
        WorkspaceFakes fakes;
        FakeEngine engine;
        auto services = fakes.services();
        engine.install(services);
        const PhotoGroupList items = tenPhotos();
        CullingWorkspaceModel model(fakes.inputs(items), services);
        CullingWorkspaceState& s = model.state();
        if (!c.fromBar)
            s.setFilter(WorkspaceFilter::focus); // the focus button's first step
        s.setFocusFilterScore(c.score);
        s.setIncludeUnscoredFocus(c.includeUnscored);
        // Set after the filter and the score, so that neither setter can move the position
        // afterwards.
        s.setCurrentIndex(c.startIndex);
        ASSERT_TRUE(FocusAnalysisRun::runAutoAnalysis(model, c.fromBar)) << c.name;
        // Ten photos, two of which cannot be measured; three sharp ones score 10.
        std::vector<BlurPhotoResult> results;
        // p0 to p2 get 0.99 and p3 to p7 get 0.3. p8 and p9 get no result at all.
        for (int i = 0; i < 8; ++i)
            results.push_back(resultFor(items[size_t(i)], i < 3 ? 0.99 : 0.3));
        // The last reports still wait on the main queue when the run ends:
        // they must not overwrite the finished counters.
        for (int i = 1; i <= 10; ++i)
            engine.runs[0].progress(i, 10);
        // Runs before the ten queued reports, which drain() then delivers to a finished run.
        engine.runs[0].completion(results);
        fakes.drain();
        EXPECT_FALSE(s.isAnalyzing()) << c.name;
        // Counts the results delivered. A late report that got through would leave 10 here.
        EXPECT_EQ(s.analysisProgress(), 8) << c.name;
        EXPECT_EQ(s.analysisTotal(), 10) << c.name;
        EXPECT_EQ(s.focusResults().size(), 8) << c.name;
        EXPECT_EQ(s.filter(), c.filter) << c.name;
        EXPECT_EQ(s.currentIndex(), c.index) << c.name;
    }
}

TEST(FocusAnalysisRunTest, ResultsReplaceEarlierOnesAndTheCloseUpsFollow) {
    WorkspaceFakes fakes;
    FakeEngine engine;
    auto services = fakes.services();
    engine.install(services);
    const PhotoGroupList items = {testGroup("a"), testGroup("b"), testGroup("c")};
    QImage preview(40, 30, QImage::Format_RGB32);
    preview.fill(Qt::gray);
    fakes.loader.cache.insert(items[0]->primaryURL(), preview);
    CullingWorkspaceModel model(fakes.inputs(items), services);
    std::vector<QString> crops;
    // Replaces the crop step with a recorder, which also checks that the image is present and that
    // the result belongs to the group it came with.
    model.prepareCloseUpCrops = [&](const PhotoGroupPtr& g, const QImage& image, const BlurPhotoResult& r) {
        EXPECT_FALSE(image.isNull());
        EXPECT_EQ(r.id, g->id());
        crops.push_back(g->id());
    };
    model.appear();
    fakes.loader.answer(items[0]->primaryURL(), preview);
    // Crops need the image on screen. Without it the expectation about them further down would say
    // nothing about the run.
    ASSERT_TRUE(model.state().fullImage());
    auto earlier = model.state().focusResults();
    earlier.insert(QStringLiteral("c"), resultFor(items[2], 0.9)); // a single check's result
    model.state().setFocusResults(earlier);

    ASSERT_TRUE(FocusAnalysisRun::runAutoAnalysis(model, false));
    engine.runs[0].completion({resultFor(items[0], 0.7), resultFor(items[1], 0.2)});
    // The finished run's map takes the place of the old one instead of being merged into it, so
    // the result for "c" goes although the run brought none for it.
    EXPECT_EQ(model.state().focusResults().keys().size(), 2);
    EXPECT_FALSE(model.state().focusResults().contains(QStringLiteral("c")));
    // "b" got a result too, but only the photo on screen has its crops prepared.
    EXPECT_EQ(crops, std::vector<QString>({"a"}));
    // A later run may start again.
    EXPECT_TRUE(FocusAnalysisRun::runAutoAnalysis(model, true));
}

TEST(FocusAnalysisRunTest, ARunThatOutlivesItsWorkspaceIsDropped) {
    WorkspaceFakes fakes;
    FakeEngine engine;
    auto services = fakes.services();
    engine.install(services);
    auto model = std::make_unique<CullingWorkspaceModel>(fakes.inputs(tenPhotos()), services);
    // The lambda is stored in the model it points to and dies with it, so the raw pointer cannot
    // outlast its target.
    model->runAutoAnalysis = [m = model.get()](bool select) { FocusAnalysisRun::runAutoAnalysis(*m, select); };
    model->runAutoAnalysis(true);
    ASSERT_EQ(engine.runs.size(), 1u);
    // Queued while the model lives and delivered only after it is gone, whereas the two calls
    // after reset() start with no model at all.
    engine.runs[0].progress(1, 10);
    model.reset();
    engine.runs[0].progress(2, 10);
    engine.runs[0].completion({});
    fakes.drain(); // the posted progress finds no workspace
    // There is no state left to compare. The test passes when none of the late calls touches the
    // destroyed model.
    SUCCEED();
}

TEST(FocusFilterActionsTest, ButtonTitleAndCounts) {
    // Without a score the mode is left out of the title.
    EXPECT_EQ(FocusFilterActions::focusButtonTitle(std::nullopt, FocusFilterMode::above), QStringLiteral("Fokus"));
    EXPECT_EQ(FocusFilterActions::focusButtonTitle(7, FocusFilterMode::above), QStringLiteral("Fokus 7 ↑"));
    EXPECT_EQ(FocusFilterActions::focusButtonTitle(3, FocusFilterMode::below), QStringLiteral("Fokus 3 ↓"));
    EXPECT_EQ(FocusFilterActions::focusButtonTitle(10, FocusFilterMode::exact), QStringLiteral("Fokus 10 ="));

    const PhotoGroupList g = tenPhotos();
    CullingWorkspaceState::ResultMap results;
    // Covers the ends of the scale: 0.95 and 1.0 both score 10, 0.0 and the negative value both
    // score 1, and 0.5 scores 6.
    const double sharpness[] = {0.5, 0.95, -0.2, 0.0, 1.0};
    for (size_t i = 0; i < std::size(sharpness); ++i)
        results.insert(g[i]->id(), resultFor(g[i], sharpness[i]));
    const auto counts = FocusFilterActions::scoreCounts(results);
    // The counts are indexed by the score itself, not by score minus one.
    EXPECT_EQ(counts[6], 1);
    EXPECT_EQ(counts[10], 2);
    EXPECT_EQ(counts[1], 2);
    EXPECT_EQ(counts[5], 0);
}

TEST(FocusFilterActionsTest, PanelControls) {
    WorkspaceFakes fakes;
    FakeEngine engine;
    auto services = fakes.services();
    engine.install(services);
    const PhotoGroupList items = tenPhotos();
    CullingWorkspaceModel model(fakes.inputs(items), services);
    CullingWorkspaceState& s = model.state();

    // No score and no results: the comparisons wait.
    EXPECT_FALSE(FocusFilterActions::modesEnabled(s));
    // The focus button opens the panel and, with no results, runs without the review filter.
    FocusFilterActions::pressFocusButton(model);
    // The filter, the panel and the run all follow from the one press, with no drain needed.
    EXPECT_EQ(s.filter(), WorkspaceFilter::focus);
    EXPECT_TRUE(s.showFocusPanel());
    ASSERT_EQ(engine.runs.size(), 1u);
    engine.runs[0].completion({resultFor(items[0], 0.9), resultFor(items[1], 0.5)});
    // This run was started without the review selection, so completion leaves the filter alone.
    EXPECT_EQ(s.filter(), WorkspaceFilter::focus);
    EXPECT_TRUE(FocusFilterActions::modesEnabled(s));
    // Pressed again with results: the panel opens, nothing is recomputed.
    s.setShowFocusPanel(false);
    FocusFilterActions::pressFocusButton(model);
    EXPECT_TRUE(s.showFocusPanel());
    EXPECT_EQ(engine.runs.size(), 1u);

    // "↓ Di bawah" with no score chosen: score 5, below, from the first photo.
    s.setCurrentIndex(4);
    // Starts from position 4, so that the return to the first photo can be seen.
    FocusFilterActions::chooseMode(s, FocusFilterMode::below);
    EXPECT_EQ(s.focusFilterScore(), 5);
    EXPECT_EQ(s.focusFilterMode(), FocusFilterMode::below);
    EXPECT_EQ(s.currentIndex(), 0);
    // A row: its score, compared exactly.
    FocusFilterActions::chooseScore(s, 9);
    EXPECT_EQ(s.focusFilterScore(), 9);
    EXPECT_EQ(s.focusFilterMode(), FocusFilterMode::exact);
    // p0 with 0.9 scores 9 and matches. p1 with 0.5 scores 6 and is left out, while the eight
    // unmeasured photos pass because unscored ones are still included.
    EXPECT_EQ(ids(model.displayItems()), QStringList({"p0", "p2", "p3", "p4", "p5", "p6", "p7", "p8", "p9"}));
    s.setIncludeUnscoredFocus(false);
    EXPECT_EQ(ids(model.displayItems()), QStringList({"p0"}));
    // "CLEAR": no score, exact, still the focus filter.
    s.setFilter(WorkspaceFilter::all);
    // The filter was moved to all beforehand, so clearing must set focus actively and not just
    // leave it.
    FocusFilterActions::clearScore(s);
    EXPECT_EQ(s.focusFilterScore(), std::nullopt);
    EXPECT_EQ(s.focusFilterMode(), FocusFilterMode::exact);
    EXPECT_EQ(s.filter(), WorkspaceFilter::focus);
    // With the score gone, the existing results alone keep the modes enabled.
    EXPECT_TRUE(FocusFilterActions::modesEnabled(s));
}
