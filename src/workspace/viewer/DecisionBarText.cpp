#include "workspace/viewer/DecisionBarText.h"

#include <cmath>

namespace DecisionBarText {

QString verdictText(BlurVerdict verdict) {
    switch (verdict) {
    case BlurVerdict::blur: return QStringLiteral("Kurang Tajam");
    case BlurVerdict::review: return QStringLiteral("Perlu Dilihat");
    case BlurVerdict::sharp: return QStringLiteral("Tajam");
    }
    return {};
}

QString focusValue(double sharpness) {
    const double percent = sharpness * 100.0;
    if (!std::isfinite(percent))
        return QStringLiteral("Fokus –");
    // Formatted from the double: a huge value is never cast to an integer; + 0.0 turns -0 into 0.
    return QStringLiteral("Fokus ") + QString::number(std::round(percent) + 0.0, 'f', 0) + QLatin1Char('%');
}

} // namespace DecisionBarText
