/*
 * Checks how steps, scene jumps and video seeks change the state of a CullingWorkspaceModel that
 * is never told to appear. Each move is read back from the current index and from the two marks
 * for a changed photo and a changed scene, which are set separately.
 */
#include "workspace/WorkspaceFakes.h"

#include <gtest/gtest.h>

namespace {

// Twelve photos in scenes starting at 0, 5 and 9.
PhotoGroupList threeScenes() {
    PhotoGroupList groups;
    for (int i = 0; i < 12; ++i) {
        // Neighbours in a scene are 1 apart, while scenes are 1001 apart: index 4 has time 4 and
        // index 5 has 1005, index 8 has 1008 and index 9 has 2009.
        const double t = i < 5 ? i : i < 9 ? 1000 + i : 2000 + i;
        groups.push_back(testGroup(QStringLiteral("p%1").arg(i), {}, 0, CullingFlag::none, t));
    }
    return groups;
}

} // namespace

TEST(NavigationTest, NextAndPreviousStopAtTheEndsAndStillMarkTheStep) {
    WorkspaceFakes fakes;
    CullingWorkspaceModel model(fakes.inputs({testGroup("a"), testGroup("b")}), fakes.services());
    model.movePrevious();
    EXPECT_EQ(model.state().currentIndex(), 0);
    EXPECT_TRUE(model.state().didChangePhoto());
    // The first step reaches the last photo and the second has nowhere to go.
    model.moveNext();
    model.moveNext();
    EXPECT_EQ(model.state().currentIndex(), 1);

    // In an empty list no move sets a mark, unlike a step against the end of a filled one.
    WorkspaceFakes none;
    CullingWorkspaceModel empty(none.inputs({}), none.services());
    empty.moveNext();
    empty.movePrevious();
    empty.moveToNextScene();
    empty.moveToPreviousScene();
    EXPECT_FALSE(empty.state().didChangePhoto());
    EXPECT_FALSE(empty.state().didChangeScene());
    EXPECT_EQ(empty.state().currentIndex(), 0);
}

TEST(NavigationTest, SceneJumps) {
    // Going forward from the last scene lands on the last photo (9 to 11). Going back lands on the
    // start of the current scene (7 to 5), or on the scene before when already at the start (5 to
    // 0).
    struct Case {
        int from;
        bool next;
        int to;
    } cases[] = {{3, true, 5}, {9, true, 11}, {11, true, 11}, {0, true, 5},
                 {7, false, 5}, {5, false, 0}, {0, false, 0}, {11, false, 9}, {9, false, 5}};
    for (const Case& c : cases) {
        // A new model for each case, so a mark left by an earlier jump cannot satisfy the checks.
        WorkspaceFakes fakes;
        CullingWorkspaceModel model(fakes.inputs(threeScenes()), fakes.services());
        model.state().setCurrentIndex(c.from);
        c.next ? model.moveToNextScene() : model.moveToPreviousScene();
        EXPECT_EQ(model.state().currentIndex(), c.to) << c.from << (c.next ? " next" : " previous");
        // Holds also where the index stays put, as from 11 forward or from 0 back.
        EXPECT_TRUE(model.state().didChangeScene());
        EXPECT_FALSE(model.state().didChangePhoto());
    }
    // An index outside the list: no move and no mark going back.
    WorkspaceFakes fakes;
    CullingWorkspaceModel model(fakes.inputs(threeScenes()), fakes.services());
    model.state().setCurrentIndex(40);
    model.moveToPreviousScene();
    EXPECT_EQ(model.state().currentIndex(), 40);
    EXPECT_FALSE(model.state().didChangeScene());
}

TEST(NavigationTest, VideoSeeksAreClampedToTheClip) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 1.2 - 2 is below zero and gives 0; 9.5 + 2 passes the end and gives 10. A length of NaN or 0
    // sets no upper limit, so 4 + 30 stays 34.
    struct Case {
        double at, length, by, expected;
    } cases[] = {{1.2, 10, -2, 0}, {9.5, 10, 2, 10}, {4, 10, 2, 6}, {4, nan, 30, 34}, {4, 0, 30, 34}};
    for (const Case& c : cases) {
        WorkspaceFakes fakes;
        CullingWorkspaceModel model(fakes.inputs({testGroup("v", {"v.mov"})}), fakes.services());
        auto player = std::make_shared<FakeVideoPlayer>();
        player->time = c.at;
        player->length = c.length;
        model.state().setVideoPlayer(player);
        model.seekCurrentVideo(c.by);
        ASSERT_EQ(player->seeks.size(), 1u);
        EXPECT_DOUBLE_EQ(player->seeks[0], c.expected) << c.at << " + " << c.by;
    }
    // No player, or a time that is not known: nothing.
    WorkspaceFakes fakes;
    CullingWorkspaceModel model(fakes.inputs({testGroup("v", {"v.mov"})}), fakes.services());
    model.seekCurrentVideo(2);
    auto player = std::make_shared<FakeVideoPlayer>();
    // With no known time there is nothing to add the step to, so no seek is sent.
    player->time = nan;
    model.state().setVideoPlayer(player);
    model.seekCurrentVideo(2);
    EXPECT_TRUE(player->seeks.empty());
}
