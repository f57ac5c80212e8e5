#pragma once
// The texts of the decision bar, apart from its widget.
#include "analysis/AnalysisEnums.h"

#include <QString>

namespace DecisionBarText {
// "Kurang Tajam", "Perlu Dilihat", "Tajam": the bar's own words for a verdict.
QString verdictText(BlurVerdict verdict);
// "Fokus 57%": sharpness × 100 rounded half away from zero, not clamped;
// "Fokus –" for a sharpness that is not a finite number.
QString focusValue(double sharpness);
} // namespace DecisionBarText
