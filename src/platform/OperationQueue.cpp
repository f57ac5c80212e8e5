/*
 * Wraps a private QThreadPool whose thread limit bounds how many operations run at once; each
 * function goes through WorkerThreads::prepared before it is started.
 */
#include "platform/OperationQueue.h"
#include "platform/WorkerThreads.h"

#include <QThread>
#include <QThreadPool>

OperationQueue::OperationQueue(QString name, int maxConcurrent, Dispatch::Priority priority)
    : name_(std::move(name)), pool_(std::make_unique<QThreadPool>()) {
    // A limit of zero or less becomes 1, so added work can still run.
    pool_->setMaxThreadCount(std::max(1, maxConcurrent));
    pool_->setExpiryTimeout(30000);
    switch (priority) {
    case Dispatch::Priority::userInteractive: pool_->setThreadPriority(QThread::HighPriority); break;
    case Dispatch::Priority::userInitiated: pool_->setThreadPriority(QThread::NormalPriority); break;
    case Dispatch::Priority::utility: pool_->setThreadPriority(QThread::LowPriority); break;
    case Dispatch::Priority::background: pool_->setThreadPriority(QThread::LowestPriority); break;
    }
}

// Drops what has not started, then blocks until running operations return; an operation that
// destroyed its own queue would wait for itself.
OperationQueue::~OperationQueue() {
    pool_->clear();
    pool_->waitForDone();
}

int OperationQueue::maxConcurrent() const { return pool_->maxThreadCount(); }

void OperationQueue::addOperation(std::function<void()> fn) { pool_->start(WorkerThreads::prepared(std::move(fn))); }

// Operations already running carry on.
void OperationQueue::cancelPending() { pool_->clear(); }

bool OperationQueue::waitForDone(int timeoutMs) { return pool_->waitForDone(timeoutMs); }
