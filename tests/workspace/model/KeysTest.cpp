/*
 * Checks how a key press becomes an action, in two stages. The table test calls
 * WorkspaceKeyCommands::command alone, which turns key, modifiers and text into an action without
 * touching a model. The other tests send keys through Keyed::press to the model's handleKey, then
 * read the result from the state and from the calls the fakes recorded. The returned bool tells
 * whether the key was handled; false leaves it to others.
 */
#include "workspace/WorkspaceFakes.h"
#include "workspace/model/WorkspaceKeyCommands.h"

#include <gtest/gtest.h>

using WorkspaceKeyCommands::Action;

// In these rows arrows work with any modifiers, Escape and Space only without, and letters for
// decisions also with Shift. Ctrl counts only with A and E and with no further modifier. The
// digits 0 to 7 are labels, 8 is not.
TEST(WorkspaceKeyCommandsTest, Table) {
    const auto none = Qt::NoModifier;
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        QString chars;
        Action action;
        int label;
    } cases[] = {
        {Qt::Key_Left, none, "", Action::left, 0},
        {Qt::Key_Right, Qt::KeypadModifier, "", Action::right, 0},
        {Qt::Key_Up, Qt::ShiftModifier | Qt::ControlModifier, "", Action::up, 0},
        {Qt::Key_Down, none, "", Action::down, 0},
        {Qt::Key_Escape, none, "\x1b", Action::escape, 0},
        {Qt::Key_Escape, Qt::ShiftModifier, "\x1b", Action::passThrough, 0},
        {Qt::Key_Space, none, " ", Action::space, 0},
        {Qt::Key_Space, Qt::AltModifier, " ", Action::passThrough, 0},
        {Qt::Key_A, Qt::ControlModifier, "a", Action::selectAll, 0},
        {Qt::Key_E, Qt::ControlModifier, "e", Action::openShip, 0},
        {Qt::Key_P, Qt::ControlModifier, "p", Action::passThrough, 0},
        {Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier, "A", Action::passThrough, 0},
        {Qt::Key_P, none, "p", Action::pick, 0},
        {Qt::Key_P, Qt::ShiftModifier, "P", Action::pick, 0},
        {Qt::Key_P, Qt::AltModifier, "p", Action::passThrough, 0},
        {Qt::Key_P, Qt::MetaModifier, "p", Action::passThrough, 0},
        {Qt::Key_X, none, "x", Action::reject, 0},
        {Qt::Key_U, none, "u", Action::undecided, 0},
        {Qt::Key_0, none, "0", Action::label, 0},
        {Qt::Key_3, none, "3", Action::label, 3},
        {Qt::Key_7, none, "7", Action::label, 7},
        {Qt::Key_8, none, "8", Action::passThrough, 0},
        // Keypad digits carry the keypad flag: not handled.
        {Qt::Key_3, Qt::KeypadModifier, "3", Action::passThrough, 0},
        {Qt::Key_Q, none, "q", Action::passThrough, 0},
        {Qt::Key_Shift, Qt::ShiftModifier, "", Action::passThrough, 0},
    };
    for (const Case& c : cases) {
        const auto command = WorkspaceKeyCommands::command(c.key, c.mods, c.chars);
        EXPECT_EQ(int(command.action), int(c.action)) << c.chars.toStdString() << " key " << c.key;
        // The label number means something only for the label action; in the other rows the 0 is a
        // filler.
        if (c.action == Action::label) {
            EXPECT_EQ(command.labelNumber, c.label);
        }
    }
}

namespace {

struct Keyed {
    // Must outlive the model, whose decisions are recorded here, so it is declared first.
    WorkspaceFakes fakes;
    std::unique_ptr<CullingWorkspaceModel> model;
    explicit Keyed(PhotoGroupList items) {
        model = std::make_unique<CullingWorkspaceModel>(fakes.inputs(std::move(items)), fakes.services());
    }
    // The modifiers come last here, unlike in handleKey, so that plain key presses can leave them
    // out.
    bool press(int key, const QString& chars, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        return model->handleKey(key, mods, chars);
    }
    CullingWorkspaceState& s() { return model->state(); }
};

// Makes n undecided photos without a label, with the ids g0 to g(n-1).
PhotoGroupList photos(int n) {
    PhotoGroupList out;
    for (int i = 0; i < n; ++i)
        out.push_back(testGroup(QStringLiteral("g%1").arg(i)));
    return out;
}

} // namespace

// Starts on g0. P flags it and moves to index 1; X flags g1, the last photo, and the index stays
// at 1. Because labels do not move on, all three label presses go to g1.
TEST(WorkspaceKeysTest, DecisionsOnThePhotoMoveOnAndStayOnTheLast) {
    Keyed k(photos(2));
    EXPECT_TRUE(k.press(Qt::Key_P, "P", Qt::ShiftModifier));
    EXPECT_EQ(k.s().currentIndex(), 1);
    EXPECT_TRUE(k.press(Qt::Key_X, "x"));
    EXPECT_EQ(k.s().currentIndex(), 1);
    EXPECT_EQ(k.fakes.flags, (std::vector<std::pair<QString, CullingFlag>>{{"g0", CullingFlag::pick},
                                                                           {"g1", CullingFlag::reject}}));
    // The same label again clears it; labels stay on the photo.
    EXPECT_TRUE(k.press(Qt::Key_3, "3"));
    EXPECT_TRUE(k.press(Qt::Key_3, "3"));
    // The label is already cleared, yet 0 is still reported, which gives the third entry.
    EXPECT_TRUE(k.press(Qt::Key_0, "0"));
    EXPECT_EQ(k.fakes.labels, (std::vector<std::pair<QString, int>>{{"g1", 3}, {"g1", 0}, {"g1", 0}}));
    EXPECT_TRUE(k.s().didRate());
    EXPECT_FALSE(k.press(Qt::Key_P, "p", Qt::ControlModifier));
}

TEST(WorkspaceKeysTest, MultiSelectionActsOnTheSelectedPhotosOnShowAndStays) {
    Keyed k(photos(4));
    k.s().setSelectedIDs({"g1", "g2", "g3"});
    k.s().setCurrentIndex(1);
    EXPECT_TRUE(k.press(Qt::Key_3, "3"));
    // For a single photo this second press would clear the label. Here two presses on three photos
    // give six calls, all with 3.
    EXPECT_TRUE(k.press(Qt::Key_3, "3")); // again yellow, no toggle
    EXPECT_EQ(k.fakes.labels.size(), 6u);
    for (const auto& [id, n] : k.fakes.labels)
        EXPECT_EQ(n, 3) << id.toStdString();
    EXPECT_TRUE(k.press(Qt::Key_P, "p"));
    // A decision on several photos does not move on, so the index is still 1.
    EXPECT_EQ(k.s().currentIndex(), 1);
    EXPECT_EQ(k.fakes.flags.size(), 3u);

    // Three selected, only one on show after filtering: that one is flagged.
    Keyed f(photos(3));
    f.s().items()[0]->setFlag(CullingFlag::pick);
    f.s().setFilter(WorkspaceFilter::picked);
    f.s().setSelectedIDs({"g0", "g1", "g2"});
    EXPECT_TRUE(f.press(Qt::Key_U, "u"));
    EXPECT_EQ(f.fakes.flags, (std::vector<std::pair<QString, CullingFlag>>{{"g0", CullingFlag::none}}));

    // None of the selection on show: the key acts on the photo on screen.
    Keyed n(photos(3));
    // Neither id belongs to a photo in the list, so X falls back to g0 and, as for a single photo,
    // moves on to index 1.
    n.s().setSelectedIDs({"gone1", "gone2"});
    EXPECT_TRUE(n.press(Qt::Key_X, "x"));
    EXPECT_EQ(n.fakes.flags, (std::vector<std::pair<QString, CullingFlag>>{{"g0", CullingFlag::reject}}));
    EXPECT_EQ(n.s().currentIndex(), 1);
}

TEST(WorkspaceKeysTest, EscapeSpaceSelectAllAndTheBatchRunLock) {
    Keyed k(photos(3));
    k.s().setSelectedIDs({"g1"});
    // Escape works in two steps: the first press only clears the selection, and the next one, with
    // nothing selected, dismisses the workspace.
    EXPECT_TRUE(k.press(Qt::Key_Escape, "\x1b"));
    EXPECT_TRUE(k.s().selectedIDs().isEmpty());
    EXPECT_EQ(k.fakes.dismissals, 0);
    EXPECT_TRUE(k.press(Qt::Key_Escape, "\x1b"));
    EXPECT_EQ(k.fakes.dismissals, 1);

    // Space switches between 1.0 and 1.8. Zooms up to 1.1 still count as not zoomed in, so 1.05
    // goes to 1.8, while 2.0 goes back to 1.0 like 1.8 does.
    for (auto [from, to] : {std::pair{1.0, 1.8}, {1.05, 1.8}, {1.1, 1.8}, {1.8, 1.0}, {2.0, 1.0}}) {
        k.s().setZoom(from);
        EXPECT_TRUE(k.press(Qt::Key_Space, " "));
        EXPECT_DOUBLE_EQ(k.s().zoom(), to) << from;
    }
    EXPECT_TRUE(k.s().didZoom());

    // Selects every photo on show and puts the anchor on the first one.
    EXPECT_TRUE(k.press(Qt::Key_A, "a", Qt::ControlModifier));
    EXPECT_EQ(k.s().selectedIDs(), (QSet<QString>{"g0", "g1", "g2"}));
    EXPECT_EQ(k.s().selectionAnchorID(), QString("g0"));
    // Ctrl+E passes through until the ship sheet is installed.
    EXPECT_FALSE(k.press(Qt::Key_E, "e", Qt::ControlModifier));
    PhotoGroupList shipped;
    // Each call overwrites shipped, so the checks see only the latest one. With nothing picked and
    // all three selected, all three are shipped.
    k.model->presentShipPreEdit = [&](const PhotoGroupList& g) { shipped = g; };
    EXPECT_TRUE(k.press(Qt::Key_E, "e", Qt::ControlModifier));
    EXPECT_EQ(ids(shipped), (QStringList{"g0", "g1", "g2"}));
    // Once g1 is picked it is shipped alone, even though the rejected filter leaves the list on
    // show empty.
    k.s().items()[1]->setFlag(CullingFlag::pick);
    k.s().setFilter(WorkspaceFilter::rejected); // hidden by the filter, still shipped
    EXPECT_TRUE(k.press(Qt::Key_E, "e", Qt::ControlModifier));
    EXPECT_EQ(ids(shipped), (QStringList{"g1"}));

    // Ctrl+A on an empty list clears the selection and keeps the anchor
    // (the filter change itself refreshed the selection).
    k.s().setSelectedIDs({"g2"});
    k.s().setSelectionAnchorID(QString("g0"));
    EXPECT_TRUE(k.press(Qt::Key_A, "a", Qt::ControlModifier));
    EXPECT_TRUE(k.s().selectedIDs().isEmpty());
    EXPECT_EQ(k.s().selectionAnchorID(), QString("g0"));

    // Shows the photos again, so that P and Right would have something to act on if the lock did
    // not hold.
    k.s().setFilter(WorkspaceFilter::all);
    k.s().setIsAnalyzing(true);
    const int index = k.s().currentIndex();
    for (auto [key, chars] : {std::pair{int(Qt::Key_P), QString("p")}, {int(Qt::Key_Right), QString()},
                              {int(Qt::Key_Escape), QString("\x1b")}})
        EXPECT_FALSE(k.press(key, chars));
    EXPECT_EQ(k.s().currentIndex(), index);
    // The 1 comes from the second Escape at the start of this test; the Escape during the analysis
    // added none.
    EXPECT_EQ(k.fakes.dismissals, 1);
}

// The video is the first group and therefore the current one. Left seeks from second 1 to 0, and
// Space starts and then stops playback, so zoom and index keep their starting values.
TEST(WorkspaceKeysTest, VideosSeekAndPlayInsteadOfMovingAndZooming) {
    Keyed k({testGroup("v", {"v.mov"}), testGroup("a")});
    // Shared with the state, so the test can still read the seeks and the rate after handing the
    // player over.
    auto player = std::make_shared<FakeVideoPlayer>();
    player->time = 1;
    player->length = 10;
    k.s().setVideoPlayer(player);
    EXPECT_TRUE(k.press(Qt::Key_Left, ""));
    EXPECT_EQ(player->seeks, std::vector<double>{0});
    EXPECT_TRUE(k.press(Qt::Key_Space, " "));
    EXPECT_GT(player->rate(), 0);
    EXPECT_TRUE(k.press(Qt::Key_Space, " "));
    EXPECT_EQ(player->rate(), 0);
    EXPECT_DOUBLE_EQ(k.s().zoom(), 1.0);
    EXPECT_EQ(k.s().currentIndex(), 0);
}
