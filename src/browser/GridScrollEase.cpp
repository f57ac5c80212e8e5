#include "browser/GridScrollEase.h"

#include <algorithm>
#include <cmath>

double GridScrollEase::easeInOut(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
}

GridScrollEase::Target GridScrollEase::centring(const QRectF& cell, double viewHeight, double minimum,
                                                double maximum) {
    const auto within = [&](double v) { return std::clamp(v, minimum, maximum); };
    Target t;
    t.value = within(std::round(cell.center().y() - viewHeight / 2));
    t.lowest = std::min(t.value, within(std::ceil(cell.bottom() - viewHeight)));
    t.highest = std::max(t.value, within(std::floor(cell.top())));
    return t;
}

void GridScrollEase::scrollTo(const Target& target, double from, double now) {
    const bool running = isRunning(now);
    if (running && hasTarget_ && target.value == target_.value)
        return;  // the next cell in the same row: the view is already on its way there
    double start = from;
    double speed = 0;
    if (running) {
        start = valueAt(now);
        speed = speedAt(now);
    }
    // On its way, the view may not show the new cell (it came faster than
    // the view moved): it goes at once to the nearest value that does. From
    // rest, the whole way is eased.
    if (running)
        start = std::clamp(start, target.lowest, target.highest);
    target_ = target;
    hasTarget_ = true;
    if (!running && start == target.value) {
        running_ = false;
        return;
    }
    fromRest_ = !running;
    from_ = start;
    speed_ = speed;
    startsAt_ = now;
    running_ = true;
}

double GridScrollEase::curveAt(double now) const {
    const double s = std::clamp((now - startsAt_) / durationMs, 0.0, 1.0);
    if (fromRest_)
        return from_ + (target_.value - from_) * easeInOut(s);
    // Hermite cubic: value and speed continuous where the target changed.
    const double s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * from_ + (s3 - 2 * s2 + s) * durationMs * speed_ + (3 * s2 - 2 * s3) * target_.value;
}

double GridScrollEase::speedAt(double now) const {
    const double s = std::clamp((now - startsAt_) / durationMs, 0.0, 1.0);
    if (fromRest_) {
        const double slope = s < 0.5 ? 4 * s : 4 * (1 - s);
        return (target_.value - from_) * slope / durationMs;
    }
    const double s2 = s * s;
    return ((6 * s2 - 6 * s) * from_ + (3 * s2 - 4 * s + 1) * durationMs * speed_ + (6 * s - 6 * s2) * target_.value)
         / durationMs;
}

double GridScrollEase::valueAt(double now) const {
    if (!hasTarget_)
        return 0;
    if (!isRunning(now))
        return target_.value;
    return fromRest_ ? curveAt(now) : std::clamp(curveAt(now), target_.lowest, target_.highest);
}
