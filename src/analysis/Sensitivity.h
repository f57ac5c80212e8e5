#pragma once
// The decision band both clients pass to the engine, and the one rule that
// turns a sharpness into a verdict.
#include "analysis/AnalysisEnums.h"

namespace SmartCullingService {

struct Sensitivity {
    double blurCutoff = 0.52; // sharpness at the centre of the band
    double reviewBand = 0.10; // half the width of the band
};

inline constexpr Sensitivity lowSensitivity{0.44, 0.09};
inline constexpr Sensitivity normalSensitivity{0.52, 0.10};
inline constexpr Sensitivity highSensitivity{0.60, 0.10};

// Both ends of the band belong to review; a sharpness that is not a number is blur.
BlurVerdict verdict(double sharpness, const Sensitivity& sensitivity);

} // namespace SmartCullingService
