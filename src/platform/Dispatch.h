#pragma once
// Work queues: the main thread, global pools by priority, serial queues and
// bounded operation queues. Results of background work come back through
// onMain; callers decide there whether a result is still wanted.
#include <QString>
#include <functional>

namespace Dispatch {

enum class Priority { userInteractive, userInitiated, utility, background };

// Runs fn on the main thread, after the events already queued.
void onMain(std::function<void()> fn);
// Runs fn on the main thread after the given delay.
void onMainAfter(double seconds, std::function<void()> fn);
// Runs fn on the global pool of that priority.
void global(Priority priority, std::function<void()> fn);
// True on the thread that runs the Qt event loop (or when there is no application).
bool isMainThread();
// Blocks until every global pool is idle or the timeout passes; for tests and quit.
bool waitForGlobalQueues(int timeoutMs);

} // namespace Dispatch
