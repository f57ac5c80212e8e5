#pragma once
// A named serial queue: work runs one item at a time on one worker thread,
// ordered by deadline and then by submission. The thread starts with the first
// item, so idle queues cost nothing.
#include "platform/core/Dispatch.h"

#include <QString>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <memory>
#include <thread>

class SerialQueue {
public:
    using Clock = std::chrono::steady_clock;

    SerialQueue(QString label, Dispatch::Priority priority);
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    const QString& label() const;

    void async(std::function<void()> fn);
    void asyncAfter(Clock::time_point deadline, std::function<void()> fn);
    void asyncAfter(double seconds, std::function<void()> fn);
    // Runs fn on the queue and waits for it.
    void sync(const std::function<void()>& fn);

    // Waits until nothing is queued or running, at most timeoutMs. Items whose
    // deadline lies in the future are run at once instead of waited for.
    bool drain(int timeoutMs);
    bool isCurrent() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};
