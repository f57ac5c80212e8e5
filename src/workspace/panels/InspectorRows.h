#pragma once
// What the inspector writes for the photo on screen: its position, the three
// figures of its analysis, its decision rows and its capture details. Plain
// texts, so they are tested without the panel.
#include "analysis/BlurPhotoResult.h"
#include "library/CullingFlag.h"
#include "library/PhotoExifInfo.h"

#include <QString>
#include <array>
#include <vector>

namespace InspectorRows {

// value x 100, rounded half away from zero, then "%"; "–" when not a number.
QString percentText(double value);
// "3 / 120"
QString positionText(int currentIndex, int count);
// "JPG", "NEF"
QString extensionText(const QString& path);
QString verdictText(BlurVerdict verdict);

struct ScoreRow {
    QString title, value, detail, icon;
    bool operator==(const ScoreRow&) const = default;
};
std::array<ScoreRow, 3> scoreRows(const BlurPhotoResult& result);

struct DecisionRow {
    QString title, icon;
    CullingFlag flag;
};
const std::array<DecisionRow, 3>& decisionRows();

struct ExifRow {
    QString label, value;
    bool operator==(const ExifRow&) const = default;
};
// Only the rows that have a value that is not empty.
std::vector<ExifRow> exifRows(const PhotoExifInfo& exif);

} // namespace InspectorRows
