/*
 * Sorts a sharpness into one of three verdicts; with 0.52 and 0.10, a 0.50 falls in review.
 */
#include "analysis/Sensitivity.h"

namespace SmartCullingService {

BlurVerdict verdict(double s, const Sensitivity& sensitivity) {
    if (!(s >= sensitivity.blurCutoff - sensitivity.reviewBand))
        return BlurVerdict::blur;
    if (s <= sensitivity.blurCutoff + sensitivity.reviewBand)
        return BlurVerdict::review;
    return BlurVerdict::sharp;
}

} // namespace SmartCullingService
