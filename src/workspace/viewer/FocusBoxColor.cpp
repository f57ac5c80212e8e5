/*
 * Picks a theme colour for each blur verdict.
 */
#include "workspace/viewer/FocusBoxColor.h"

#include "ui/VelmorineTheme.h"

QColor focusBoxColor(BlurVerdict verdict) {
    switch (verdict) {
    case BlurVerdict::blur:
        return VelmorineTheme::systemRed().dark;
    case BlurVerdict::review:
        return VelmorineTheme::systemOrange().dark;
    case BlurVerdict::sharp:
        return VelmorineTheme::systemGreen().dark;
    }
    // Reached only by a value outside the three cases, which is shown as sharp.
    return VelmorineTheme::systemGreen().dark;
}
