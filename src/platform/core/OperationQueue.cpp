/*
 * Wraps a private thread pool with a concurrency cap and starts items with a nice value worked out
 * once from the priority.
 */
#include "platform/core/OperationQueue.h"
#include "platform/core/WorkerThreads.h"

#include <QThreadPool>

OperationQueue::OperationQueue(QString name, int maxConcurrent, Dispatch::Priority priority)
    : name_(std::move(name)), nice_(Dispatch::niceValue(priority)), pool_(std::make_unique<QThreadPool>()) {
    pool_->setMaxThreadCount(std::max(1, maxConcurrent));
    pool_->setExpiryTimeout(30000);
}

// Drops items not yet started, then blocks until the running ones finish, so the queue must not be
// destroyed from one of its own items.
OperationQueue::~OperationQueue() {
    pool_->clear();
    pool_->waitForDone();
}

int OperationQueue::maxConcurrent() const { return pool_->maxThreadCount(); }

void OperationQueue::addOperation(std::function<void()> fn) { pool_->start(WorkerThreads::prepared(std::move(fn), nice_)); }

void OperationQueue::cancelPending() { pool_->clear(); }

bool OperationQueue::waitForDone(int timeoutMs) { return pool_->waitForDone(timeoutMs); }
