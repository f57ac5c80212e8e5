/*
 * Tests the plain values that a blur check hands to the interface: enum names and texts, verdicts,
 * rounded scores, equality and confidence. The boundary cases matter most here, because verdict,
 * focusScore, the percentages and resultConfidence all clamp or compare doubles. NaN and
 * out-of-range input must still give a usable value.
 */
#include "analysis/BlurPhotoResult.h"
#include "analysis/FaceAssessment.h"
#include "analysis/Sensitivity.h"
#include "analysis/SmartCullingService.h"

#include <gtest/gtest.h>

#include <QSet>
#include <cmath>
#include <limits>

using namespace SmartCullingService;

namespace {
BlurPhotoResult withSharpness(double s) {
    BlurPhotoResult r;
    r.sharpness = s;
    return r;
}
// Steps to the next representable double, so a test can stand directly beside a boundary and tell
// < from <=.
double below(double v) { return std::nextafter(v, -1.0); }
double above(double v) { return std::nextafter(v, 2.0); }
} // namespace

TEST(ResultModel, RawValuesRoundTripAndRejectOthers) {
    EXPECT_EQ(rawValue(BlurVerdict::review), "review");
    EXPECT_EQ(rawValue(BlurFocusKind::multiRegion), "multiRegion");
    EXPECT_EQ(rawValue(FaceEyeState::barelyOpen), "barelyOpen");
    EXPECT_EQ(rawValue(FaceExpression::smiling), "smiling");
    for (auto v : {FaceEyeState::open, FaceEyeState::barelyOpen, FaceEyeState::closed, FaceEyeState::oneClosed,
                   FaceEyeState::unknown})
        EXPECT_EQ(fromRawValue<FaceEyeState>(rawValue(v)), v);
    // Matching is exact: a different capital or a shortened word gives no value, not the nearest
    // one.
    EXPECT_FALSE(fromRawValue<BlurVerdict>("Sharp").has_value());
    EXPECT_FALSE(fromRawValue<BlurFocusKind>("").has_value());
    EXPECT_FALSE(fromRawValue<FaceExpression>("smile").has_value());
}

TEST(ResultModel, DisplayMembers) {
    EXPECT_EQ(title(BlurVerdict::blur), "Kemungkinan Blur");
    EXPECT_EQ(title(BlurVerdict::sharp), "Kemungkinan Tajam");
    EXPECT_EQ(icon(BlurVerdict::review), "questionmark.circle.fill");
    EXPECT_EQ(badgeLabel(BlurFocusKind::multiRegion), "Beberapa area");
    EXPECT_EQ(badgeIcon(BlurFocusKind::face), "face.smiling");
    EXPECT_EQ(label(FaceEyeState::oneClosed), "Satu mata tertutup");
    EXPECT_EQ(label(FaceExpression::unknown), "Ekspresi tidak terbaca");
}

TEST(ResultModel, VerdictBandsAtComputedBoundaries) {
    for (const Sensitivity& s : {lowSensitivity, normalSensitivity, highSensitivity}) {
        // Computed from the fields instead of written as decimals, because the subtraction rounds.
        // Both edges belong to review; one double further out is blur or sharp.
        const double lowEdge = s.blurCutoff - s.reviewBand, highEdge = s.blurCutoff + s.reviewBand;
        EXPECT_EQ(verdict(below(lowEdge), s), BlurVerdict::blur);
        EXPECT_EQ(verdict(lowEdge, s), BlurVerdict::review);
        EXPECT_EQ(verdict(s.blurCutoff, s), BlurVerdict::review);
        EXPECT_EQ(verdict(highEdge, s), BlurVerdict::review);
        EXPECT_EQ(verdict(above(highEdge), s), BlurVerdict::sharp);
    }
    // Comparisons with NaN are false, so the outcome depends on how the tests are ordered. An
    // unusable score has to end as blur, not as sharp.
    EXPECT_EQ(verdict(std::numeric_limits<double>::quiet_NaN(), normalSensitivity), BlurVerdict::blur);
    // In doubles the normal lower edge lies just above 0.42.
    EXPECT_EQ(verdict(0.42, normalSensitivity), BlurVerdict::blur);
}

TEST(ResultModel, FocusScoreRoundsHalfAwayFromZero) {
    struct Case {
        double sharpness;
        int score;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The score is 1 plus nine times the sharpness, rounded and kept within 1 to 10. 0.5 gives
    // 4.5, rounded to 5, so 6; 0.5 / 9 gives exactly one half and so 2, while the double below it
    // stays at 1.
    const Case cases[] = {
        {-0.3, 1}, {nan, 1}, {0.0, 1}, {below(0.5 / 9), 1}, {0.5 / 9, 2}, {0.5, 6},
        {below(8.5 / 9), 9}, {8.5 / 9, 10}, {1.0, 10}, {7.0, 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(withSharpness(c.sharpness).focusScore(), c.score) << c.sharpness;
}

TEST(ResultModel, PercentNeverShowsZeroOrHundred) {
    struct Case {
        double value;
        int percent;
    };
    // Halves round up, so 0.425 shows 43, and the result is kept within 1 to 99. NaN takes the
    // lower end and infinity the upper one.
    const Case cases[] = {{0.0, 1},  {0.004, 1}, {0.015, 2}, {0.5, 50}, {0.425, 43}, {0.996, 99}, {1.0, 99},
                          {-2, 1},   {std::numeric_limits<double>::quiet_NaN(), 1},  {std::numeric_limits<double>::infinity(), 99}};
    for (const Case& c : cases) {
        FaceAssessment f;
        f.focus = c.value;
        f.humanQuality = c.value;
        EXPECT_EQ(f.focusPercent(), c.percent) << c.value;
        EXPECT_EQ(f.humanQualityPercent(), c.percent) << c.value;
    }
}

TEST(ResultModel, EqualityUsesEveryFieldAndGroupsById) {
    auto g1 = makePhotoGroup("img_1", "IMG_1.JPG", {"/tmp/a/IMG_1.JPG"}, 0, 0, CullingFlag::none);
    // Same id as g1, but another path, count and flag. Results holding either group must still
    // compare equal.
    auto g2 = makePhotoGroup("img_1", "IMG_1.JPG", {"/tmp/b/IMG_1.JPG"}, 3, 0, CullingFlag::pick);
    BlurPhotoResult a;
    a.id = "img_1";
    a.group = g1;
    a.sharpness = 0.6;
    a.focusRegions = {QRectF(0.1, 0.1, 0.2, 0.2)};
    FaceAssessment face;
    face.reasoning = "x";
    a.faceAssessments = {face};
    BlurPhotoResult b = a;
    b.group = g2;
    EXPECT_EQ(a, b);
    // Equal results must hash alike, or a QSet or QHash would keep both.
    EXPECT_EQ(qHash(a), qHash(b));
    BlurPhotoResult c = a;
    // A change inside a nested assessment has to count as well, not just a change in the result's
    // own fields.
    c.faceAssessments[0].focus = 0.1;
    EXPECT_NE(a, c);
    BlurPhotoResult d = a;
    d.gradientScore = 0.01;
    EXPECT_NE(a, d);
    QSet<size_t> hashes{qHash(a), qHash(c), qHash(d)};
    EXPECT_EQ(hashes.size(), 3);
}

TEST(ResultModel, ResultConfidenceBand) {
    const Sensitivity s = normalSensitivity;
    // Confidence is the distance from the cutoff divided by 0.3, kept within 0.05 to 0.98. 0.15
    // gives 0.5, 0.294 just reaches 0.98, and 0.4 is capped.
    EXPECT_DOUBLE_EQ(resultConfidence(s.blurCutoff, s), 0.05);
    EXPECT_DOUBLE_EQ(resultConfidence(s.blurCutoff + 0.294, s), 0.98);
    EXPECT_DOUBLE_EQ(resultConfidence(s.blurCutoff - 0.4, s), 0.98);
    EXPECT_NEAR(resultConfidence(s.blurCutoff + 0.15, s), 0.5, 1e-12);
}
