/*
 * Sends each line to the installed sink or, when there is none, to syslog; a mutex guards the
 * shared sink slot.
 */
#include "platform/core/Log.h"

#include <mutex>
#include <syslog.h>

namespace {

std::mutex& sinkLock() {
    static std::mutex lock;
    return lock;
}

Log::Sink& sinkSlot() {
    static Log::Sink sink;
    return sink;
}

void writeSyslog(const QString& line) {
    static std::once_flag opened;
    std::call_once(opened, [] { ::openlog("velmorine", LOG_PID, LOG_USER); });
    // The line is data, never a format.
    ::syslog(LOG_WARNING, "%s", line.toUtf8().constData());
}

} // namespace

namespace Log {

void system(const QString& line) {
    Sink sink;
    {
        // The sink is copied under the lock but called after its release, so it may itself call
        // system() or setSystemSink() without deadlock.
        std::lock_guard guard(sinkLock());
        sink = sinkSlot();
    }
    if (sink)
        sink(line);
    else
        writeSyslog(line);
}

Sink setSystemSink(Sink sink) {
    std::lock_guard guard(sinkLock());
    Sink previous = std::move(sinkSlot());
    sinkSlot() = std::move(sink);
    return previous;
}

} // namespace Log
