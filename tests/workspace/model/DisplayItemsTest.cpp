/*
 * Checks which photos a CullingWorkspaceModel puts on show for a given state, and how photos split
 * into scenes. Most tests build a Shoot, six groups a to e and v behind fake services, change its
 * state through s(), and compare the ids from shown() with the expected list. The list is read
 * straight after each change with no refresh call, so it has to follow state setters as well as
 * flags set directly on a group. Decisions come back through the fakes, which record them as id
 * and flag. The scene test needs no model: it calls the static sceneAssignment on groups with
 * capture times.
 */
#include "workspace/WorkspaceFakes.h"

#include <gtest/gtest.h>

namespace {

// Fills in only the id, verdict and sharpness; the close-up test relies on focusRegions starting
// empty.
BlurPhotoResult result(const QString& id, BlurVerdict verdict, double sharpness) {
    BlurPhotoResult r;
    r.id = id;
    r.verdict = verdict;
    r.sharpness = sharpness;
    return r;
}

struct Shoot {
    // Declared before the model so that it is destroyed after it: the model is built from these
    // inputs and services, and its decisions are recorded here.
    WorkspaceFakes fakes;
    std::unique_ptr<CullingWorkspaceModel> model;

    // a: picked red; b: rejected orange; c: undecided blue RAW+JPEG; d: picked blue; e: RAW only; v: video
    Shoot() {
        // Groups made without file names (a, b, d) count as JPEG photos: the jpeg tab below keeps
        // them and the raw tab drops them.
        PhotoGroupList items{testGroup("a", {}, 1, CullingFlag::pick), testGroup("b", {}, 2, CullingFlag::reject),
                             testGroup("c", {"c.nef", "c.jpg"}, 5), testGroup("d", {}, 5, CullingFlag::pick),
                             testGroup("e", {"e.nef"}), testGroup("v", {"v.mov"})};
        model = std::make_unique<CullingWorkspaceModel>(fakes.inputs(items), fakes.services());
    }
    CullingWorkspaceState& s() { return model->state(); }
    QStringList shown() { return ids(model->displayItems()); }
};

} // namespace

// A photo must pass the filter, the labels and the tab at once, while the labels within a set are
// alternatives and an empty set sets no limit. Picked alone gives a and d; with labels 2 and 5
// only d is left, since a has label 1. c holds a RAW and a JPEG file, so it shows under both tabs.
TEST(DisplayItemsTest, FilterLabelsFlagsAndTabTogether) {
    struct Case {
        WorkspaceFilter filter;
        QSet<int> labels;
        PhotoFileTypeFilter tab;
        QStringList expected;
    } cases[] = {
        {WorkspaceFilter::all, {}, PhotoFileTypeFilter::all, {"a", "b", "c", "d", "e", "v"}},
        {WorkspaceFilter::picked, {}, PhotoFileTypeFilter::all, {"a", "d"}},
        {WorkspaceFilter::rejected, {}, PhotoFileTypeFilter::all, {"b"}},
        {WorkspaceFilter::picked, {2, 5}, PhotoFileTypeFilter::all, {"d"}},
        {WorkspaceFilter::all, {2, 5}, PhotoFileTypeFilter::all, {"b", "c", "d"}},
        {WorkspaceFilter::all, {}, PhotoFileTypeFilter::jpeg, {"a", "b", "c", "d"}},
        {WorkspaceFilter::all, {}, PhotoFileTypeFilter::raw, {"c", "e"}},
        {WorkspaceFilter::all, {}, PhotoFileTypeFilter::video, {"v"}},
        {WorkspaceFilter::all, {5}, PhotoFileTypeFilter::raw, {"c"}},
        {WorkspaceFilter::rejected, {}, PhotoFileTypeFilter::raw, {}},
        // Before any grouping the people filter keeps everything.
        {WorkspaceFilter::people, {}, PhotoFileTypeFilter::all, {"a", "b", "c", "d", "e", "v"}},
        // Review drops every photo without a result.
        {WorkspaceFilter::review, {}, PhotoFileTypeFilter::all, {}},
    };
    for (const Case& c : cases) {
        // A new Shoot for each row keeps the tab, filter and labels of one row from leaking into
        // the next.
        Shoot shoot;
        shoot.s().setMediaFilter(c.tab);
        shoot.s().setFilter(c.filter);
        shoot.s().setActiveLabelFilters(c.labels);
        EXPECT_EQ(shoot.shown(), c.expected) << WorkspaceFilters::rawValue(c.filter).toStdString() << " tab "
                                              << PhotoFileTypeFilters::rawValue(c.tab).toStdString();
    }
}

TEST(DisplayItemsTest, TabCopiesHoldOnlyTheKeptFilesAndDecisionsReachTheSource) {
    Shoot shoot;
    shoot.s().setMediaFilter(PhotoFileTypeFilter::jpeg);
    const PhotoGroupList& shown = shoot.model->displayItems();
    ASSERT_EQ(shown.size(), 4u);
    // The jpeg tab lists a, b, c, d, so index 2 is c, the one whose RAW file has to be left out.
    // That makes it a separate group object with the same id and label.
    const PhotoGroupPtr copy = shown[2];
    const PhotoGroupPtr source = shoot.s().sourceByID().value("c");
    ASSERT_TRUE(source);
    EXPECT_NE(copy.get(), source.get());
    EXPECT_EQ(copy->urls(), QStringList{"/photos/c.jpg"});
    EXPECT_EQ(copy->labelNumber(), 5);
    // Whole groups are taken as they are.
    EXPECT_EQ(shown[0].get(), shoot.s().sourceByID().value("a").get());

    // The decision is made on the copy but reported under the id c and written to both objects. If
    // only the copy took the flag, it would be lost as soon as the tab changes and the copies are
    // dropped.
    shoot.model->setViewFlag(copy, CullingFlag::reject);
    ASSERT_EQ(shoot.fakes.flags.size(), 1u);
    EXPECT_EQ(shoot.fakes.flags[0].first, "c");
    EXPECT_EQ(source->flag(), CullingFlag::reject);
    EXPECT_EQ(copy->flag(), CullingFlag::reject);

    // Under "all" the copies are gone and items is the source.
    shoot.s().setMediaFilter(PhotoFileTypeFilter::all);
    EXPECT_TRUE(shoot.s().mediaItems().empty());
    EXPECT_EQ(shoot.model->displayItems()[2].get(), source.get());
}

// The score limits a, b and c only; d, e and v have no result, and includeUnscored alone decides
// about them. Without a score every scored photo passes. Below is strict: with 6 it keeps b, which
// scores 1, but not a, which scores exactly 6.
TEST(DisplayItemsTest, FocusFilterScoresAndUnscoredPhotos) {
    // Sharpness 0.5 scores 6; 0 scores 1; 1.0 scores 10.
    struct Case {
        std::optional<int> score;
        FocusFilterMode mode;
        bool includeUnscored;
        QStringList expected;
    } cases[] = {
        {std::nullopt, FocusFilterMode::exact, true, {"a", "b", "c", "d", "e", "v"}},
        {std::nullopt, FocusFilterMode::exact, false, {"a", "b", "c"}},
        {5, FocusFilterMode::above, true, {"a", "c", "d", "e", "v"}},
        {5, FocusFilterMode::above, false, {"a", "c"}},
        {6, FocusFilterMode::exact, false, {"a"}},
        {6, FocusFilterMode::below, false, {"b"}},
        {10, FocusFilterMode::exact, false, {"c"}},
    };
    for (const Case& c : cases) {
        Shoot shoot;
        CullingWorkspaceState::ResultMap results;
        results.insert("a", result("a", BlurVerdict::review, 0.5));
        results.insert("b", result("b", BlurVerdict::blur, 0.0));
        results.insert("c", result("c", BlurVerdict::sharp, 1.0));
        shoot.s().setFocusResults(results);
        shoot.s().setFocusFilterScore(c.score);
        shoot.s().setFocusFilterMode(c.mode);
        shoot.s().setIncludeUnscoredFocus(c.includeUnscored);
        shoot.s().setFilter(WorkspaceFilter::focus);
        // A row without a score prints -1, because reading an empty optional would be undefined.
        EXPECT_EQ(shoot.shown(), c.expected) << (c.score ? *c.score : -1);
    }
}

TEST(DisplayItemsTest, ReviewAndPeopleFilters) {
    Shoot shoot;
    CullingWorkspaceState::ResultMap results;
    results.insert("a", result("a", BlurVerdict::sharp, 0.9));
    results.insert("b", result("b", BlurVerdict::review, 0.5));
    results.insert("c", result("c", BlurVerdict::blur, 0.1));
    shoot.s().setFocusResults(results);
    // Review keeps the verdicts review and blur. a drops out as sharp, and d, e and v because they
    // have no result.
    shoot.s().setFilter(WorkspaceFilter::review);
    EXPECT_EQ(shoot.shown(), (QStringList{"b", "c"}));

    VelmorinePersonCluster one, two;
    // The members are given as d, a on purpose: the list below still comes out as a, d, in the
    // order of the shoot and not of the cluster.
    one.memberIDs = {"d", "a"};
    two.memberIDs = {"e"};
    shoot.s().setPeopleClusters({one, two});
    shoot.s().setFilter(WorkspaceFilter::people);
    EXPECT_EQ(shoot.shown(), (QStringList{"a", "d", "e"}));
    shoot.s().setSelectedPersonID(two.id);
    EXPECT_EQ(shoot.shown(), (QStringList{"e"}));
    // A chosen cluster that a new grouping no longer has: members of all clusters.
    VelmorinePersonCluster three;
    three.memberIDs = {"b"};
    // This works only because each new cluster gets its own id. If three had the id of two, the
    // selection would still match and only b would show.
    shoot.s().setPeopleClusters({one, three});
    EXPECT_EQ(shoot.shown(), (QStringList{"a", "b", "d"}));
}

TEST(DisplayItemsTest, CurrentGroupOutsideTheListIsNoneAndDecisionsRefreshTheList) {
    Shoot shoot;
    // Six photos have the indexes 0 to 5, so 6 is the first one past the end. The setter takes
    // such values and currentGroup answers with null.
    for (int index : {-1, 6, 100}) {
        shoot.s().setCurrentIndex(index);
        EXPECT_EQ(shoot.model->currentGroup(), nullptr) << index;
    }
    shoot.s().setCurrentIndex(1);
    EXPECT_EQ(shoot.model->currentGroup()->id(), "b");

    shoot.s().setFilter(WorkspaceFilter::picked);
    EXPECT_EQ(shoot.shown(), (QStringList{"a", "d"}));
    // A flag published by the browser window (not through the workspace) updates the list as well.
    shoot.s().items()[4]->setFlag(CullingFlag::pick);
    EXPECT_EQ(shoot.shown(), (QStringList{"a", "d", "e"}));

    WorkspaceFakes fakes;
    // On an empty list even the starting index is out of range, so there is no current group.
    CullingWorkspaceModel empty(fakes.inputs({}), fakes.services());
    EXPECT_TRUE(empty.displayItems().empty());
    EXPECT_EQ(empty.currentGroup(), nullptr);
}

// The current photo is a, at index 0. A focus result by itself is not enough for a close-up; one
// focus region in it is.
TEST(DisplayItemsTest, HasSubjectCloseUpNeedsFacesOrRegions) {
    Shoot shoot;
    EXPECT_FALSE(shoot.model->hasSubjectCloseUp());
    BlurPhotoResult r = result("a", BlurVerdict::sharp, 0.9);
    CullingWorkspaceState::ResultMap results;
    results.insert("a", r);
    shoot.s().setFocusResults(results);
    EXPECT_FALSE(shoot.model->hasSubjectCloseUp());
    r.focusRegions.push_back(QRectF(0.1, 0.1, 0.2, 0.2));
    results.insert("a", r);
    shoot.s().setFocusResults(results);
    EXPECT_TRUE(shoot.model->hasSubjectCloseUp());
}

// The gap is measured from the photo just before, not from the start of the scene. In 0, 30, 75,
// 121 the steps are 30, 45 and 46: exactly 45 stays in the scene, 46 starts scene 1 at index 3.
// sceneStarts holds the index of the first photo of each scene.
TEST(SceneAssignmentTest, GapsOfMoreThan45SecondsAndUndatedPhotosStartScenes) {
    auto scenes = [](std::vector<std::optional<double>> times) {
        PhotoGroupList groups;
        for (size_t i = 0; i < times.size(); ++i)
            groups.push_back(testGroup(QString::number(i), {}, 0, CullingFlag::none, times[i]));
        return CullingWorkspaceModel::sceneAssignment(groups);
    };
    SceneAssignment a = scenes({0, 30, 75, 121});
    EXPECT_EQ(a.indexToScene, (std::vector<int>{0, 0, 0, 1}));
    EXPECT_EQ(a.sceneStarts, (std::vector<int>{0, 3}));
    // No gap can be measured to or from an undated photo, so it splits on both sides: the photos
    // at 0 and 1 are a second apart and still land in scenes 0 and 2.
    SceneAssignment b = scenes({0, std::nullopt, 1});
    EXPECT_EQ(b.indexToScene, (std::vector<int>{0, 1, 2}));
    // Out of capture order but close: one scene.
    SceneAssignment c = scenes({100, 60, 90});
    EXPECT_EQ(c.indexToScene, (std::vector<int>{0, 0, 0}));
    SceneAssignment d = scenes({});
    EXPECT_TRUE(d.indexToScene.empty());
    EXPECT_TRUE(d.sceneStarts.empty());
}
