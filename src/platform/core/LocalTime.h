#pragma once
// Wall-clock times without a zone (as cameras record them) placed on the
// time line in the machine's local time zone (TZ, else /etc/localtime).
#include <QtGlobal>

namespace LocalTime {

// wallClock: the wall-clock fields counted as seconds since 1970 as if they
// were UTC. Result: the true instant, in seconds since 1970 UTC. A time that
// does not exist (skipped at a daylight-saving change) moves forward by the
// gap; one that occurs twice takes the earlier instant.
qint64 toUtc(qint64 wallClock);

// The local zone's offset from UTC in seconds at an instant.
int offsetAt(qint64 utcSeconds);

} // namespace LocalTime
