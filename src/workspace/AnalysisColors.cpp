/*
 * Picks a light/dark pair per verdict or score and hands out its dark half, so no palette is
 * consulted.
 */
#include "workspace/AnalysisColors.h"

#include "platform/VelmorineTheme.h"

namespace AnalysisColors {
QColor verdictColor(BlurVerdict verdict) {
    switch (verdict) {
    case BlurVerdict::blur:
        return VelmorineTheme::systemRed().dark;
    case BlurVerdict::review:
        return VelmorineTheme::systemOrange().dark;
    case BlurVerdict::sharp:
        return VelmorineTheme::systemGreen().dark;
    }
    // Reached only by a value outside the three enumerators.
    return VelmorineTheme::systemRed().dark;
}
} // namespace AnalysisColors

// Scores match exactly; 4, 0, 11 and -1 fall through to the last return.
QColor focusScoreColor(int score) {
    if (score == 9 || score == 10)
        return VelmorineTheme::systemGreen().dark;
    if (score == 7 || score == 8)
        return VelmorineTheme::systemYellow().dark;
    if (score == 5 || score == 6)
        return VelmorineTheme::systemOrange().dark;
    return VelmorineTheme::systemRed().dark;
}
