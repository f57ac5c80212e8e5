/*
 * Checks when a ShownPhotosRefresh runs its callback as the model it watches changes. Part joins
 * one to a real model over fake services and counts the passes. Deferred passes run when settle()
 * turns the event loop, so the tests read the count before and after that turn.
 */
#include "workspace/WorkspaceFakes.h"

#include "workspace/window/ShownPhotosRefresh.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

using F = CullingWorkspaceState::Field;

struct Part {
    WorkspaceFakes fakes;
    PhotoGroupList items{testGroup("a"), testGroup("b"), testGroup("c")};
    std::unique_ptr<CullingWorkspaceModel> model =
        std::make_unique<CullingWorkspaceModel>(fakes.inputs(items), fakes.services());
    int refreshes = 0;
    // Declared after the model and the counter it refers to, since members are built in this order
    // and destroyed in reverse.
    ShownPhotosRefresh shown{*model, [this] { ++refreshes; }};

    CullingWorkspaceState& s() { return model->state(); }
    void settle() { QCoreApplication::processEvents(); }
};

} // namespace

TEST(ShownPhotosRefreshTest, ABurstOfGroupChangesMakesOnePassOnTheNextTurn) {
    Part part;
    for (const PhotoGroupPtr& g : part.items)
        part.model->setViewFlag(g, CullingFlag::pick);
    EXPECT_EQ(part.refreshes, 0) << "the flags of a key over a selection wait for the burst to end";
    part.settle();
    EXPECT_EQ(part.refreshes, 1);
    part.settle();
    EXPECT_EQ(part.refreshes, 1);
}

TEST(ShownPhotosRefreshTest, FollowedFieldsRefreshAtTheirPaceOthersDoNot) {
    struct Case {
        const char* name;
        ShownPhotosRefresh::Pace pace;
        int afterChanges, afterTurn;
    } cases[] = {
        {"now: each change at once", ShownPhotosRefresh::Pace::now, 2, 2},
        {"soon: the changes make one pass", ShownPhotosRefresh::Pace::soon, 0, 1},
    };
    for (const Case& c : cases) {
        Part part;
        // With now, the two selection writes count 2 and the turn adds none; with soon they count
        // 0, then 1. A followed setShowInfo would make the first count 3.
        part.shown.follow([](F f) { return f == F::selectedIDs; }, c.pace);
        part.s().setSelectedIDs({QStringLiteral("a")});
        part.s().setSelectedIDs({QStringLiteral("a"), QStringLiteral("b")});
        part.s().setShowInfo(!part.s().showInfo()); // not followed
        EXPECT_EQ(part.refreshes, c.afterChanges) << c.name;
        part.settle();
        EXPECT_EQ(part.refreshes, c.afterTurn) << c.name;
    }
}
