/*
 * Turns the photo's position, path, analysis result and capture details into display texts and
 * small row structs, without touching a widget. scoreRows takes its wording from percentText and
 * verdictText, so a change of format there reaches its rows as well. Nothing is kept between calls
 * except the fixed table of decisions.
 */
#include "workspace/panels/InspectorRows.h"

#include <QFileInfo>
#include <cmath>

namespace InspectorRows {

// The result is not clamped to 100: 0.456 becomes 45.6 and reads "46%", while 1.2 reads "120%".
QString percentText(double value) {
    // The check runs on the scaled value, because the cast to long long is undefined for NaN,
    // infinity or a number beyond its range.
    const double scaled = value * 100;
    // A value the analysis should never give: shown as missing, never cast.
    if (!std::isfinite(scaled) || std::fabs(scaled) > 1e15)
        return QStringLiteral("\u2013");
    return QString::number(static_cast<long long>(std::round(scaled))) + QLatin1Char('%');
}

QString positionText(int currentIndex, int count) {
    return QString::number(currentIndex + 1) + QStringLiteral(" / ") + QString::number(count);
}

// Only what follows the last dot counts: "a.tar.gz" gives "GZ", and a name without a dot gives an
// empty text.
QString extensionText(const QString& path) { return QFileInfo(path).suffix().toUpper(); }

QString verdictText(BlurVerdict verdict) {
    switch (verdict) {
    case BlurVerdict::blur:
        return QStringLiteral("Kurang tajam");
    case BlurVerdict::review:
        return QStringLiteral("Perlu dilihat");
    case BlurVerdict::sharp:
        return QStringLiteral("Tajam");
    }
    // Reached only by a value outside the three cases; it yields an empty text.
    return {};
}

std::array<ScoreRow, 3> scoreRows(const BlurPhotoResult& r) {
    return {ScoreRow{QStringLiteral("Fokus"), percentText(r.sharpness), verdictText(r.verdict), QStringLiteral("scope")},
            ScoreRow{QStringLiteral("Area diperiksa"), QString::number(r.targetCount), badgeLabel(r.focusKind),
                     badgeIcon(r.focusKind)},
            ScoreRow{QStringLiteral("Kepercayaan"), percentText(r.confidence), QStringLiteral("Saran, bukan keputusan"),
                     QStringLiteral("sparkles")}};
}

const std::array<DecisionRow, 3>& decisionRows() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const std::array<DecisionRow, 3> rows = {
        DecisionRow{QStringLiteral("Simpan"), QStringLiteral("checkmark.circle.fill"), CullingFlag::pick},
        DecisionRow{QStringLiteral("Pertimbangkan"), QStringLiteral("questionmark.circle"), CullingFlag::none},
        DecisionRow{QStringLiteral("Tolak"), QStringLiteral("xmark.circle.fill"), CullingFlag::reject}};
    return rows;
}

std::vector<ExifRow> exifRows(const PhotoExifInfo& e) {
    std::vector<ExifRow> rows;
    // An absent value and an empty one are both left out. The order of the calls below is the
    // order of the rows.
    const auto add = [&rows](const char* label, const std::optional<QString>& value) {
        if (value && !value->isEmpty())
            rows.push_back({QString::fromUtf8(label), *value});
    };
    add("Kamera", e.cameraModel);
    add("Lensa", e.lensModel);
    add("ISO", e.iso);
    add("Aperture", e.aperture);
    add("Kecepatan", e.shutterSpeed);
    add("Focal", e.focalLength);
    return rows;
}

} // namespace InspectorRows
