#pragma once
// A named queue that runs at most maxConcurrent items at once.
#include "platform/core/Dispatch.h"

#include <QString>
#include <functional>
#include <memory>

class QThreadPool;

class OperationQueue {
public:
    OperationQueue(QString name, int maxConcurrent, Dispatch::Priority priority);
    ~OperationQueue();
    OperationQueue(const OperationQueue&) = delete;
    OperationQueue& operator=(const OperationQueue&) = delete;

    const QString& name() const { return name_; }
    int maxConcurrent() const;
    void addOperation(std::function<void()> fn);
    // Drops items that have not started yet.
    void cancelPending();
    bool waitForDone(int timeoutMs);

private:
    QString name_;
    int nice_ = 0;
    std::unique_ptr<QThreadPool> pool_;
};
