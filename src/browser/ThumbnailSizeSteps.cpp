/*
 * Turns button presses and raw slider positions into thumbnail sizes within the toolbar's limits.
 */
#include "browser/ThumbnailSizeSteps.h"

#include <algorithm>
#include <cmath>

namespace ThumbnailSizeSteps {

double smaller(double size) { return std::max(size - buttonStep, minimum); }

double larger(double size) { return std::min(size + buttonStep, maximum); }

double sliderStop(double raw) {
    const double clamped = std::clamp(raw, minimum, maximum);
    // For 247 the stops are 246 and 250, giving 246; 248 lies midway, and a tie takes the upper
    // one.
    const double below = minimum + std::floor((clamped - minimum) / sliderStep) * sliderStep;
    const double above = std::min(below + sliderStep, maximum);
    return (clamped - below) < (above - clamped) ? below : above;
}

} // namespace ThumbnailSizeSteps
