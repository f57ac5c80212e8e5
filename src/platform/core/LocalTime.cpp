#include "platform/core/LocalTime.h"

#include <ctime>

namespace LocalTime {

int offsetAt(qint64 utcSeconds) {
    const time_t t = static_cast<time_t>(utcSeconds);
    struct tm local {};
    if (!localtime_r(&t, &local))
        return 0;
    return static_cast<int>(local.tm_gmtoff);
}

qint64 toUtc(qint64 wallClock) {
    // Zones change their offset at most once around any one day, so the
    // offsets a day before and after are the only candidates.
    const int before = offsetAt(wallClock - 86400);
    const int after = offsetAt(wallClock + 86400);
    qint64 best = 0;
    bool found = false;
    for (const int offset : {before, after}) {
        const qint64 candidate = wallClock - offset;
        if (offsetAt(candidate) == offset && (!found || candidate < best)) {
            best = candidate;
            found = true;
        }
    }
    if (found)
        return best;
    // In the gap: the same wall-clock distance past the change.
    return wallClock - before;
}

} // namespace LocalTime
