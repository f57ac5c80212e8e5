// The eye contours the vision layer hands over, read by the assessment's eye
// measure: an eye's aspect ratio, not its head's roll or dlib's leftover lid
// height, decides closed, barely open or open; and real open eyes stay open.
#include "analysis/FaceAssessmentAnalysis.h"
#include "analysis/SmartCullingService.h"
#include "platform/vision/EyeOpenness.h"
#include "platform/vision/FaceBox.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTransform>
#include <cmath>

using namespace SmartCullingService;
using Vision::EyeOpenness::EyeContour;

namespace {

// A six-point eye in image pixels (y down) in dlib's order, 40 pixels from
// corner to corner, whose aspect ratio is `ear`: the lid points at `at` and
// 1 - `at` across, the upper lid taking `upper` of the height; turned by
// `roll` degrees about its middle and placed at (200, 150).
EyeContour eye(double ear, double roll, double at = 1.0 / 3, double upper = 0.5, bool mirrored = false) {
    const double w = 40, h = ear * w;
    EyeContour p{QPointF(0, 0), QPointF(at * w, -upper * h), QPointF((1 - at) * w, -upper * h), QPointF(w, 0),
                 QPointF((1 - at) * w, (1 - upper) * h), QPointF(at * w, (1 - upper) * h)};
    QTransform t;
    t.translate(200, 150).rotate(roll).translate(-w / 2, 0);
    if (mirrored)
        t.scale(-1, 1).translate(-w, 0);
    for (QPointF& q : p)
        q = t.map(q);
    return p;
}

// As the assessment sees the handed contour: in the units of a square face box.
std::vector<QPointF> handed(const EyeContour& e) {
    const QRectF face(100, 60, 220, 220);
    std::vector<QPointF> out;
    for (const QPointF& p : Vision::EyeOpenness::forOpenness(e))
        out.push_back(Vision::FaceBox::inFaceUnits(p, face));
    return out;
}

} // namespace

TEST(EyeOpenness, AspectRatioOfDlibsSixPoints) {
    EXPECT_NEAR(Vision::EyeOpenness::aspectRatio(eye(0.3, 0)), 0.3, 1e-12);
    EXPECT_NEAR(Vision::EyeOpenness::aspectRatio(eye(0.12, 25, 0.3, 0.7)), 0.12, 1e-12);  // turning keeps it
    EXPECT_EQ(Vision::EyeOpenness::aspectRatio(EyeContour{}), 0);                          // corners together
}

TEST(EyeOpenness, TheAspectRatioDecidesTheEyeState) {
    struct Case {
        double ear;
        EyeLocalState state;
    };
    // The published boundary 0.2 stands in the middle of the barely-open band.
    const Case cases[] = {
        {0.05, EyeLocalState::closed},     {0.12, EyeLocalState::closed},     {0.14, EyeLocalState::closed},
        {0.17, EyeLocalState::barelyOpen}, {0.2, EyeLocalState::barelyOpen},  {0.23, EyeLocalState::barelyOpen},
        {0.26, EyeLocalState::open},       {0.3, EyeLocalState::open},        {0.35, EyeLocalState::open},
    };
    struct Shape {
        double roll, at, upper;
        bool mirrored;
    };
    // Level and turned heads, either eye, lids placed as dlib puts them or lopsided.
    const Shape shapes[] = {{0, 1.0 / 3, 0.5, false}, {12, 1.0 / 3, 0.5, true}, {-25, 0.3, 0.7, false},
                            {8, 0.35, 0.6, true}};
    for (const Shape& s : shapes)
        for (const Case& c : cases) {
            const auto state = estimateEye(handed(eye(c.ear, s.roll, s.at, s.upper, s.mirrored)));
            ASSERT_TRUE(state.has_value());
            EXPECT_EQ(*state, c.state) << "aspect ratio " << c.ear << ", roll " << s.roll << ", lids at " << s.at;
        }
}

TEST(EyeOpenness, ShutEyesKeepTheirOrderAndOpenEyesAreLeftAsFound) {
    double previous = -1;
    for (double ear = 0.02; ear < 0.25; ear += 0.01) {
        const auto m = measureEye(handed(eye(ear, 0)));
        ASSERT_TRUE(m.has_value());
        EXPECT_GT(m->ratio, previous) << ear;
        previous = m->ratio;
    }
    const EyeContour open = eye(0.28, 10);
    const EyeContour same = Vision::EyeOpenness::forOpenness(open);
    for (size_t i = 0; i < open.size(); ++i)
        EXPECT_EQ(same[i], open[i]);
}

TEST(EyeOpenness, PackagedOpenEyedFacesStayOpen) {
    struct Photo {
        const char* path;
        double scale;  // the small ones enlarged so their faces are measured
    };
    const Photo photos[] = {
        {"/usr/lib/python3/dist-packages/skimage/data/astronaut.png", 1},
        {"/usr/lib/python3/dist-packages/skimage/data/camera.png", 1},
        {"/usr/share/doc/opencv-doc/examples/data/basketball1.png", 2},
        {"/usr/share/doc/opencv-doc/examples/data/basketball2.png", 2},
    };
    for (const Photo& p : photos) {
        QImage image(QString::fromUtf8(p.path));
        if (image.isNull())
            GTEST_SKIP() << "packaged photos not installed (python3-skimage, opencv-doc)";
        image = image.convertToFormat(QImage::Format_RGB32);
        if (p.scale != 1)
            image = image.scaled(image.size() * p.scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const auto r = detectCurrentFocus(nullptr, image, normalSensitivity);
        ASSERT_TRUE(r.has_value()) << p.path;
        ASSERT_FALSE(r->faceAssessments.empty()) << p.path;
        EXPECT_EQ(r->faceAssessments.front().eyeState, FaceEyeState::open) << p.path;
    }
}
