// People mode on the workspace's state: the toggle, the run it starts and
// what a finished run leaves, over a fake grouping service.
#include "workspace/WorkspaceFakes.h"
#include "workspace/people/WorkspacePeople.h"

#include <gtest/gtest.h>

namespace {

struct Workspace {
    WorkspaceFakes fakes;
    struct Run {
        std::vector<PeopleDetection::Photo> photos;
        int workers;
        PeopleDetection::Handlers handlers;
    };
    std::vector<Run> runs;
    std::unique_ptr<CullingWorkspaceModel> model;

    explicit Workspace(PhotoGroupList items) {
        CullingWorkspaceServices s = fakes.services();
        s.detectPeople = [this](std::vector<PeopleDetection::Photo> photos, int workers, PeopleDetection::Handlers h) {
            runs.push_back({std::move(photos), workers, std::move(h)});
        };
        model = std::make_unique<CullingWorkspaceModel>(fakes.inputs(std::move(items)), s);
    }
    CullingWorkspaceState& s() { return model->state(); }
};

VelmorinePersonCluster person(QStringList members) {
    VelmorinePersonCluster c;
    c.memberIDs = members;
    c.representativeURLs = {"/photos/" + members.first() + ".jpg"};
    return c;
}

} // namespace

TEST(PeopleMode, ToggleTwiceStartsOneRunThenLeavesPeopleMode) {
    Workspace w({testGroup("a"), testGroup("clip", {"clip.MOV"}), testGroup("b")});
    WorkspacePeople::togglePeopleMode(*w.model);
    EXPECT_TRUE(w.s().selectedPersonOnly());
    EXPECT_EQ(w.s().filter(), WorkspaceFilter::people);
    EXPECT_TRUE(w.s().showPeoplePanel());
    EXPECT_TRUE(w.s().isDetectingPeople());
    EXPECT_EQ(w.s().peopleTotal(), 2);
    ASSERT_EQ(w.runs.size(), 1u);
    EXPECT_EQ(w.runs[0].photos.size(), 2u);  // the video is left out
    EXPECT_EQ(w.runs[0].photos[1].groupID, "b");
    EXPECT_EQ(w.runs[0].workers, 2);

    // A second start while the run goes on changes nothing.
    WorkspacePeople::detectPeople(*w.model);
    EXPECT_EQ(w.runs.size(), 1u);

    w.s().setSelectedPersonID(QUuid::createUuid());
    WorkspacePeople::togglePeopleMode(*w.model);
    EXPECT_FALSE(w.s().selectedPersonOnly());
    EXPECT_FALSE(w.s().selectedPersonID().has_value());
    EXPECT_EQ(w.s().filter(), WorkspaceFilter::all);
    EXPECT_FALSE(w.s().showPeoplePanel());
}

TEST(PeopleMode, OnlyVideosStartNothing) {
    Workspace w({testGroup("v1", {"v1.mp4"}), testGroup("v2", {"v2.MOV"})});
    WorkspacePeople::togglePeopleMode(*w.model);
    EXPECT_TRUE(w.runs.empty());
    EXPECT_FALSE(w.s().isDetectingPeople());
    EXPECT_EQ(w.s().peopleTotal(), 0);
    EXPECT_TRUE(w.s().showPeoplePanel());  // the panel opens on its empty state
}

TEST(PeopleMode, ProgressAndCompletionReachTheState) {
    Workspace w({testGroup("a"), testGroup("b"), testGroup("c")});
    WorkspacePeople::detectPeople(*w.model);
    ASSERT_EQ(w.runs.size(), 1u);
    w.runs[0].handlers.progress(3);
    EXPECT_EQ(w.s().peopleProgress(), 3);

    // A chosen person who is still found stays chosen.
    const auto first = person({"a", "b"}), second = person({"c"});
    w.s().setSelectedPersonID(second.id);
    w.runs[0].handlers.completion({first, second});
    EXPECT_FALSE(w.s().isDetectingPeople());
    ASSERT_EQ(w.s().peopleClusters().size(), 2u);
    EXPECT_EQ(w.s().selectedPersonID(), second.id);

    // A new run that no longer finds the person deselects it; the filter and
    // the panel stay as they are.
    w.s().setFilter(WorkspaceFilter::people);
    WorkspacePeople::detectPeople(*w.model);
    ASSERT_EQ(w.runs.size(), 2u);
    w.runs[1].handlers.completion({person({"a"})});
    EXPECT_FALSE(w.s().selectedPersonID().has_value());
    EXPECT_EQ(w.s().filter(), WorkspaceFilter::people);
    EXPECT_EQ(w.s().peopleClusters().size(), 1u);

    // With people found, the toggle opens the panel without a new run.
    WorkspacePeople::togglePeopleMode(*w.model);
    EXPECT_EQ(w.runs.size(), 2u);
}

TEST(PeopleMode, PanelChoices) {
    Workspace w({testGroup("a"), testGroup("b"), testGroup("c")});
    const auto first = person({"a", "b"}), second = person({"b", "c"});
    w.s().setPeopleClusters({first, second});
    EXPECT_EQ(WorkspacePeople::memberCountSum(w.s().peopleClusters()), 4);  // b counts twice

    w.s().setShowPeoplePanel(true);
    WorkspacePeople::selectPerson(*w.model, second.id);
    EXPECT_EQ(w.s().selectedPersonID(), second.id);
    EXPECT_TRUE(w.s().selectedPersonOnly());
    EXPECT_EQ(w.s().filter(), WorkspaceFilter::people);
    EXPECT_FALSE(w.s().showPeoplePanel());
    EXPECT_EQ(ids(w.model->displayItems()), (QStringList{"b", "c"}));

    w.s().setShowPeoplePanel(true);
    WorkspacePeople::showAllPeople(*w.model);
    EXPECT_FALSE(w.s().selectedPersonID().has_value());
    EXPECT_TRUE(w.s().showPeoplePanel());
    EXPECT_EQ(ids(w.model->displayItems()), (QStringList{"a", "b", "c"}));
}
