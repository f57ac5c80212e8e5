#pragma once
// The system log: the one failure the user does not see (an editor that
// could not open the photos) is written here. The line is passed as text,
// never as a format.
#include <QString>
#include <functional>

namespace Log {

void system(const QString& line);

// Tests catch the lines instead of the system log; an empty sink restores it.
void setSystemSink(std::function<void(const QString& line)> sink);

} // namespace Log
