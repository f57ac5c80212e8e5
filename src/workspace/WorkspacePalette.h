#pragma once
// The workspace's own fixed colours (it is always dark), and the standard
// colours it marks verdicts with.
#include "analysis/AnalysisEnums.h"

#include <QColor>

namespace WorkspacePalette {

inline QColor rgb(double r, double g, double b, double a = 1.0) { return QColor::fromRgbF(float(r), float(g), float(b), float(a)); }
inline QColor background() { return rgb(0.02, 0.024, 0.03); }
inline QColor panel() { return rgb(0.045, 0.05, 0.06); }
inline QColor panel2() { return rgb(0.07, 0.076, 0.09); }
inline QColor purple() { return rgb(0.46, 0.30, 0.78); }
inline QColor brandGold() { return rgb(0.84, 0.69, 0.38); }
inline QColor textSecondary() { return rgb(1, 1, 1, 0.6); }
inline QColor white(double opacity) { return rgb(1, 1, 1, opacity); }
inline QColor black(double opacity) { return rgb(0, 0, 0, opacity); }
inline QColor withOpacity(QColor c, double opacity) {
    c.setAlphaF(float(opacity));
    return c;
}

} // namespace WorkspacePalette

// Blur red, review orange, sharp green: the standard colours, dark values.
QColor focusBoxColor(BlurVerdict verdict);
