// The inspector's texts from an analysis result and capture details.
#include "workspace/panels/InspectorRows.h"

#include <gtest/gtest.h>
#include <limits>

using namespace InspectorRows;

// The first row's detail follows the verdict, and the second row's detail and icon follow the
// focus kind. Changing those fields and asking again must change the texts, since the rows are
// built from the result passed in.
TEST(InspectorRowsTest, ScoreRowsFromAResult) {
    BlurPhotoResult r;
    r.sharpness = 0.574;
    r.targetCount = 2;
    r.focusKind = BlurFocusKind::face;
    r.verdict = BlurVerdict::review;
    r.confidence = 0.41;
    const auto rows = scoreRows(r);
    EXPECT_EQ(rows[0], (ScoreRow{"Fokus", "57%", "Perlu dilihat", "scope"}));
    EXPECT_EQ(rows[1], (ScoreRow{"Area diperiksa", "2", "Wajah", "face.smiling"}));
    EXPECT_EQ(rows[2], (ScoreRow{"Kepercayaan", "41%", "Saran, bukan keputusan", "sparkles"}));
    r.verdict = BlurVerdict::blur;
    r.focusKind = BlurFocusKind::multiRegion;
    // Large counts are written without a thousands separator.
    r.targetCount = 12345;
    EXPECT_EQ(scoreRows(r)[0].detail, "Kurang tajam");
    EXPECT_EQ(scoreRows(r)[1], (ScoreRow{"Area diperiksa", "12345", "Beberapa area", "square.grid.3x3"}));
    EXPECT_EQ(verdictText(BlurVerdict::sharp), "Tajam");
}

TEST(InspectorRowsTest, Percentages) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Halves round away from zero: 12.5 becomes 13 and -0.5 becomes -1. 0.29 * 100 is slightly
    // below 29 in doubles, so cutting off the decimals would give 28. Values above 1 are not
    // clamped. NaN, the infinities and the finite but huge 1e300 show a dash instead of a number.
    const std::vector<std::pair<double, QString>> cases = {
        {0.125, "13%"}, {0.98, "98%"}, {0.574, "57%"}, {0.29, "29%"}, {0, "0%"},
        {1.5, "150%"},  {-0.005, "-1%"}, {nan, "\u2013"}, {inf, "\u2013"}, {-inf, "\u2013"}, {1e300, "\u2013"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(percentText(value), text) << value;
}

TEST(InspectorRowsTest, CaptureDetailsLeaveOutEmptyRows) {
    PhotoExifInfo e;
    e.cameraModel = "X-T5";
    e.aperture = "f/2.8";
    // An empty string counts as absent, just like a field that was never set.
    e.lensModel = "";
    e.exposureBias = "+1.0 EV";  // not a row of the panel
    const auto rows = exifRows(e);
    // Must stop here on a wrong size, because the next lines index both rows.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (ExifRow{"Kamera", "X-T5"}));
    EXPECT_EQ(rows[1], (ExifRow{"Aperture", "f/2.8"}));
    e.lensModel = "XF23mmF1.4 R\nLM WR";
    e.iso = "400";
    e.shutterSpeed = "1/250";
    e.focalLength = "23mm";
    QStringList labels;
    for (const auto& row : exifRows(e))
        labels << row.label;
    // Rows come in a fixed order, not the order in which the fields were set: the lens was filled
    // in after the aperture but is listed second. The exposure bias is still set and adds no
    // label.
    EXPECT_EQ(labels, QStringList({"Kamera", "Lensa", "ISO", "Aperture", "Kecepatan", "Focal"}));
    EXPECT_TRUE(exifRows(PhotoExifInfo{}).empty());
}

TEST(InspectorRowsTest, PositionFileAndDecisions) {
    // The index counts from zero and the text from one, so index 2 reads as 3.
    EXPECT_EQ(positionText(2, 120), "3 / 120");
    // The extension is put in upper case, and a name without a dot gives an empty text.
    EXPECT_EQ(extensionText("/shoot/DSC_0001.nef"), "NEF");
    EXPECT_EQ(extensionText("/shoot/no extension"), "");
    ASSERT_EQ(decisionRows().size(), 3u);
    EXPECT_EQ(decisionRows()[0].title, "Simpan");
    EXPECT_EQ(decisionRows()[1].flag, CullingFlag::none);
    EXPECT_EQ(decisionRows()[2].icon, "xmark.circle.fill");
}
