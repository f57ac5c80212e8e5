/*
 * Lets a test step through the workspace's asynchronous work by hand. services() and inputs() hand
 * out callbacks that write into one WorkspaceFakes object, which the test then drives and
 * inspects. The callbacks capture that object's address, so it must stay in place and outlive
 * whatever holds them. Time and posts are separate: advance() runs due timers but leaves the
 * queues alone, and drain() empties the queues without moving the clock itself, so a chain that
 * crosses both needs both calls.
 */
#pragma once
// Fakes for the workspace's services: a clock that runs delayed work when the
// test advances it, queues for main-thread and background posts that the test
// drains, a preview loader that records requests for the test to answer, and
// a video player that only keeps numbers.
#include "platform/core/OperationQueue.h"
#include "platform/video/VideoPlayback.h"
#include "workspace/model/CullingWorkspaceModel.h"

#include <QDateTime>
#include <cmath>
#include <deque>
#include <limits>
#include <memory>

struct FakeClock {
    struct Entry {
        double due;
        // Breaks ties: of two entries due at the same time, the one scheduled first runs first.
        int order;
        std::function<void()> fn;
    };
    double now = 0;
    int nextOrder = 0;
    std::vector<Entry> pending;

    void schedule(double seconds, std::function<void()> fn) { pending.push_back({now + seconds, nextOrder++, std::move(fn)}); }
    void advance(double seconds) {
        const double until = now + seconds;
        for (;;) {
            auto best = pending.end();
            // The search starts afresh each round because the last function may have added
            // entries. The 1e-9 absorbs rounding: a 0.2 s delay set at 0.1 is due at
            // 0.30000000000000004 and must still run in an advance to 0.3.
            for (auto it = pending.begin(); it != pending.end(); ++it)
                if (it->due <= until + 1e-9 && (best == pending.end() || it->due < best->due ||
                                                (it->due == best->due && it->order < best->order)))
                    best = it;
            if (best == pending.end())
                break;
            // The clock stands at the entry's due time while it runs, so nested delays count from
            // there. In advance(1) from 0, an entry at 0.2 that schedules 0.3 more gets a due time
            // of 0.5 and runs in the same call. The max keeps a negative delay from turning the
            // clock back.
            now = std::max(now, best->due);
            // Taken out and erased before the call, since the function may schedule more work and
            // so invalidate the iterator.
            auto fn = std::move(best->fn);
            pending.erase(best);
            fn();
        }
        // Ends exactly on the target, even when nothing was due.
        now = until;
    }
};

struct FakeLoader {
    struct Request {
        QString path;
        double maxSize;
        double scale;
        std::function<bool()> isStillNeeded;
        CullingWorkspaceServices::ImageCompletion completion;
        // Answered requests stay in the list, so paths() still gives the full history in order.
        bool answered = false;
    };
    std::vector<Request> requests;
    QHash<QString, QImage> cache;

    QStringList paths() const {
        QStringList out;
        for (const auto& r : requests)
            out << r.path;
        return out;
    }
    // Answers the newest open request for the path.
    bool answer(const QString& path, const QImage& image) {
        for (auto it = requests.rbegin(); it != requests.rend(); ++it)
            if (it->path == path && !it->answered) {
                // Marked before the completion runs, so a nested answer() for the same path can't
                // pick this request again.
                it->answered = true;
                it->completion(image);
                return true;
            }
        return false;
    }
};

class FakeVideoPlayer : public VideoPlayback {
public:
    double time = 0;
    // NaN makes an ordered comparison with the duration false until the test sets a length.
    double length = std::numeric_limits<double>::quiet_NaN();
    double playRate = 0;
    std::vector<double> seeks;
    void play() override { playRate = 1; }
    void pause() override { playRate = 0; }
    double rate() const override { return playRate; }
    double currentTime() const override { return time; }
    double duration() const override { return length; }
    void seek(double seconds) override {
        seeks.push_back(seconds);
        time = seconds;
    }
};

struct WorkspaceFakes {
    FakeClock clock;
    FakeLoader loader;
    std::deque<std::function<void()>> mainPosts;
    std::deque<std::function<void()>> background;
    std::vector<std::shared_ptr<FakeVideoPlayer>> players;
    std::vector<std::pair<QString, CullingFlag>> flags;
    std::vector<std::pair<QString, int>> labels;
    int dismissals = 0;

    CullingWorkspaceServices services() {
        CullingWorkspaceServices s;
        s.loadPreviewAsync = [this](const QString& path, double maxSize, double scale, std::function<bool()> still,
                                    CullingWorkspaceServices::ImageCompletion completion) {
            loader.requests.push_back({path, maxSize, scale, std::move(still), std::move(completion)});
        };
        // Sizes are ignored, and a path that isn't cached gives a null QImage.
        s.cachedPreview = [this](const QString& path, double, double) { return loader.cache.value(path); };
        s.loadExifInfo = [](const QString&) -> std::optional<PhotoExifInfo> {
            PhotoExifInfo info;
            info.cameraModel = QStringLiteral("Fake");
            return info;
        };
        s.onMainAfter = [this](double seconds, std::function<void()> fn) { clock.schedule(seconds, std::move(fn)); };
        s.onMain = [this](std::function<void()> fn) { mainPosts.push_back(std::move(fn)); };
        s.utility = [this](std::function<void()> fn) { background.push_back(std::move(fn)); };
        s.makeVideoPlayer = [this](const QString&) {
            // The test's list and the caller share one player, so setting time or length here is
            // seen by the workspace.
            auto p = std::make_shared<FakeVideoPlayer>();
            players.push_back(p);
            return std::shared_ptr<VideoPlayback>(p);
        };
        return s;
    }

    CullingWorkspaceInputs inputs(PhotoGroupList items, std::optional<QString> initial = std::nullopt) {
        CullingWorkspaceInputs in;
        in.items = std::move(items);
        in.initialSelectedID = std::move(initial);
        in.onSetFlag = [this](const PhotoGroupPtr& g, CullingFlag f) {
            flags.push_back({g->id(), f});
            // The group is changed as well as the call recorded, so code that reads the flag
            // afterwards sees the new one.
            g->setFlag(f);
        };
        in.onSetLabel = [this](const PhotoGroupPtr& g, int n) {
            labels.push_back({g->id(), n});
            g->setLabelNumber(n);
        };
        in.dismiss = [this] { ++dismissals; };
        return in;
    }

    // Runs background work and main-thread posts until none is left.
    void drain() {
        // The outer loop is needed because a main-thread post may start background work again.
        // Functions that keep posting each other would keep this from returning.
        while (!background.empty() || !mainPosts.empty()) {
            while (!background.empty()) {
                // Moved out and popped first, as the function may push onto this same queue.
                auto fn = std::move(background.front());
                background.pop_front();
                fn();
            }
            while (!mainPosts.empty()) {
                auto fn = std::move(mainPosts.front());
                mainPosts.pop_front();
                fn();
            }
        }
    }
};

// A photo group for tests: id, file names under /photos, label, flag and an
// optional capture time in seconds from a fixed start.
inline PhotoGroupPtr testGroup(const QString& id, const QStringList& files = {}, int label = 0,
                               CullingFlag flag = CullingFlag::none, std::optional<double> seconds = std::nullopt) {
    QStringList urls;
    // Without file names the id supplies one: "a" becomes /photos/a.jpg.
    for (const QString& f : files.isEmpty() ? QStringList{id + QStringLiteral(".jpg")} : files)
        urls << QStringLiteral("/photos/") + f;
    // Stays empty for an undated group; 1.5 seconds gives 10:00:01.500 UTC.
    std::optional<QDateTime> date;
    if (seconds)
        date = QDateTime(QDate(2026, 5, 1), QTime(10, 0), Qt::UTC).addMSecs(qint64(*seconds * 1000));
    return makePhotoGroup(id, id, urls, label, 0, flag, date);
}

inline QStringList ids(const PhotoGroupList& groups) {
    QStringList out;
    for (const auto& g : groups)
        out << g->id();
    return out;
}
