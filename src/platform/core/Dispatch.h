#pragma once
// Work queues: the main thread, global pools by priority, serial queues and
// bounded operation queues. Results of background work come back through
// onMain; callers decide there whether a result is still wanted.
#include <QString>
#include <functional>

namespace Dispatch {

enum class Priority { userInteractive, userInitiated, utility, background };

// The nice value threads of that priority run at. Qt's thread priorities do
// nothing for ordinary Linux threads, so utility and background work would
// otherwise compete with the interface for cores; the two interactive levels
// stay at the normal priority, as a process cannot raise its own.
int niceValue(Priority priority);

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
