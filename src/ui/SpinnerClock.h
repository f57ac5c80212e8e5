#pragma once
// The clock of the loading spinners a painted view draws in its cells: an
// eighth of a turn every 100 ms, running only while some spinner is showing,
// so an idle view wakes nobody.
#include <functional>

class QObject;
class QTimer;

class SpinnerClock {
public:
    // The timer belongs to the owner; onTick repaints what turns.
    SpinnerClock(QObject* owner, std::function<void()> onTick);
    SpinnerClock(const SpinnerClock&) = delete;
    SpinnerClock& operator=(const SpinnerClock&) = delete;

    // Where the turn stands, in [0, 1).
    double phase() const { return phase_; }
    void setRunning(bool running);

private:
    QTimer* timer_ = nullptr;
    double phase_ = 0;
};
