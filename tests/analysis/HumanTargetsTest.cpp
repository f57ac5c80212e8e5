/*
 * Checks how detected faces and bodies become focus targets, with FakeVision standing in for the
 * detectors. Observations go in as fractions of the frame measured from the bottom-left corner.
 * bodyTarget turns joints into a grown rect, and humanFaceCandidates combines faces, bodies and a
 * second search around small heads. faceTargets and personTargets then give pixel rects with
 * weights. The expected numbers fix the thresholds and growth margins, so changing a constant in
 * the analysis shows up here.
 */
#include "analysis/HumanTargets.h"
#include "FakeVision.h"

#include <gtest/gtest.h>

using namespace SmartCullingService;

namespace {
// Takes the centre and side of a square, so a test can place a face by its middle. face(0.5, 0.7,
// 0.2, c) covers x 0.4 to 0.6 and y 0.6 to 0.8.
Vision::FaceObservation face(double cx, double cy, double side, double confidence) {
    return {QRectF(cx - side / 2, cy - side / 2, side, side), confidence};
}
} // namespace

TEST(HumanTargets, BodyFromConfidentJoints) {
    // The box spans 0.4 to 0.6 across and 0.2 to 0.7 up. The target grows it by 0.06 at the side
    // and 0.08 below, giving left 0.34 and lower edge 0.12.
    auto t = bodyTarget(bodyIn(QRectF(0.4, 0.2, 0.2, 0.5), 0.8, 0.65));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->jointCount, 7);
    EXPECT_NEAR(t->confidence, 0.8, 1e-12);
    EXPECT_NEAR(t->rect.left(), 0.4 - 0.06, 1e-9);
    EXPECT_NEAR(t->rect.top(), 0.2 - 0.08, 1e-9); // bottom edge in bottom-left units
    ASSERT_TRUE(t->headCenter);
    EXPECT_NEAR(t->headCenter->y(), 0.65, 1e-12);
    // Three joints at confidence 0.9 still make no body: the number of joints matters as well as
    // their confidence.
    Vision::BodyObservation few{{{Vision::JointName::nose, {0.5, 0.5}, 0.9}, {Vision::JointName::neck, {0.5, 0.4}, 0.9},
                                 {Vision::JointName::root, {0.5, 0.2}, 0.9}}};
    EXPECT_FALSE(bodyTarget(few));
}

TEST(HumanTargets, FaceAcceptanceDependsOnConfidenceAreaAndBody) {
    // 0.8 confident, area 0.004 (side 0.0632), no body: dropped.
    FakeVision v;
    v.faces = std::vector<Vision::FaceObservation>{face(0.5, 0.7, std::sqrt(0.004), 0.8)};
    EXPECT_TRUE(humanFaceCandidates(v).empty());
    // The same inside a body: kept, with the body.
    v.bodies = std::vector<Vision::BodyObservation>{bodyIn(QRectF(0.4, 0.2, 0.2, 0.5), 0.7, 0.68)};
    auto withBody = humanFaceCandidates(v);
    ASSERT_EQ(withBody.size(), 1u);
    EXPECT_TRUE(withBody[0].body);
    // Confidence 0.5 only with a body (its box grown by 0.08 counts).
    FakeVision low;
    low.faces = std::vector<Vision::FaceObservation>{face(0.5, 0.5, 0.2, 0.5)};
    EXPECT_TRUE(humanFaceCandidates(low).empty());
    // The face centre (0.5, 0.5) is outside the body rect on both axes. Vertically that rect spans
    // 0.02 to 0.48, and the further 0.08 takes it to 0.56.
    low.bodies = std::vector<Vision::BodyObservation>{bodyIn(QRectF(0.6, 0.1, 0.2, 0.3), 0.7, 0.35)};
    // Body rect spans x 0.54...0.86 after growth; grown by 0.08 more it reaches 0.46.
    EXPECT_EQ(humanFaceCandidates(low).size(), 1u);
    // A big confident face alone is fine.
    FakeVision big;
    // Area 0.01 at confidence 0.75 passes, although 0.004 at 0.8 was dropped above: a larger area
    // makes up for lower confidence.
    big.faces = std::vector<Vision::FaceObservation>{face(0.5, 0.5, 0.1, 0.75)};
    EXPECT_EQ(humanFaceCandidates(big).size(), 1u);
}

TEST(HumanTargets, HeadSearchForSmallPeopleOnly) {
    FakeVision v;
    // A distant person, 0.26 high, whose face the first pass missed.
    v.bodies = std::vector<Vision::BodyObservation>{bodyIn(QRectF(0.2, 0.2, 0.04, 0.1), 0.6, 0.3)};
    // Replies in whole-frame units, not units of the region. Confidence 0.3 is below the 0.5
    // refused without a body, so the face survives because the search started from a body.
    v.regionFaces = [](const QRectF& roi) {
        return std::optional<std::vector<Vision::FaceObservation>>(
            std::vector<Vision::FaceObservation>{face(roi.center().x(), 0.31, 0.025, 0.3)});
    };
    auto c = humanFaceCandidates(v);
    ASSERT_EQ(v.regionsAsked.size(), 1u);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_TRUE(c[0].body);
    // The region: centred on the head, its bottom 0.36 of its height below it.
    const QRectF roi = v.regionsAsked[0];
    // The body rect grows to 0.16 by 0.26, so the region is 0.0768 wide and 0.078 high. Its lower
    // edge is 0.3 - 0.02808 = 0.27192, which leaves the face at y 0.31 well inside.
    EXPECT_NEAR(roi.center().x(), 0.22, 1e-9);
    EXPECT_NEAR(roi.width(), 0.48 * 0.16, 1e-9);
    EXPECT_NEAR(roi.height(), 0.3 * 0.26, 1e-9);
    EXPECT_NEAR(roi.top(), 0.3 - 0.36 * roi.height(), 1e-9);

    // A large body (0.46 high, 0.25 wide) never triggers the search.
    FakeVision large;
    large.bodies = std::vector<Vision::BodyObservation>{bodyIn(QRectF(0.3, 0.2, 0.13, 0.34), 0.6, 0.5)};
    // The same reply is available here, so an empty result means the region was not asked for, not
    // that nothing was found in it.
    large.regionFaces = v.regionFaces;
    EXPECT_TRUE(humanFaceCandidates(large).empty());
    EXPECT_TRUE(large.regionsAsked.empty());
}

TEST(HumanTargets, HeadSearchDoesNotAddAFaceTwice) {
    FakeVision v;
    v.bodies = std::vector<Vision::BodyObservation>{bodyIn(QRectF(0.2, 0.2, 0.04, 0.1), 0.6, 0.3)};
    // The first two squares share 0.024 × 0.024 of their 0.025 × 0.025, about 0.85 as intersection
    // over union. The third has side 0.2 against a region under 0.08, and its confidence of 0.9
    // does not save it.
    v.regionFaces = [](const QRectF&) {
        return std::optional<std::vector<Vision::FaceObservation>>(std::vector<Vision::FaceObservation>{
            face(0.22, 0.31, 0.025, 0.3), face(0.221, 0.311, 0.025, 0.25), face(0.22, 0.31, 0.2, 0.9)});
    };
    // The second overlaps the first by more than 0.45; the third is too big for the region.
    EXPECT_EQ(humanFaceCandidates(v).size(), 1u);
}

TEST(HumanTargets, CandidatesSortByAreaThenConfidenceAndCut) {
    FakeVision v;
    std::vector<Vision::FaceObservation> faces;
    for (int i = 0; i < 21; ++i)
        faces.push_back(face(0.05 + 0.045 * i, 0.5, 0.1 + 0.001 * i, 0.9));
    // Equal area to the largest, within 0.00001, but more confident.
    faces.push_back(face(0.5, 0.2, std::sqrt(0.12 * 0.12 + 0.000005), 0.95));
    v.faces = faces;
    auto c = humanFaceCandidates(v);
    // 22 faces go in and 20 come out. With the confident one first, the loop's faces follow from
    // side 0.120 down to 0.102, and those of 0.101 and 0.100 are cut.
    ASSERT_EQ(c.size(), 20u);
    EXPECT_DOUBLE_EQ(c[0].face.confidence, 0.95);
    EXPECT_NEAR(c[1].face.boundingBox.width(), 0.12, 1e-12);
    EXPECT_NEAR(c[19].face.boundingBox.width(), 0.102, 1e-12);
}

TEST(HumanTargets, FaceTargetsUseEyesWhenFound) {
    FakeVision v;
    const auto f1 = face(0.3, 0.5, 0.2, 0.9), f2 = face(0.7, 0.5, 0.05, 0.9);
    // Tells the two faces apart by exact box equality, which works because the boxes are passed on
    // without being recomputed.
    v.landmarks = [&](const Vision::FaceObservation& f) -> std::optional<Vision::FaceLandmarks> {
        if (f.boundingBox == f1.boundingBox)
            return openEyes();
        return Vision::FaceLandmarks{}; // no eye points
    };
    auto targets = faceTargets(v, 1000, 500, {{f1, std::nullopt}, {f2, std::nullopt}});
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0].kind, BlurFocusKind::eyes);
    EXPECT_EQ(targets[1].kind, BlurFocusKind::face);
    EXPECT_EQ(targets[1].rect, pixelRect(f2.boundingBox, 1000, 500));
    EXPECT_EQ(targets[0].displayRect, pixelRect(f1.boundingBox, 1000, 500));
    EXPECT_DOUBLE_EQ(targets[0].weight, 3.0);  // 4 % of the frame
    EXPECT_DOUBLE_EQ(targets[1].weight, 0.8);  // 0.25 %
    // The measured rect covers the eyes while the display rect keeps the whole face, so the two
    // must not be used for each other.
    EXPECT_LT(targets[0].rect.height(), targets[0].displayRect.height());
}

TEST(HumanTargets, PersonTargetsHeaviestFirst) {
    FakeVision v;
    v.bodies = std::vector<Vision::BodyObservation>{bodyIn(QRectF(0.1, 0.1, 0.2, 0.5), 0.3, 0.55),
                                                    bodyIn(QRectF(0.5, 0.1, 0.2, 0.5), 0.9, 0.55),
                                                    bodyIn(QRectF(0.8, 0.1, 0.001, 0.001), 0.9, 0.1005)};
    auto t = personTargets(v, 100, 100);
    ASSERT_EQ(t.size(), 3u);
    // 7 is the joint count of a bodyIn body. For confidence 0.9 this is (0.175 + 0.63) × 3 =
    // 2.415.
    EXPECT_NEAR(t[0].weight, (7.0 / 12 * 0.3 + 0.9 * 0.7) * 3, 1e-9);
    // Confidence 0.3 gives (0.175 + 0.21) × 3 = 1.155, so the floor of 0.8 does not apply.
    EXPECT_NEAR(t[2].weight, std::max((7.0 / 12 * 0.3 + 0.3 * 0.7) * 3, 0.8), 1e-9);
    EXPECT_EQ(t[0].kind, BlurFocusKind::person);
}

TEST(HumanTargets, CloseUpRect) {
    // The side grows 1.65 times, 0.2 to 0.33, and the width gets another 1.08, making 0.3564. The
    // centre stays put while the result fits in the frame.
    const QRectF r = smartFaceCloseUpRect(QRectF(0.4, 0.4, 0.2, 0.2));
    EXPECT_NEAR(r.width(), 0.33 * 1.08, 1e-12);
    EXPECT_NEAR(r.height(), 0.33, 1e-12);
    EXPECT_NEAR(r.center().x(), 0.5, 1e-12);
    EXPECT_NEAR(r.center().y(), 0.5, 1e-12);
    // Near the edge: shifted inside.
    const QRectF e = smartFaceCloseUpRect(QRectF(0.0, 0.9, 0.1, 0.1));
    // Centred on the face, the rect would run from -0.0391 on the left and up to 1.0325. The full
    // height of 0.165 shows that it is moved, not clipped.
    EXPECT_GE(e.left(), 0);
    EXPECT_LE(e.bottom(), 1.0 + 1e-12);
    EXPECT_NEAR(e.height(), 0.165, 1e-12);
    // Huge face: whole frame.
    EXPECT_EQ(smartFaceCloseUpRect(QRectF(0, 0, 0.9, 0.9)), QRectF(0, 0, 1, 1));
    // A rect without width comes back unchanged instead of being grown.
    EXPECT_EQ(smartFaceCloseUpRect(QRectF(0.2, 0.2, 0, 0.1)), QRectF(0.2, 0.2, 0, 0.1));
}
