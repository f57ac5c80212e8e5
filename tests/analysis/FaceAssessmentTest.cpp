/*
 * Checks the face assessment from the bottom up: polygon area, one eye, both eyes, expression, the
 * quality number with its wording, and last the whole analysis of an image. The helpers build eye
 * and mouth outlines from the very measures the rules look at, so each case can choose them
 * directly. The last test uses FakeVision for landmarks, which leaves the image itself to decide
 * only focus.
 */
#include "analysis/FaceAssessmentAnalysis.h"
#include "FakeVision.h"

#include <gtest/gtest.h>

using namespace SmartCullingService;

namespace {

// A four-armed star one unit wide: its height-to-width ratio is `ratio` and
// its area is s × ratio + t (worked out by hand), so the fill is chosen freely.
std::vector<QPointF> eyeWith(double ratio, double fill) {
    // Solves the area for s. For ratio 0.2 and fill 0.06, s = 0.0599 / 0.2 = 0.2995 and h = 0.1,
    // giving 0.2995 × 0.2 + 0.0001 = 0.06. The small t keeps the upper and lower inner points
    // apart. s must stay below 0.5, or the star grows wider than one unit; ratio 0.1 with fill
    // 0.05 comes close at 0.499.
    const double t = 0.0001, s = (fill - t) / ratio, h = ratio / 2;
    return {{0.5 - s, -t}, {0.5, -h}, {0.5 + s, -t}, {1.0, 0}, {0.5 + s, t}, {0.5, h}, {0.5 - s, t}, {0.0, 0}};
}

// An empty list stands for an eye that was not found; the lips stay unset.
Vision::FaceLandmarks eyes(std::vector<QPointF> left, std::vector<QPointF> right) {
    Vision::FaceLandmarks lm;
    lm.leftEye = std::move(left);
    lm.rightEye = std::move(right);
    return lm;
}

// Larger y is higher here, so a positive cornerRise lifts both corners above the middle line at
// 0.3. The centre points fix the height at 0.06 as long as the rise stays within 0.03.
std::vector<QPointF> mouth(double width, double cornerRise) {
    const double x0 = 0.5 - width / 2, x1 = 0.5 + width / 2, y = 0.3;
    return {{x0, y + cornerRise}, {x1, y + cornerRise}, {0.5, y + 0.03}, {0.5, y - 0.03},
            {x0 + 0.3 * width, y + 0.02}, {x1 - 0.3 * width, y + 0.02}, {x0 + 0.3 * width, y - 0.02}};
}

} // namespace

TEST(FaceAssessment, PolygonArea) {
    EXPECT_EQ(polygonArea({{0, 0}, {1, 1}}), 0);
    // Unordered corners of a square are put in angle order first.
    EXPECT_DOUBLE_EQ(polygonArea({{0, 0}, {2, 2}, {2, 0}, {0, 2}}), 4.0);
    // Half of 4 × 3.
    EXPECT_DOUBLE_EQ(polygonArea({{0, 0}, {4, 0}, {0, 3}}), 6.0);
    // The star is not convex: its hull would have area 0.1, so this also shows that the inner
    // points count.
    const auto star = eyeWith(0.2, 0.06);
    EXPECT_NEAR(polygonArea(star), 0.06, 1e-12);
}

TEST(FaceAssessment, OneEyeThresholds) {
    struct Case {
        double ratio, fill;
        std::optional<EyeLocalState> state;
    };
    // Pairs of rows change one measure at a time. At ratio 0.2 a fill of 0.06 is open but 0.04
    // barely open; at fill 0.05 a ratio of 0.175 is open but 0.12 barely open. At ratio 0.1, fill
    // alone lifts the eye from closed to barely open.
    const Case cases[] = {
        {0.1, 0.02, EyeLocalState::closed},     {0.12, 0.05, EyeLocalState::barelyOpen},
        {0.2, 0.06, EyeLocalState::open},       {0.2, 0.04, EyeLocalState::barelyOpen},
        {0.1, 0.05, EyeLocalState::barelyOpen}, {0.175, 0.05, EyeLocalState::open},
    };
    for (const Case& c : cases)
        EXPECT_EQ(estimateEye(eyeWith(c.ratio, c.fill)), c.state) << c.ratio << " " << c.fill;
    EXPECT_FALSE(estimateEye({{0, 0}, {1, 0}, {0.5, 0.1}}));              // fewer than 4 points
    EXPECT_FALSE(estimateEye({{0.5, 0}, {0.5, 1}, {0.5, 0.2}, {0.5, 0.3}})); // no width
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Four points and a full width, so only the NaN can cause the refusal.
    EXPECT_FALSE(estimateEye({{0, 0}, {1, 0}, {0.5, nan}, {0.5, 0.1}}));
}

TEST(FaceAssessment, BothEyes) {
    // The three shapes are rows of OneEyeThresholds, so a failure here points to how the eyes are
    // combined.
    const auto open = eyeWith(0.2, 0.06), closed = eyeWith(0.1, 0.02), barely = eyeWith(0.12, 0.05);
    EXPECT_EQ(estimateEyeState(eyes(closed, closed)), FaceEyeState::closed);
    EXPECT_EQ(estimateEyeState(eyes(open, open)), FaceEyeState::open);
    EXPECT_EQ(estimateEyeState(eyes(open, closed)), FaceEyeState::oneClosed);
    EXPECT_EQ(estimateEyeState(eyes(open, barely)), FaceEyeState::barelyOpen);
    // A missing eye is not treated alike in both cases: one open eye alone proves too little and
    // gives unknown, while one closed eye alone gives closed.
    EXPECT_EQ(estimateEyeState(eyes(open, {})), FaceEyeState::unknown);
    EXPECT_EQ(estimateEyeState(eyes({}, closed)), FaceEyeState::closed);
    EXPECT_EQ(estimateEyeState(eyes({}, {})), FaceEyeState::unknown);
}

TEST(FaceAssessment, Expression) {
    Vision::FaceLandmarks lm;
    // The lift is the corner rise over the width: 0.015 / 0.3 = 0.05, and below 0.01 / 0.2 = 0.05
    // again, so only the width differs between the two.
    lm.outerLips = mouth(0.3, 0.015); // lift 0.05
    EXPECT_EQ(estimateExpression(lm), FaceExpression::smiling);
    lm.outerLips = mouth(0.2, 0.01); // the same lift, a narrow mouth
    EXPECT_EQ(estimateExpression(lm), FaceExpression::neutral);
    lm.outerLips = mouth(0.3, 0.0);
    EXPECT_EQ(estimateExpression(lm), FaceExpression::neutral);
    lm.outerLips = {{0.4, 0.3}, {0.6, 0.3}, {0.5, 0.3}, {0.45, 0.3}, {0.55, 0.3}, {0.5, 0.3}};
    EXPECT_EQ(estimateExpression(lm), FaceExpression::unknown); // flat
    lm.outerLips.resize(5);
    EXPECT_EQ(estimateExpression(lm), FaceExpression::unknown);
}

TEST(FaceAssessment, QualityAndReasoning) {
    const double q = humanQuality(0.5, std::nullopt, 0.9, false, FaceEyeState::unknown, FaceExpression::unknown);
    // The terms are 0.065 + 0.1624 + 0.27 + 0.084 + 0.0225 = 0.6039; the next check holds the same
    // total as a plain figure.
    EXPECT_NEAR(q, 0.13 * 0.5 + 0.28 * 0.58 + 0.3 * 0.9 + 0.084 + 0.0225, 1e-12);
    EXPECT_NEAR(q, 0.6039, 1e-12);
    EXPECT_EQ(humanReasoning(q, false, FaceEyeState::unknown, FaceExpression::unknown, BlurVerdict::review),
              QString::fromUtf8("Human Quality Review \u00B7 Focus Review \u00B7 Face only + Eyes Unknown + Expression Unknown"));
    HumanBodyTarget body{QRectF(0, 0, 1, 1), 1.0, 12, std::nullopt};
    // With the best value in each argument the terms add up to exactly 1, the top of the scale.
    EXPECT_DOUBLE_EQ(humanQuality(1, body, 1, true, FaceEyeState::open, FaceExpression::smiling), 1.0);
    EXPECT_EQ(humanReasoning(1, true, FaceEyeState::open, FaceExpression::smiling, BlurVerdict::sharp),
              QString::fromUtf8("Human Quality Good \u00B7 Focus Good \u00B7 Body OK + Eyes Open + Smiling"));
    EXPECT_TRUE(humanReasoning(0.2, false, FaceEyeState::closed, FaceExpression::neutral, BlurVerdict::blur)
                    .startsWith("Human Quality Low \u00B7 Focus Soft"));
    // Not a number anywhere never leaks out.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double n = humanQuality(nan, std::nullopt, nan, true, FaceEyeState::open, FaceExpression::neutral);
    EXPECT_FALSE(std::isnan(n));
}

TEST(FaceAssessment, FacesKeepCandidateOrderAndFallBackWithoutLandmarks) {
    // An even grey has no detail, which is why the focus expected below is exactly 0.
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::gray);
    FakeVision v;
    const Vision::FaceObservation big{QRectF(0.1, 0.3, 0.3, 0.4), 0.9};
    const Vision::FaceObservation small{QRectF(0.6, 0.4, 0.1, 0.12), 0.8};
    // Answers by bounding box: the big face gets landmarks and the small one none, so a single run
    // covers both paths.
    v.landmarks = [&](const Vision::FaceObservation& f) -> std::optional<Vision::FaceLandmarks> {
        if (f.boundingBox == big.boundingBox)
            return openEyes();
        return std::nullopt;
    };
    auto faces = analyzeFaceAssessments(image, v, normalSensitivity,
                                        std::vector<HumanFaceCandidate>{{big, std::nullopt}, {small, std::nullopt}});
    // ASSERT rather than EXPECT, because the lines below index both elements.
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_EQ(faces[0].id, 0);
    EXPECT_TRUE(faces[0].eyesDetected);
    EXPECT_EQ(faces[0].eyeState, FaceEyeState::open);
    EXPECT_NEAR(faces[0].rect.y(), 1 - 0.7, 1e-12); // turned to top-left
    // The face without landmarks is kept, with unknown eyes, and its id follows its place in the
    // candidate list.
    EXPECT_EQ(faces[1].id, 1);
    EXPECT_FALSE(faces[1].eyesDetected);
    EXPECT_EQ(faces[1].eyeState, FaceEyeState::unknown);
    EXPECT_EQ(faces[1].focus, 0); // a flat grey face
    EXPECT_EQ(faces[1].verdict, BlurVerdict::blur);
    EXPECT_FALSE(faces[1].bodyDetected);
    EXPECT_TRUE(faces[1].reasoning.contains("Eyes Unknown"));
}
