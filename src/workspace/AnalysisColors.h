#pragma once
// The colours the workspace gives analysis results: a verdict's colour (pins,
// subject boxes, close-up cards) and a focus score's badge colour. Both are
// the platform's standard colours at their dark values, as the workspace is
// always dark.
#include "analysis/AnalysisEnums.h"

#include <QColor>

namespace AnalysisColors {
// blur red, review orange, sharp green
QColor verdictColor(BlurVerdict verdict);
} // namespace AnalysisColors

// 9 and 10 green, 7 and 8 yellow, 5 and 6 orange, any other value red
QColor focusScoreColor(int score);
