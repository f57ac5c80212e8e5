#pragma once
// Paces the work of grid cells as they scroll by: a cell's load runs only
// once it has stayed visible for a short delay, its clean-up only once it
// has stayed hidden for a longer one. A cell that only flashes past starts
// nothing; one that comes back soon keeps what it had. The set of visible
// identifiers doubles as the thumbnail loader's still-needed test.
//
// appeared/disappeared run on the main thread; isVisible on any thread. The
// delayed actions are single-shot timers owned by the coordinator, so once
// it is destroyed nothing it scheduled runs.
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>

class QTimer;

class ScrollLoadCoordinator : public QObject {
    Q_OBJECT
public:
    explicit ScrollLoadCoordinator(QObject* parent = nullptr);
    ~ScrollLoadCoordinator() override;

    // The cell of id came into view; action runs after `after` seconds if it
    // is still visible then. A load already pending keeps its first deadline.
    void appeared(const QString& id, double after, std::function<void()> action);
    // The cell left the view: its pending load is dropped and cleanup runs
    // after `cleanupAfter` seconds unless it comes back first. A repeated
    // disappearance restarts the delay.
    void disappeared(const QString& id, double cleanupAfter, std::function<void()> cleanup = {});
    // Whether the cell of id is in view. Any thread.
    bool isVisible(const QString& id) const;
    // The same test as a function that stays safe to call (answering false)
    // after the coordinator is gone, for work queued on other threads.
    std::function<bool()> visibilityTest(const QString& id) const;

private:
    struct Work {
        quint64 token = 0;
        QTimer* timer = nullptr;
    };
    struct Visible {
        mutable std::mutex lock;
        QSet<QString> ids;
    };

    void fire(bool isLoad, const QString& id, quint64 token, const std::function<void()>& work);
    QTimer* schedule(double seconds);
    static void cancel(QTimer* timer);

    std::shared_ptr<Visible> visible_;  // visibleIDs, shared with visibilityTest()
    // Guarded by visible_->lock as well, so every collection changes under one lock.
    QHash<QString, Work> pendingWork_;
    QHash<QString, Work> cleanupWork_;
    quint64 nextToken_ = 0;
};
