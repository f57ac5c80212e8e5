/*
 * Hands a line to the installed sink or, without one, to syslog as UTF-8 at warning level.
 */
#include "platform/Log.h"

#include <mutex>
#include <syslog.h>

namespace Log {
namespace {

std::mutex& sinkLock() {
    static std::mutex lock;
    return lock;
}
std::function<void(const QString&)>& sink() {
    static std::function<void(const QString&)> s;
    return s;
}

} // namespace

void system(const QString& line) {
    {
        // Held while the sink runs, so a sink must not call system or setSystemSink: the mutex is
        // not recursive.
        std::lock_guard<std::mutex> lock(sinkLock());
        if (sink()) {
            sink()(line);
            return;
        }
    }
    const QByteArray bytes = line.toUtf8();
    syslog(LOG_USER | LOG_WARNING, "%s", bytes.constData());
}

void setSystemSink(std::function<void(const QString&)> s) {
    std::lock_guard<std::mutex> lock(sinkLock());
    sink() = std::move(s);
}

} // namespace Log
