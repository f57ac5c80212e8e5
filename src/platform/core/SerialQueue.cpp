/*
 * Runs queued functions on one lazily started thread. Callers put items into a map sorted by
 * deadline under the mutex and wake the worker, which takes the first due item, unlocks, runs it
 * and locks again. The destructor sets a stop flag, but the worker leaves only once the map is
 * empty, so items still queued run first, future ones without waiting for their time.
 */
#include "platform/core/SerialQueue.h"
#include "platform/core/WorkerThreads.h"

#include <pthread.h>

// The worker thread owns the state too, so a queue dropped from inside one of
// its own items can finish that item safely.
struct SerialQueue::State {
    QString label;
    Dispatch::Priority priority;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    // The sequence number breaks ties: of two items with equal deadlines, number 3 runs before
    // number 4.
    std::multimap<std::pair<Clock::time_point, quint64>, std::function<void()>> items;
    quint64 nextSeq = 0;
    bool running = false;
    bool stopping = false;
    // Number of drain calls in progress; above zero the worker ignores deadlines. A count lets
    // overlapping drains end independently.
    int hurry = 0;
    std::thread worker;
    std::thread::id workerId;

    void startWorkerLocked(const std::shared_ptr<State>& self);
    static void loop(std::shared_ptr<State> self);
};

SerialQueue::SerialQueue(QString label, Dispatch::Priority priority)
    : state_(std::make_shared<State>()) {
    state_->label = std::move(label);
    state_->priority = priority;
}

SerialQueue::~SerialQueue() {
    std::thread worker;
    bool onWorker = false;
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
        // Moved out under the lock so that State holds no joinable thread when it is destroyed,
        // which would terminate the process.
        worker = std::move(state_->worker);
        onWorker = std::this_thread::get_id() == state_->workerId;
    }
    state_->wake.notify_all();
    if (worker.joinable()) {
        // A thread cannot join itself; from any other thread, destruction blocks until the
        // remaining items have run.
        if (onWorker)
            worker.detach();
        else
            worker.join();
    }
}

const QString& SerialQueue::label() const { return state_->label; }

void SerialQueue::State::startWorkerLocked(const std::shared_ptr<State>& self) {
    if (worker.joinable() || stopping)
        return;
    worker = std::thread(&State::loop, self);
    workerId = worker.get_id();
}

void SerialQueue::async(std::function<void()> fn) {
    asyncAfter(Clock::now(), std::move(fn));
}

void SerialQueue::asyncAfter(double seconds, std::function<void()> fn) {
    asyncAfter(Clock::now() + std::chrono::microseconds(static_cast<long long>(seconds * 1e6)),
               std::move(fn));
}

void SerialQueue::asyncAfter(Clock::time_point deadline, std::function<void()> fn) {
    {
        std::lock_guard lock(state_->mutex);
        state_->items.emplace(std::make_pair(deadline, state_->nextSeq++), std::move(fn));
        state_->startWorkerLocked(state_);
    }
    state_->wake.notify_all();
}

void SerialQueue::sync(const std::function<void()>& fn) {
    // Queued from the worker, fn would wait behind the very item that is waiting for it.
    if (isCurrent()) {
        fn();
        return;
    }
    std::mutex doneMutex;
    std::condition_variable doneCv;
    bool done = false;
    async([&] {
        fn();
        std::lock_guard lock(doneMutex);
        done = true;
        doneCv.notify_all();
    });
    std::unique_lock lock(doneMutex);
    doneCv.wait(lock, [&] { return done; });
}

bool SerialQueue::isCurrent() const {
    std::lock_guard lock(state_->mutex);
    return state_->worker.joinable() && std::this_thread::get_id() == state_->workerId;
}

bool SerialQueue::drain(int timeoutMs) {
    std::unique_lock lock(state_->mutex);
    ++state_->hurry;
    state_->wake.notify_all();
    // A running item counts as work, so a call made from an item of this queue uses up its timeout
    // and returns false.
    const bool ok = state_->idle.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        return state_->items.empty() && !state_->running;
    });
    --state_->hurry;
    return ok;
}

void SerialQueue::State::loop(std::shared_ptr<State> self) {
    WorkerThreads::prepareCurrent();
    State& s = *self;
    {
        if (const int nice = Dispatch::niceValue(s.priority); nice > 0)
            WorkerThreads::lowerCurrentPriority(nice);
        // Linux allows a thread name 15 bytes plus the terminator; an ASCII label keeps its last
        // 15 characters.
        const QByteArray name = s.label.right(15).toUtf8();
        pthread_setname_np(pthread_self(), name.constData());
    }
    std::unique_lock lock(s.mutex);
    for (;;) {
        if (s.items.empty()) {
            s.idle.notify_all();
            if (s.stopping)
                return;
            s.wake.wait(lock);
            continue;
        }
        auto it = s.items.begin();
        if (s.hurry == 0 && !s.stopping && it->first.first > Clock::now()) {
            // A new item, a drain or the destructor can end this wait early, so the loop looks at
            // the first item afresh.
            s.wake.wait_until(lock, it->first.first);
            continue;
        }
        auto fn = std::move(it->second);
        s.items.erase(it);
        s.running = true;
        lock.unlock();
        // Run unlocked, so the item can queue more work here.
        fn();
        fn = nullptr;  // release what the item captured outside the lock
        lock.lock();
        s.running = false;
    }
}
