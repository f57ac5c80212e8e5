/*
 * Picks a badge colour by comparing exact score values, so 0, negative numbers and 11 all fall
 * through to red.
 */
#include "workspace/viewer/AnalysisColors.h"

#include "ui/VelmorineTheme.h"

QColor focusScoreColor(int score) {
    if (score == 9 || score == 10)
        return VelmorineTheme::systemGreen().dark;
    if (score == 7 || score == 8)
        return VelmorineTheme::systemYellow().dark;
    if (score == 5 || score == 6)
        return VelmorineTheme::systemOrange().dark;
    return VelmorineTheme::systemRed().dark;
}
