#pragma once
// Measuring helpers the benchmarks share: a percentile of timings, the
// resident size, the event loop run for a while or until work handed to the
// main thread has arrived, and a key press delivered the way the window
// system's would be.
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

inline double percentile(std::vector<double> v, double q) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(q * double(v.size())))];
}

// The process's resident size now, in MiB (0 when it cannot be read).
inline double residentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// Runs the event loop for ms milliseconds, in slices of at most sliceMs.
inline void spinFor(int ms, int sliceMs) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, sliceMs);
}

// Runs the event loop until done() holds, asleep between events as the
// application's main thread is. (processEvents with a time limit never
// sleeps: polling with it takes a core from the work being timed.)
template <class Done>
void waitOnMain(Done done) {
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// A key press that does not come from the window system is first offered as a
// ShortcutOverride by Qt itself, as the window system's key would be.
inline void sendKey(QWidget* target, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}
