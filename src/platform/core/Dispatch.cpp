/*
 * Runs callables on the Qt event loop or on four thread pools created at first use, one for each
 * priority. The numeric value of the priority picks the pool, and niceValue supplies the nice
 * value handed over with the item. Without an application object, the main-thread calls run the
 * callable at once in the caller.
 */
#include "platform/core/Dispatch.h"
#include "platform/core/WorkerThreads.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QRunnable>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <array>

namespace Dispatch {
namespace {

struct Pools {
    std::array<QThreadPool*, 4> pools{};
    Pools() {
        const int cores = std::max(2, QThread::idealThreadCount());
        for (int i = 0; i < 4; ++i) {
            auto* pool = new QThreadPool;
            // Index 3 is Priority::background, so the order of the enum matters here: with 8 cores
            // it gets 2 threads and the other pools 8.
            pool->setMaxThreadCount(i == 3 ? std::max(1, cores / 4) : cores);
            pool->setExpiryTimeout(30000);
            pools[i] = pool;
        }
    }
};

Pools& pools() {
    // Never destroyed: threads may still finish work while statics unwind.
    static Pools* instance = new Pools;
    return *instance;
}

} // namespace

int niceValue(Priority priority) {
    switch (priority) {
    case Priority::userInteractive:
    case Priority::userInitiated: return 0;
    case Priority::utility: return 5;
    case Priority::background: return WorkerThreads::kBackgroundNice;
    }
    return 0;
}

bool isMainThread() {
    auto* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

void onMain(std::function<void()> fn) {
    auto* app = QCoreApplication::instance();
    if (!app) {
        fn();
        return;
    }
    QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}

void onMainAfter(double seconds, std::function<void()> fn) {
    auto* app = QCoreApplication::instance();
    if (!app) {
        fn();
        return;
    }
    // Rounds to the nearest millisecond, so 0.0126 s gives 13; a negative delay becomes 0.
    const int ms = std::max(0, static_cast<int>(seconds * 1000.0 + 0.5));
    if (isMainThread()) {
        QTimer::singleShot(ms, app, std::move(fn));
    } else {
        // From another thread the delay starts counting when the main thread handles this posted
        // call, not when the caller made it.
        QMetaObject::invokeMethod(app, [ms, app, fn = std::move(fn)]() mutable {
            QTimer::singleShot(ms, app, std::move(fn));
        }, Qt::QueuedConnection);
    }
}

void global(Priority priority, std::function<void()> fn) {
    pools().pools[static_cast<int>(priority)]->start(WorkerThreads::prepared(std::move(fn), niceValue(priority)));
}

bool waitForGlobalQueues(int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    for (auto* pool : pools().pools) {
        // One deadline covers all four pools: if the first takes 100 of 300 ms, the next gets at
        // most 200.
        if (!pool->waitForDone(std::max<qint64>(0, deadline.remainingTime())))
            return false;
    }
    return true;
}

} // namespace Dispatch
