// The filmstrip's thumbnail pacing: a load only for a cell that stays on
// screen, one retry of an empty answer, late answers stored nowhere, and a
// load whose group left the list never leaves its cell spinning.
#include "library/ScrollLoadCoordinator.h"
#include "workspace/filmstrip/FilmstripLoads.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using TestSupport::spin;
using TestSupport::waitUntil;

namespace {

// Holds the state that the loads read and write, so a test can check it or change it between
// calls. The setters replace the whole collection.
struct FakeHost : FilmstripLoadHost {
    ScrollLoadCoordinator coordinator;
    QHash<QString, QImage> images;
    QSet<QString> loading, failed;
    QHash<QString, PhotoGroupPtr> visible;
    PhotoGroupList shown;
    QStringList changedIDs;

    ScrollLoadCoordinator& filmstripCoordinator() override { return coordinator; }
    const ImageMap& filmstripImages() const override { return images; }
    void setFilmstripImages(ImageMap v) override { images = std::move(v); }
    const QSet<QString>& filmstripLoadingIDs() const override { return loading; }
    void setFilmstripLoadingIDs(QSet<QString> v) override { loading = std::move(v); }
    const QSet<QString>& filmstripFailedIDs() const override { return failed; }
    void setFilmstripFailedIDs(QSet<QString> v) override { failed = std::move(v); }
    const GroupMap& visibleFilmstripGroups() const override { return visible; }
    void setVisibleFilmstripGroups(GroupMap v) override { visible = std::move(v); }
    // Looks in the list as it is now, so a test hides a group by taking it out of shown; its id
    // then gives null.
    PhotoGroupPtr displayedGroup(const QString& id) const override {
        for (const auto& g : shown)
            if (g->id() == id)
                return g;
        return nullptr;
    }
    void filmstripCellChanged(const QString& id) override { changedIDs << id; }
};

struct Request {
    QString path;
    double size = 0;
    std::function<bool()> still;
    std::function<void(const QImage&)> done;
};

class FilmstripLoadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        loads = std::make_unique<FilmstripLoads>(host);
        // Requests are kept unanswered until the test calls done, which lets it change the host
        // while a load is open.
        loads->setLoader([this](const QString& path, double size, std::function<bool()> still,
                                std::function<void(const QImage&)> done) {
            requests.push_back({path, size, std::move(still), std::move(done)});
        });
        // The retry waits on this clock: it runs when the test says so.
        loads->setDelay([this](double seconds, QObject*, std::function<void()> fn) {
            // The delays are kept after their functions have run, so their number counts the
            // retries asked for in the whole test.
            delays.push_back(seconds);
            delayed.push_back(std::move(fn));
        });
        for (int i = 0; i < 4; ++i)
            host.shown.push_back(group(QString("p%1").arg(i)));
    }
    static PhotoGroupPtr group(const QString& key, const QString& file = {}) {
        return makePhotoGroup(key, key, {"/shoot/" + (file.isEmpty() ? key.toUpper() + ".JPG" : file)}, 0, 0,
                              CullingFlag::none);
    }
    void runDelayed() {
        // The list is moved out first, because a function may ask for another delay. That one
        // lands in the emptied list and waits for the next runDelayed().
        auto pending = std::move(delayed);
        delayed.clear();
        for (auto& fn : pending)
            fn();
    }
    static QImage picture() { return QImage(12, 8, QImage::Format_RGB32); }

    // Declared before loads, which is built on it, so it is destroyed after loads.
    FakeHost host;
    std::unique_ptr<FilmstripLoads> loads;
    std::vector<Request> requests;
    std::vector<double> delays;
    std::vector<std::function<void()>> delayed;
};

} // namespace

TEST_F(FilmstripLoadsTest, ACellLoadsOnlyAfterStayingOnScreen) {
    const auto a = host.shown[0], b = host.shown[1];
    loads->entryAppeared(a);
    loads->entryAppeared(b);
    loads->entryDisappeared(b);  // passed by in well under 0.08 s
    EXPECT_TRUE(requests.empty());
    ASSERT_TRUE(waitUntil([&] { return !requests.empty(); }));
    // Waits past the 0.08 s delay, so a load for "p1" would have shown up if leaving had not
    // cancelled it.
    spin(120);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, a->primaryURL());
    EXPECT_EQ(requests[0].size, 150);
    EXPECT_TRUE(host.loading.contains("p0"));
    EXPECT_TRUE(requests[0].still());
    EXPECT_FALSE(host.visible.contains("p1"));

    requests[0].done(picture());
    EXPECT_TRUE(host.images.contains("p0"));
    EXPECT_FALSE(host.loading.contains("p0"));
}

TEST_F(FilmstripLoadsTest, AGroupWithTheBrowsersThumbnailNeverLoads) {
    host.shown[0]->setThumbnail(picture());
    loads->loadFilmstrip(host.shown[0], true);
    // The direct call has been refused; now the group is listed as visible, so that the sweep has
    // it to consider and must skip it too.
    host.visible.insert("p0", host.shown[0]);
    loads->sweep();
    EXPECT_TRUE(requests.empty());
}

TEST_F(FilmstripLoadsTest, TwoEmptyAnswersMarkTheCellFailedAndTheSweepLeavesIt) {
    const auto g = host.shown[2];
    host.coordinator.appeared(g->id(), 60, [] {});  // visible, its own load far off
    host.visible.insert(g->id(), g);
    loads->loadFilmstrip(g, true);
    ASSERT_EQ(requests.size(), 1u);
    requests[0].done(QImage());
    EXPECT_TRUE(host.loading.contains("p2")) << "waiting for its retry still counts as loading";
    ASSERT_EQ(delays.size(), 1u);
    EXPECT_DOUBLE_EQ(delays[0], 0.2);
    // The id still counts as loading while the retry waits, which keeps the sweep from starting a
    // second load beside it.
    loads->sweep();
    EXPECT_EQ(requests.size(), 1u);

    runDelayed();
    ASSERT_EQ(requests.size(), 2u);
    // The second empty answer moves the id from loading to failed. Without that mark the sweep
    // would ask for a missing picture again and again.
    requests[1].done(QImage());
    EXPECT_TRUE(host.failed.contains("p2"));
    EXPECT_FALSE(host.loading.contains("p2"));
    EXPECT_TRUE(delays.size() == 1u) << "no third attempt";
    loads->sweep();
    EXPECT_EQ(requests.size(), 2u);
}

TEST_F(FilmstripLoadsTest, TheRetryIsDroppedWhenTheCellLeftOrAPictureArrived) {
    const auto g = host.shown[1];
    host.coordinator.appeared(g->id(), 60, [] {});
    loads->loadFilmstrip(g, true);
    requests[0].done(QImage());
    // The cell leaves between the empty answer and its retry. The retry must then send nothing,
    // yet still take the id out of loading, or the cell would spin when it returns.
    host.coordinator.disappeared(g->id(), 60, [] {});
    runDelayed();
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_FALSE(host.loading.contains("p1"));

    host.coordinator.appeared(g->id(), 60, [] {});
    loads->loadFilmstrip(g, true);
    requests[1].done(QImage());
    // This time the cell stays but the browser's thumbnail arrives first, so a retry would fetch a
    // picture that is no longer needed.
    g->setThumbnail(picture());
    runDelayed();
    EXPECT_EQ(requests.size(), 2u);
}

TEST_F(FilmstripLoadsTest, ALateAnswerStoresNothing) {
    const auto g = host.shown[0];
    host.coordinator.appeared(g->id(), 60, [] {});
    loads->loadFilmstrip(g, true);
    host.coordinator.disappeared(g->id(), 60, [] {});
    // Leaving the screen turns the check false, so a loader can give up early. The answer below
    // arrives anyway, and it must free the id without storing the picture.
    EXPECT_FALSE(requests[0].still());
    requests[0].done(picture());
    EXPECT_TRUE(host.images.isEmpty());
    EXPECT_FALSE(host.loading.contains("p0"));
    requests[0].done(QImage());  // nor an empty one: no retry for a cell off screen
    EXPECT_TRUE(delays.empty());
    EXPECT_TRUE(host.failed.isEmpty());
}

TEST_F(FilmstripLoadsTest, AnAnswerForAGroupThatLeftTheListFreesItsCell) {
    // A filter hides the group while it loads, then shows it again before the
    // clean-up: the cell must load again rather than spin with no load.
    const auto g = host.shown[3];
    host.coordinator.appeared(g->id(), 60, [] {});
    host.visible.insert(g->id(), g);
    loads->loadFilmstrip(g, true);
    // Takes out "p3", the last group and the one that is loading, so its id can't be found when
    // the answer comes.
    host.shown.pop_back();
    requests[0].done(picture());
    EXPECT_FALSE(host.loading.contains("p3"));
    EXPECT_TRUE(host.images.isEmpty());

    host.shown.push_back(g);
    // The cell is still visible and is neither loading nor failed, so the sweep starts it again.
    // An id left in loading would have blocked this.
    loads->sweep();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].path, g->primaryURL());
}

TEST_F(FilmstripLoadsTest, AnAnswerForAnotherFileOfTheIdLeavesTheNewerLoad) {
    // The tab changed: the listed group with this id holds another file now.
    const auto raw = group("p0", "P0.NEF");
    host.coordinator.appeared("p0", 60, [] {});
    // The load is for the NEF while the host lists the JPG under the same id. The answer has to be
    // matched by file as well as id: going by id alone, it would store the wrong picture and end
    // the loading state that belongs to the listed file.
    loads->loadFilmstrip(raw, true);
    requests[0].done(picture());
    EXPECT_TRUE(host.loading.contains("p0"));
    EXPECT_TRUE(host.images.isEmpty());
}

TEST_F(FilmstripLoadsTest, TheSweepLeavesACellThatJustCameOnScreen) {
    // Scrolling a viewport per frame: the sweep must not load what only passes.
    const auto g = host.shown[1];
    loads->entryAppeared(g);
    loads->sweep();
    EXPECT_TRUE(requests.empty());
    loads->entryDisappeared(g);
    // Outlasts the appearance delay, to show that leaving cancelled the load and didn't merely
    // postpone it.
    spin(120);
    loads->sweep();
    EXPECT_TRUE(requests.empty());

    // One that stayed, whose load was dropped, is started again.
    loads->entryAppeared(g);
    ASSERT_TRUE(waitUntil([&] { return requests.size() == 1; }, 1000));
    host.loading.clear();  // as if the loader had lost it
    loads->sweep();
    EXPECT_EQ(requests.size(), 2u);
}

TEST_F(FilmstripLoadsTest, TheSweepRunsWhileTheStripShows) {
    host.coordinator.appeared("p1", 60, [] {});
    host.visible.insert("p1", host.shown[1]);
    // No test code calls sweep() here, so the request can come only from the repeating sweep. The
    // cell is entered both in the coordinator and in the visible groups, as the sweep tests above
    // do.
    loads->setSweeping(true);
    ASSERT_TRUE(waitUntil([&] { return requests.size() == 1; }, 1000));
    loads->setSweeping(false);
    EXPECT_FALSE(loads->isSweeping());
}

TEST_F(FilmstripLoadsTest, LeavingForgetsThePictureAfterTheCleanUpUnlessItComesBack) {
    const auto g = host.shown[0];
    loads->entryAppeared(g);
    // Stored by hand before any load has started, so the cell has a picture to lose.
    host.images.insert("p0", picture());
    loads->entryDisappeared(g);
    loads->entryAppeared(g);  // back before the clean-up: keeps its picture
    // Gives the clean-up time to run. It must notice that the cell is back, and the return must
    // not start a load, since the picture is still there.
    spin(150);
    EXPECT_TRUE(host.images.contains("p0"));
    EXPECT_TRUE(requests.empty());
}
