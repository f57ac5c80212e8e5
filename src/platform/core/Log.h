#pragma once
// The system log, for the few failures the person never sees on screen (a
// photo an editor failed to open). Lines go to syslog(3) under the ident
// "velmorine", at warning level, and so reach the journal.
#include <QString>
#include <functional>

namespace Log {

// Writes one line to the system log. Any thread.
void system(const QString& line);

// Where system() lines go instead of syslog; an empty sink restores syslog.
// Returns the sink that was installed. For tests that read the lines.
using Sink = std::function<void(const QString& line)>;
Sink setSystemSink(Sink sink);

} // namespace Log
