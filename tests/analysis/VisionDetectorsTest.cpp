// The engine on the real detectors, with real photos from the fixtures and
// copies composed from them (a known blur, a smaller copy).
#include "analysis/SmartCullingService.h"
#include "platform/vision/VisionDetectors.h"
#include "platform/vision/VisionTypes.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>

using namespace SmartCullingService;

namespace {

QString fixture(const char* name) {
    return QStringLiteral(ANALYSIS_FIXTURES_DIR "/") + QString::fromUtf8(name);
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

// dlib's weak detections (a suit, a flag, a fish, coins, a chessboard) are no
// faces: the layer reports none below its fitted floor, on the whole image
// and in the region searches made inside people.
TEST(VisionDetectors, WeakDetectionsAreNoFaces) {
    auto vision = Vision::makeImageRequestHandler(astronaut());
    auto faces = vision->detectFaces();
    ASSERT_TRUE(faces);
    ASSERT_EQ(faces->size(), 1u) << "the face, not the suit or the flag";
    EXPECT_GE(faces->front().confidence, 0.83);
    // The lower half, where dlib finds two weak "faces" on the suit.
    auto suit = vision->detectFaces(QRectF(0.3, 0.0, 0.7, 0.45));
    ASSERT_TRUE(suit);
    EXPECT_TRUE(suit->empty());
    // The face is still found by a region search around it.
    auto head = vision->detectFaces(QRectF(0.25, 0.5, 0.4, 0.45));
    ASSERT_TRUE(head);
    EXPECT_EQ(head->size(), 1u);

    // Pictures without people from the packages the detectors were fitted on.
    const QString opencv = QStringLiteral("/usr/share/doc/opencv-doc/examples/data/");
    const QString skimage = QStringLiteral("/usr/lib/python3/dist-packages/skimage/data/");
    const QStringList peopleFree{opencv + "HappyFish.jpg", opencv + "box.png",   opencv + "left12.jpg",
                                 opencv + "aloeL.jpg",     opencv + "baboon.jpg", skimage + "coins.png",
                                 skimage + "gravel.png",   skimage + "chelsea.png", fixture("building.jpg")};
    int checked = 0;
    for (const QString& path : peopleFree) {
        const QImage photo(path);
        if (photo.isNull())
            continue;
        ++checked;
        auto found = Vision::makeImageRequestHandler(photo.convertToFormat(QImage::Format_RGB32))->detectFaces();
        ASSERT_TRUE(found) << path.toStdString();
        EXPECT_TRUE(found->empty()) << path.toStdString();
    }
    if (checked < peopleFree.size())
        std::printf("note: %lld of %lld people-free pictures present (opencv-doc, python3-skimage)\n",
                    static_cast<long long>(checked), static_cast<long long>(peopleFree.size()));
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

// The face scan shares its pyramid levels out over threads; it must find
// exactly what dlib's own scan finds, at every size (few levels, many
// levels, a low threshold that lets many candidates through).
TEST(VisionDetectors, SplitFaceScanMatchesSingleThreadedScan) {
    const QImage gray = astronaut().convertToFormat(QImage::Format_Grayscale8);
    ASSERT_FALSE(gray.isNull());
    for (const int side : {60, 100, 240, 512, 933}) {
        const QImage sized = gray.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                 .convertToFormat(QImage::Format_Grayscale8);
        for (const double threshold : {0.0, -1.0}) {
            SCOPED_TRACE(side);
            SCOPED_TRACE(threshold);
            const auto split = Vision::Detectors::frontalFaces(sized, threshold);
            const auto single = Vision::Detectors::frontalFacesSingleThreaded(sized, threshold);
            ASSERT_TRUE(split && single);
            ASSERT_EQ(split->size(), single->size());
            for (size_t i = 0; i < split->size(); ++i) {
                EXPECT_EQ((*split)[i].rect, (*single)[i].rect);
                EXPECT_EQ((*split)[i].score, (*single)[i].score);
            }
        }
    }
}

// Two faces in one photo: asked for together, their landmarks are worked out
// side by side and must be those each face gets when asked for alone.
TEST(VisionDetectors, LandmarksOfSeveralFacesMatchOneAtATime) {
    const QImage face = astronaut().scaled(700, 700, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage pair(face.width() * 2, face.height(), QImage::Format_RGB32);
    pair.fill(Qt::gray);
    {
        QPainter p(&pair);
        p.drawImage(0, 0, face);
        p.drawImage(face.width(), 0, face.mirrored(true, false));
    }
    auto together = Vision::makeImageRequestHandler(pair);
    const auto faces = together->detectFaces();
    ASSERT_TRUE(faces);
    ASSERT_GE(faces->size(), 2u);
    const auto both = together->detectLandmarks(*faces);
    ASSERT_TRUE(both);
    ASSERT_EQ(both->size(), faces->size());
    int withPoints = 0;
    for (size_t i = 0; i < faces->size(); ++i) {
        auto alone = Vision::makeImageRequestHandler(pair)->detectLandmarks({(*faces)[i]});
        ASSERT_TRUE(alone);
        ASSERT_EQ(alone->front().landmarks.has_value(), (*both)[i].landmarks.has_value());
        if (!alone->front().landmarks)
            continue;
        ++withPoints;
        EXPECT_EQ(alone->front().landmarks->leftEye, (*both)[i].landmarks->leftEye);
        EXPECT_EQ(alone->front().landmarks->rightEye, (*both)[i].landmarks->rightEye);
        EXPECT_EQ(alone->front().landmarks->outerLips, (*both)[i].landmarks->outerLips);
    }
    EXPECT_GE(withPoints, 2);
}

// The people search spreads OpenCV's scale levels over threads of its own;
// it must find what OpenCV's own multi-scale call finds (a low threshold
// gives many windows to group).
TEST(VisionDetectors, ThreadedPeopleSearchMatchesOpenCvsOwn) {
    const QImage building(fixture("building.jpg"));
    const QImage pedestrians(fixture("pedestrians.jpg"));
    ASSERT_FALSE(pedestrians.isNull());
    size_t compared = 0;
    for (const QImage& photo : {astronaut(), building, pedestrians}) {
        for (const int side : {120, 400, 933}) {
            const QImage gray = photo.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                    .convertToFormat(QImage::Format_Grayscale8);
            for (const double threshold : {0.0, -0.6}) {
                SCOPED_TRACE(side);
                SCOPED_TRACE(threshold);
                auto threaded = Vision::Detectors::wholePeople(gray, threshold);
                auto single = Vision::Detectors::wholePeopleInOneCall(gray, threshold);
                ASSERT_TRUE(threaded && single);
                // OpenCV itself gathers its levels in no fixed order.
                auto byPlace = [](const auto& a, const auto& b) {
                    return std::make_tuple(a.rect.x(), a.rect.y(), a.rect.width(), a.score)
                        < std::make_tuple(b.rect.x(), b.rect.y(), b.rect.width(), b.score);
                };
                std::sort(threaded->begin(), threaded->end(), byPlace);
                std::sort(single->begin(), single->end(), byPlace);
                ASSERT_EQ(threaded->size(), single->size());
                compared += single->size();
                for (size_t i = 0; i < threaded->size(); ++i) {
                    EXPECT_EQ((*threaded)[i].rect, (*single)[i].rect);
                    EXPECT_EQ((*threaded)[i].score, (*single)[i].score);
                }
            }
        }
    }
    EXPECT_GE(compared, 5u);
}

// Walkers about a sixth of the frame high, in a photo at the analysis size:
// the people search must still see them (the smallest people are found only
// on the largest scale levels of the reduced copy).
TEST(VisionDetectors, FindsSmallWalkingPeople) {
    const QImage photo = QImage(fixture("pedestrians.jpg"))
                             .scaled(kAnalysisPixelSize, kAnalysisPixelSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(photo.isNull());
    auto vision = Vision::makeImageRequestHandler(photo);
    auto bodies = vision->detectBodies();
    ASSERT_TRUE(bodies);
    int walkers = 0;
    for (const auto& b : *bodies) {
        double top = 1, bottom = 0;
        for (const auto& j : b.joints) {
            top = std::min(top, 1.0 - j.location.y());
            bottom = std::max(bottom, 1.0 - j.location.y());
        }
        // Upright people along the path across the upper middle.
        if (b.joints.size() >= 15 && bottom - top < 0.25 && top > 0.15 && bottom < 0.5)
            ++walkers;
    }
    EXPECT_GE(walkers, 4);
}
