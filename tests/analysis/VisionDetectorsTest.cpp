// The engine on the real detectors, with real photos from the fixtures and
// copies composed from them (a known blur, a smaller copy).
#include "analysis/SmartCullingService.h"
#include "platform/vision/VisionTypes.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <cmath>

using namespace SmartCullingService;

namespace {

QString fixture(const char* name) {
    return QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + "/fixtures/" + QString::fromUtf8(name);
}

const QImage& astronaut() {
    static const QImage image = QImage(fixture("astronaut.jpg")).convertToFormat(QImage::Format_RGB32);
    return image;
}

// Separable Gaussian blur of known sigma, edges clamped.
QImage gaussianBlur(const QImage& src, double sigma) {
    const int radius = static_cast<int>(std::ceil(3 * sigma));
    std::vector<double> k(2 * radius + 1);
    double sum = 0;
    for (int i = -radius; i <= radius; ++i)
        sum += k[i + radius] = std::exp(-(i * i) / (2 * sigma * sigma));
    for (double& v : k)
        v /= sum;
    const QImage in = src.convertToFormat(QImage::Format_RGB32);
    QImage tmp(in.size(), QImage::Format_RGB32), out(in.size(), QImage::Format_RGB32);
    auto pass = [&](const QImage& from, QImage& to, bool horizontal) {
        for (int y = 0; y < from.height(); ++y)
            for (int x = 0; x < from.width(); ++x) {
                double r = 0, g = 0, b = 0;
                for (int i = -radius; i <= radius; ++i) {
                    const int sx = horizontal ? std::clamp(x + i, 0, from.width() - 1) : x;
                    const int sy = horizontal ? y : std::clamp(y + i, 0, from.height() - 1);
                    const QRgb p = reinterpret_cast<const QRgb*>(from.constScanLine(sy))[sx];
                    r += k[i + radius] * qRed(p);
                    g += k[i + radius] * qGreen(p);
                    b += k[i + radius] * qBlue(p);
                }
                reinterpret_cast<QRgb*>(to.scanLine(y))[x] = qRgb(int(std::lround(r)), int(std::lround(g)), int(std::lround(b)));
            }
    };
    pass(in, tmp, true);
    pass(tmp, out, false);
    return out;
}

} // namespace

TEST(VisionDetectors, LandmarkModelIsInstalled) {
    EXPECT_TRUE(Vision::preloadLandmarkModel());
}

TEST(VisionDetectors, FindsTheFaceAndItsEyesInARealPhoto) {
    ASSERT_FALSE(astronaut().isNull());
    auto vision = Vision::makeImageRequestHandler(astronaut());
    auto faces = vision->detectFaces();
    ASSERT_TRUE(faces);
    ASSERT_FALSE(faces->empty());
    const Vision::FaceObservation best = faces->front();
    EXPECT_GE(best.confidence, 0.72);
    // The astronaut's face: upper middle of the frame (bottom-left units).
    EXPECT_NEAR(best.boundingBox.center().x(), 0.43, 0.06);
    EXPECT_NEAR(best.boundingBox.center().y(), 0.74, 0.06);
    auto landmarks = vision->detectLandmarks({best});
    ASSERT_TRUE(landmarks);
    ASSERT_EQ(landmarks->size(), 1u);
    ASSERT_TRUE(landmarks->front().landmarks);
    const auto& lm = *landmarks->front().landmarks;
    ASSERT_EQ(lm.leftEye.size(), 6u);
    ASSERT_EQ(lm.outerLips.size(), 12u);
    for (const auto* eye : {&lm.leftEye, &lm.rightEye})
        for (const QPointF& p : *eye) {
            EXPECT_GT(p.x(), 0);
            EXPECT_LT(p.x(), 1);
            EXPECT_GT(p.y(), 0.45); // eyes in the upper half: y grows upwards
            EXPECT_LT(p.y(), 1);
        }
    for (const QPointF& p : lm.outerLips)
        EXPECT_LT(p.y(), 0.45); // the mouth below the eyes
}

TEST(VisionDetectors, JudgesTheSmilingOpenEyedFaceSharp) {
    auto r = detectCurrentFocus(nullptr, astronaut(), normalSensitivity);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->focusKind, BlurFocusKind::eyes);
    ASSERT_FALSE(r->faceAssessments.empty());
    const FaceAssessment& face = r->faceAssessments.front();
    EXPECT_EQ(face.eyeState, FaceEyeState::open);
    EXPECT_EQ(face.expression, FaceExpression::smiling);
    EXPECT_TRUE(face.eyesDetected);
    EXPECT_EQ(r->verdict, BlurVerdict::sharp);
}

TEST(VisionDetectors, ABlurredCopyIsJudgedBlurrier) {
    const QImage blurred = gaussianBlur(astronaut(), 2.5);
    auto sharp = detectCurrentFocus(nullptr, astronaut(), normalSensitivity);
    auto soft = detectCurrentFocus(nullptr, blurred, normalSensitivity);
    ASSERT_TRUE(sharp);
    ASSERT_TRUE(soft);
    EXPECT_LT(soft->sharpness, sharp->sharpness - 0.2);
    EXPECT_NE(soft->verdict, BlurVerdict::sharp);
}

TEST(VisionDetectors, ASmallerCopyStillShowsTheFace) {
    const QImage small = astronaut().scaled(256, 256, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    auto vision = Vision::makeImageRequestHandler(small);
    auto faces = vision->detectFaces();
    ASSERT_TRUE(faces);
    ASSERT_FALSE(faces->empty());
    EXPECT_NEAR(faces->front().boundingBox.center().x(), 0.43, 0.06);
}

TEST(VisionDetectors, APhotoWithoutPeopleUsesTheGrid) {
    const QImage building(fixture("building.jpg"));
    ASSERT_FALSE(building.isNull());
    auto r = detectCurrentFocus(nullptr, building, normalSensitivity);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->focusKind, BlurFocusKind::multiRegion);
    EXPECT_TRUE(r->faceAssessments.empty());
}

TEST(VisionDetectors, BadImagesGiveFallBacksNeverNaN) {
    auto filled = [](int w, int h, QRgb c) {
        QImage i(w, h, QImage::Format_RGB32);
        i.fill(c);
        return i;
    };
    struct Case {
        const char* name;
        QImage image;
        bool result;
    };
    const Case cases[] = {
        {"black", filled(2800, 1867, qRgb(0, 0, 0)), true},
        {"white", filled(1200, 800, qRgb(255, 255, 255)), true},
        {"single colour", filled(640, 480, qRgb(20, 160, 60)), true},
        {"one pixel wide", filled(1, 900, qRgb(128, 128, 128)), false},
        {"one pixel high", filled(900, 1, qRgb(128, 128, 128)), false},
        {"tiny", filled(3, 3, qRgb(1, 2, 3)), false},
        {"null", QImage(), false},
    };
    for (const Case& c : cases) {
        auto r = detectCurrentFocus(nullptr, c.image, normalSensitivity);
        EXPECT_EQ(r.has_value(), c.result) << c.name;
        if (r) {
            EXPECT_FALSE(std::isnan(r->sharpness)) << c.name;
            EXPECT_EQ(r->sharpness, 0) << c.name;
            EXPECT_EQ(r->verdict, BlurVerdict::blur) << c.name;
            EXPECT_EQ(r->targetCount, 1) << c.name;
        }
    }
}
