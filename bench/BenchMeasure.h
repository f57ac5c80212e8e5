#pragma once
// Measuring helpers the window benchmarks share: a percentile of timings and
// a key press delivered the way the window system's would be.
#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <vector>

inline double percentile(std::vector<double> v, double q) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(q * double(v.size())))];
}

// A key press that does not come from the window system is first offered as a
// ShortcutOverride by Qt itself, as the window system's key would be.
inline void sendKey(QWidget* target, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}
