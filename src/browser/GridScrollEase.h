#pragma once
// The grid's scroll to the current cell, as values over time. From rest it
// eases in and out over `durationMs`. A new target while the view is on its
// way starts a new ease from where the view is and how fast it moves, so keys
// coming faster than the animation never hold the view still, and a target
// in the same place changes nothing. Each target comes with the scroll values
// that show its cell whole; once a scroll is on its way the view never leaves
// the current target's, however fast the targets come. The view rests exactly
// on the last target, `durationMs` after it came. Times in milliseconds on
// any clock, values in scroll units.
#include <QRectF>
#include <optional>

class GridScrollEase {
public:
    static constexpr double durationMs = 250;

    struct Target {
        double value = 0;    // where the view comes to rest
        double lowest = 0;   // the values that show the target's cell:
        double highest = 0;  // lowest <= value <= highest
    };

    // The target that centres cell (content coordinates) in a view of this
    // height scrolling over [minimum, maximum]; a cell taller than the view
    // is shown by its centre only.
    static Target centring(const QRectF& cell, double viewHeight, double minimum, double maximum);

    // from: where the view stands, used when nothing is running.
    void scrollTo(const Target& target, double from, double now);
    void stop() { running_ = false; }

    bool isRunning(double now) const { return running_ && now < startsAt_ + durationMs; }
    // The view's value at now; while nothing runs, the last target's.
    double valueAt(double now) const;
    std::optional<double> target() const { return hasTarget_ ? std::optional<double>(target_.value) : std::nullopt; }

    // The ease from rest (a quadratic in and out of 0..1).
    static double easeInOut(double t);

private:
    // The curve before it is kept within the target's values, and its speed.
    double curveAt(double now) const;
    double speedAt(double now) const;  // units per ms

    bool running_ = false;
    bool hasTarget_ = false;
    bool fromRest_ = true;  // else a cubic from from_ at speed_ to the target, at rest
    double startsAt_ = 0;
    double from_ = 0;
    double speed_ = 0;
    Target target_;
};
