/*
 * Delays per-cell work with single-shot timers, so that loads run for cells that stay in view and
 * clean-ups for cells that stay out of it. An appearance cancels the waiting clean-up of its id
 * and a disappearance cancels the waiting load. Both paths end in fire, which checks the token and
 * the current visibility before running the work. One mutex guards the visible set, both timer
 * maps and the token counter.
 */
#include "library/ScrollLoadCoordinator.h"

#include <QTimer>
#include <algorithm>
#include <cmath>

ScrollLoadCoordinator::ScrollLoadCoordinator(QObject* parent)
    : QObject(parent), visible_(std::make_shared<Visible>()) {}

// The timers are children and die with the coordinator, unfired.
ScrollLoadCoordinator::~ScrollLoadCoordinator() = default;

QTimer* ScrollLoadCoordinator::schedule(double seconds) {
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    // Seconds become whole milliseconds: 0.25 gives 250, and a negative delay gives 0, which fires
    // on the next pass of the event loop.
    timer->setInterval(int(std::lround(std::max(0.0, seconds) * 1000.0)));
    return timer;
}

void ScrollLoadCoordinator::cancel(QTimer* timer) {
    if (!timer)
        return;
    // Stopping comes first, because deleteLater leaves the timer alive until the event loop gets
    // to it.
    timer->stop();
    timer->deleteLater();
}

void ScrollLoadCoordinator::appeared(const QString& id, double after, std::function<void()> action) {
    QTimer* toCancel = nullptr;
    quint64 token = 0;
    {
        std::lock_guard<std::mutex> guard(visible_->lock);
        visible_->ids.insert(id);
        if (auto it = cleanupWork_.find(id); it != cleanupWork_.end()) {
            toCancel = it->timer;
            cleanupWork_.erase(it);
        }
        if (pendingWork_.contains(id)) {
            // The load scheduled earlier keeps its deadline.
            cancel(toCancel);
            return;
        }
        // The token ties a timer to its map entry, so a timeout whose entry was replaced or
        // removed is recognised as stale.
        token = ++nextToken_;
    }
    cancel(toCancel);
    QTimer* timer = schedule(after);
    connect(timer, &QTimer::timeout, this,
            [this, id, token, action = std::move(action)] { fire(true, id, token, action); });
    {
        std::lock_guard<std::mutex> guard(visible_->lock);
        pendingWork_.insert(id, {token, timer});
    }
    timer->start();
}

void ScrollLoadCoordinator::disappeared(const QString& id, double cleanupAfter, std::function<void()> cleanup) {
    QTimer* toCancel = nullptr;
    {
        std::lock_guard<std::mutex> guard(visible_->lock);
        visible_->ids.remove(id);
        if (auto it = pendingWork_.find(id); it != pendingWork_.end()) {
            toCancel = it->timer;
            pendingWork_.erase(it);
        }
    }
    cancel(toCancel);
    if (!cleanup)
        return;

    QTimer* timer = schedule(cleanupAfter);
    quint64 token = 0;
    QTimer* replaced = nullptr;
    {
        std::lock_guard<std::mutex> guard(visible_->lock);
        token = ++nextToken_;
        // insert overwrites the entry, so the old timer has to be picked up before it.
        if (auto it = cleanupWork_.find(id); it != cleanupWork_.end())
            replaced = it->timer;
        cleanupWork_.insert(id, {token, timer});
    }
    cancel(replaced);
    connect(timer, &QTimer::timeout, this,
            [this, id, token, cleanup = std::move(cleanup)] { fire(false, id, token, cleanup); });
    timer->start();
}

void ScrollLoadCoordinator::fire(bool isLoad, const QString& id, quint64 token, const std::function<void()>& work) {
    bool current = false;
    bool visible = false;
    QTimer* timer = nullptr;
    {
        std::lock_guard<std::mutex> guard(visible_->lock);
        QHash<QString, Work>& map = isLoad ? pendingWork_ : cleanupWork_;
        // Taking the entry out before the work runs lets that work call appeared or disappeared
        // for the same id. The lock is released by then too, as std::mutex cannot be taken twice
        // by one thread.
        if (auto it = map.find(id); it != map.end() && it->token == token) {
            timer = it->timer;
            map.erase(it);
            current = true;
        }
        visible = visible_->ids.contains(id);
    }
    // The timer is still emitting timeout here, so its deletion has to wait for the event loop.
    if (timer)
        timer->deleteLater();
    if (current && visible == isLoad && work)
        work();
}

bool ScrollLoadCoordinator::isVisible(const QString& id) const {
    std::lock_guard<std::mutex> guard(visible_->lock);
    return visible_->ids.contains(id);
}

std::function<bool()> ScrollLoadCoordinator::visibilityTest(const QString& id) const {
    // The weak pointer lets the returned function outlive the coordinator; locking it keeps the
    // set and its mutex alive for the length of one call.
    std::weak_ptr<Visible> weak = visible_;
    return [weak, id] {
        std::shared_ptr<Visible> state = weak.lock();
        if (!state)
            return false;
        std::lock_guard<std::mutex> guard(state->lock);
        return state->ids.contains(id);
    };
}
