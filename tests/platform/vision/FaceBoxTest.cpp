#include "platform/vision/FaceBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace Vision;

namespace {

// Height over width of a contour.
double ratio(const std::vector<QPointF>& points) {
    double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    for (const QPointF& p : points) {
        x0 = std::min(x0, p.x());
        x1 = std::max(x1, p.x());
        y0 = std::min(y0, p.y());
        y1 = std::max(y1, p.y());
    }
    return (y1 - y0) / (x1 - x0);
}

} // namespace

// Landmarks are read in face units: a shape keeps the proportions it has in
// pixels, or eye openness and mouth lift read low against their thresholds.
TEST(FaceBox, AnEyeKeepsItsProportionsInFaceUnits) {
    for (const QRectF& detection : {QRectF(353, 154, 180, 180), QRectF(10, 20, 73, 73), QRectF(0, 0, 643, 643)}) {
        const QRectF face = FaceBox::fromDetection(detection);
        // A six-point eye contour 0.2 as high as it is wide, where an eye is.
        const double w = 0.22 * detection.width(), x = detection.x() + 0.25 * detection.width();
        const double y = detection.y() + 0.32 * detection.height();
        const std::vector<QPointF> eye{{x, y}, {x + w / 3, y - 0.1 * w}, {x + 2 * w / 3, y - 0.1 * w},
                                       {x + w, y}, {x + 2 * w / 3, y + 0.1 * w}, {x + w / 3, y + 0.1 * w}};
        ASSERT_NEAR(ratio(eye), 0.2, 1e-12);
        std::vector<QPointF> inFace;
        for (const QPointF& p : eye)
            inFace.push_back(FaceBox::inFaceUnits(p, face));
        EXPECT_NEAR(ratio(inFace), 0.2, 1e-9);
        for (const QPointF& p : inFace) {
            EXPECT_GT(p.x(), 0);
            EXPECT_LT(p.x(), 1);
            EXPECT_GT(p.y(), 0.5) << "eyes sit in the upper half, y upwards";
            EXPECT_LT(p.y(), 1);
        }
        // The box holds the detection with the forehead above it, and maps back.
        EXPECT_TRUE(face.contains(detection));
        EXPECT_GT(detection.top() - face.top(), face.bottom() - detection.bottom());
        const QRectF back = FaceBox::toDetection(face);
        EXPECT_NEAR(back.x(), detection.x(), 1e-9);
        EXPECT_NEAR(back.y(), detection.y(), 1e-9);
        EXPECT_NEAR(back.width(), detection.width(), 1e-9);
        EXPECT_NEAR(back.height(), detection.height(), 1e-9);
    }
}
