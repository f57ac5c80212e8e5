/*
 * Moves a phase on by an eighth per tick and then calls back, so a full turn takes 800 ms.
 */
#include "ui/SpinnerClock.h"

#include <QTimer>
#include <cmath>

SpinnerClock::SpinnerClock(QObject* owner, std::function<void()> onTick) : timer_(new QTimer(owner)) {
    timer_->setInterval(100);
    QObject::connect(timer_, &QTimer::timeout, timer_, [this, onTick = std::move(onTick)] {
        // Eighths are exact in binary: 0.875 + 0.125 is exactly 1 and wraps to 0.
        phase_ = std::fmod(phase_ + 0.125, 1.0);
        onTick();
    });
}

void SpinnerClock::setRunning(bool running) {
    // Starting an active timer again would restart its interval, so repeated calls leave it alone.
    if (running && !timer_->isActive())
        timer_->start();
    else if (!running && timer_->isActive())
        timer_->stop();
}
