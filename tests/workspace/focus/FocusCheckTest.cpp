#include "support/TestSupport.h"
#include "workspace/WorkspaceFakes.h"
#include "platform/core/Dispatch.h"

#include <gtest/gtest.h>
#include <condition_variable>
#include <mutex>

namespace {

// A focus check that records which photos it measured and can be held at
// its start until the test lets it go.
struct GatedCheck {
    std::mutex m;
    std::condition_variable cv;
    bool open = true;
    bool running = false;
    QStringList measured;

    void close() {
        std::lock_guard<std::mutex> g(m);
        open = false;
    }
    void release() {
        {
            std::lock_guard<std::mutex> g(m);
            open = true;
        }
        cv.notify_all();
    }
    std::optional<BlurPhotoResult> run(const PhotoGroupPtr& group) {
        std::unique_lock<std::mutex> lock(m);
        running = true;
        measured << group->id();
        cv.wait(lock, [this] { return open; });
        running = false;
        BlurPhotoResult r;
        r.id = group->id();
        r.sharpness = 0.9;
        r.verdict = BlurVerdict::sharp;
        return r;
    }
    bool isRunning() {
        std::lock_guard<std::mutex> g(m);
        return running;
    }
    QStringList done() {
        std::lock_guard<std::mutex> g(m);
        return measured;
    }
};

QImage image() {
    QImage i(20, 20, QImage::Format_RGB32);
    i.fill(Qt::darkGray);
    return i;
}

} // namespace

TEST(FocusCheckTest, OnlyTheNewestWaitingCheckRunsAndResultsForPhotosLeftAreDropped) {
    OperationQueue queue(QStringLiteral("test.focus"), 1, Dispatch::Priority::utility);
    GatedCheck check;
    WorkspaceFakes fakes;
    CullingWorkspaceServices services = fakes.services();
    services.onMain = [](std::function<void()> fn) { Dispatch::onMain(std::move(fn)); };
    services.currentFocusQueue = [&queue]() -> OperationQueue& { return queue; };
    services.detectCurrentFocus = [&check](const PhotoGroupPtr& g, const QImage&) { return check.run(g); };
    PhotoGroupList items{testGroup("a"), testGroup("b"), testGroup("c"), testGroup("d")};
    CullingWorkspaceModel model(fakes.inputs(items), services);
    model.appear();

    check.close();
    ASSERT_TRUE(fakes.loader.answer("/photos/a.jpg", image()));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return check.isRunning(); }));
    // Three more photos shown while A is being measured: each queues a check,
    // and each new one replaces the one still waiting.
    std::vector<QImage> shown;
    for (const char* id : {"b", "c", "d"}) {
        model.moveNext();
        fakes.clock.advance(0.1);
        shown.push_back(image());
        ASSERT_TRUE(fakes.loader.answer(QStringLiteral("/photos/%1.jpg").arg(id), shown.back()));
    }
    // The previews of B and C are no longer held by any waiting check.
    EXPECT_TRUE(shown[0].isDetached());
    EXPECT_TRUE(shown[1].isDetached());
    EXPECT_FALSE(shown[2].isDetached());
    check.release();
    ASSERT_TRUE(queue.waitForDone(5000));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return model.state().focusResults().contains("d"); }));
    EXPECT_EQ(check.done(), (QStringList{"a", "d"}));
    // A's result came back while D was on screen: not stored.
    EXPECT_FALSE(model.state().focusResults().contains("a"));
    EXPECT_EQ(model.state().focusResults().size(), 1);
}

TEST(FocusCheckTest, ACheckForAPhotoNoLongerOnScreenSkipsTheAnalysis) {
    OperationQueue queue(QStringLiteral("test.focus2"), 1, Dispatch::Priority::utility);
    GatedCheck check;
    WorkspaceFakes fakes;
    CullingWorkspaceServices services = fakes.services();
    services.onMain = [](std::function<void()> fn) { Dispatch::onMain(std::move(fn)); };
    services.currentFocusQueue = [&queue]() -> OperationQueue& { return queue; };
    services.detectCurrentFocus = [&check](const PhotoGroupPtr& g, const QImage&) { return check.run(g); };
    // A queue kept busy so the check for A waits.
    std::mutex hold;
    hold.lock();
    queue.addOperation([&hold] { std::lock_guard<std::mutex> g(hold); });
    CullingWorkspaceModel model(fakes.inputs({testGroup("a"), testGroup("b")}), services);
    model.appear();
    ASSERT_TRUE(fakes.loader.answer("/photos/a.jpg", image()));
    model.moveNext(); // A is no longer current; B's preview has not come yet
    hold.unlock();
    ASSERT_TRUE(queue.waitForDone(5000));
    EXPECT_TRUE(check.done().isEmpty());

    // With a result already there the photo is not measured again.
    auto results = model.state().focusResults();
    BlurPhotoResult r;
    r.id = "b";
    results.insert("b", r);
    model.state().setFocusResults(results);
    fakes.clock.advance(0.1);
    ASSERT_TRUE(fakes.loader.answer("/photos/b.jpg", image()));
    ASSERT_TRUE(queue.waitForDone(5000));
    EXPECT_TRUE(check.done().isEmpty());
}
