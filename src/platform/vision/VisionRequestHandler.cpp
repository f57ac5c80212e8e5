// The vision layer on dlib and OpenCV, shaped like the platform framework the
// analysis was designed for.
//
// Approximations, and why:
// - Faces: dlib's frontal face detector. Its SVM score becomes a confidence by
//   a logistic, below a fitted floor no face is reported, and its box (brow
//   to chin, tighter than the face box the analysis thresholds assume) is
//   widened by one fitted scale both ways (FaceBox.h). The fits are below,
//   with what they were fitted on.
// - Landmarks: dlib's 68-point model. The eyes are the 6-point contours
//   36-41 and 42-47 (those not open on the eye aspect ratio levelled and
//   their height set by how open they are, EyeOpenness.h), the outer lips
//   the 12 points 48-59; points are
//   normalized to the widened face box with y flipped upwards. A shape whose
//   eyes fall outside the face box counts as no landmarks.
// - Bodies: no body-pose model is packaged, so people come from box
//   detectors (OpenCV's HOG people detector for whole people, the
//   head-and-shoulders cascade for half-length people) and each box gets the
//   joints of a person in that pose at fixed fractions of the box (one table
//   below). Joints outside the frame are dropped, so a caller counting
//   joints counts the ones kept; every joint carries the detection's
//   confidence.
// - The detectors run on a reduced copy of the image (about 1,000 pixels on
//   the long side) and on enlarged crops for region searches and landmarks;
//   every box is mapped back to whole-image units.
#include "platform/vision/VisionTypes.h"
#include "platform/vision/VisionDetectors.h"
#include "platform/vision/FaceBox.h"
#include "platform/vision/EyeOpenness.h"
#include "platform/core/WorkerThreads.h"
#include "platform/vision/FaceFeaturePrint.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <future>

namespace Vision {
namespace {

// Faces. Fitted with bench/VisionProbeTool on the packaged photos
// (opencv-doc's examples/data and python3-skimage's data, 125 pictures) as
// the layer sees them (about 1,000 pixels). The human faces score 1.49
// (astronaut), 1.36 and 1.11 (the player of basketball1/2), 0.84 (messi5)
// and 0.06 (the cameraman, half turned). Every detection in a picture
// without people, and every one off the face in a picture with people
// (the astronaut's suit and flag, -0.18 and -0.20), scores -0.08 or less:
// a drawn box, a fish, coins, a chessboard. (A drawn robot's face, ml.png,
// 0.16, is a face to any detector and was left out.) Real group photos
// agree: name patches, a chest and a decoration inside people -0.49 to
// -0.18, frontal faces 0.23 and up, a profile 0.07.
// Floor: no face is reported below the score midway between the two.
constexpr double kFaceScoreFloor = 0.0;
// Region searches look at enlarged crops (a head made 80 pixels or more),
// where every score rises: over every region of those pictures, the
// half-turned face scores 0.31 and up, the astronaut's suit 0.03, coins and
// printed text 0.18 and less; only drawings of boxes and grids reach 0.39
// to 0.49, and a region is searched only where a person was found.
constexpr double kRegionScoreFloor = 0.2;
// Confidence = logistic(slope * score + offset): the half-turned faces land
// at 0.75, above the 0.72 that lets a face stand alone, frontal ones at 0.83
// and more; the floor at 0.71.
constexpr double kFaceScoreSlope = 3.0, kFaceScoreOffset = 0.9;

// Body confidence = logistic(slope * weight + offset) of the detector's
// weight. On the packaged photos without people, HOG gives false people of
// weight 0.12 to 0.81 and the cascade false heads of 0.27 to 0.50; a weight
// of 0.5 maps to 0.2, the joint floor, so all but the strongest false one
// fall away.
constexpr double kPeopleSlope = 4.0, kPeopleOffset = -3.4;
constexpr double kUpperBodySlope = 4.0, kUpperBodyOffset = -3.4;

constexpr int kReducedLongSide = 1000;

double logistic(double x) {
    if (!std::isfinite(x))
        return x > 0 ? 1.0 : 0.0;
    return 1.0 / (1.0 + std::exp(-x));
}

double faceConfidence(double score) { return logistic(kFaceScoreSlope * score + kFaceScoreOffset); }

QRectF widenFaceBox(const QRectF& d) { return FaceBox::fromDetection(d); }
QRectF narrowFaceBox(const QRectF& v) { return FaceBox::toDetection(v); }

// Joint positions as fractions of the detected box, top-left origin, where
// the detector's window puts them: its box has a margin around the person,
// and the head joints must sit on the head, because the search for a small
// person's face is placed around them.
struct JointPlace {
    JointName name;
    double x, y;
};
// HOG people window: an upright person with a margin of about an eighth.
constexpr JointPlace kWholePerson[] = {
    {JointName::leftEye, 0.54, 0.17},       {JointName::rightEye, 0.46, 0.17},
    {JointName::nose, 0.50, 0.19},          {JointName::leftEar, 0.58, 0.18},
    {JointName::rightEar, 0.42, 0.18},      {JointName::neck, 0.50, 0.27},
    {JointName::leftShoulder, 0.65, 0.30},  {JointName::rightShoulder, 0.35, 0.30},
    {JointName::leftElbow, 0.70, 0.45},     {JointName::rightElbow, 0.30, 0.45},
    {JointName::leftWrist, 0.70, 0.57},     {JointName::rightWrist, 0.30, 0.57},
    {JointName::root, 0.50, 0.55},          {JointName::leftHip, 0.58, 0.56},
    {JointName::rightHip, 0.42, 0.56},      {JointName::leftKnee, 0.56, 0.72},
    {JointName::rightKnee, 0.44, 0.72},     {JointName::leftAnkle, 0.56, 0.87},
    {JointName::rightAnkle, 0.44, 0.87},
};
// Head-and-shoulders window: the head in the upper middle, the shoulders
// towards the lower corners.
constexpr JointPlace kHalfLength[] = {
    {JointName::leftEye, 0.57, 0.38},      {JointName::rightEye, 0.43, 0.38},
    {JointName::nose, 0.50, 0.45},         {JointName::leftEar, 0.63, 0.40},
    {JointName::rightEar, 0.37, 0.40},     {JointName::neck, 0.50, 0.70},
    {JointName::leftShoulder, 0.85, 0.88}, {JointName::rightShoulder, 0.15, 0.88},
};

template <size_t N>
BodyObservation bodyFrom(const JointPlace (&table)[N], const QRectF& box, double confidence, double imageW,
                         double imageH) {
    BodyObservation body;
    for (const JointPlace& j : table) {
        const double px = box.x() + j.x * box.width(), py = box.y() + j.y * box.height();
        if (px < 0 || py < 0 || px > imageW || py > imageH)
            continue; // outside the frame: not seen
        body.joints.push_back({j.name, QPointF(px / imageW, 1.0 - py / imageH), confidence});
    }
    return body;
}

QImage grayOf(const QImage& image) {
    if (image.format() == QImage::Format_Grayscale8)
        return image;
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32
        && image.format() != QImage::Format_ARGB32_Premultiplied)
        return image.convertToFormat(QImage::Format_Grayscale8);
    // A plain loop is several times faster than the general conversion on
    // the full analysis image.
    QImage gray(image.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uchar* out = gray.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = in[x];
            out[x] = static_cast<uchar>((qRed(p) * 77 + qGreen(p) * 150 + qBlue(p) * 29 + 128) >> 8);
        }
    }
    return gray;
}

// Averages n × n blocks: a quick, alias-free reduction by a whole factor.
QImage boxReduced(const QImage& gray, int n);

QImage grayCrop(const QImage& image, const QRect& crop);

// The same straight from colour, without a full-size grey copy.
QImage boxReducedGray(const QImage& image, int n) {
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32
        && image.format() != QImage::Format_ARGB32_Premultiplied)
        return boxReduced(grayOf(image), n);
    const int w = image.width() / n, h = image.height() / n;
    if (n < 2 || w < 1 || h < 1)
        return grayOf(image);
    QImage out(w, h, QImage::Format_Grayscale8);
    const unsigned area = static_cast<unsigned>(n * n);
    uchar* outBits = out.bits(); // detached once, before the bands write into it
    const qsizetype outStride = out.bytesPerLine();
    auto band = [&](int y0, int y1) {
        std::vector<unsigned> sums(static_cast<size_t>(w));
        for (int y = y0; y < y1; ++y) {
            std::fill(sums.begin(), sums.end(), 0u);
            for (int dy = 0; dy < n; ++dy) {
                const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y * n + dy));
                for (int x = 0; x < w; ++x) {
                    const QRgb* p = row + x * n;
                    unsigned s = 0;
                    for (int dx = 0; dx < n; ++dx)
                        s += (qRed(p[dx]) * 77 + qGreen(p[dx]) * 150 + qBlue(p[dx]) * 29 + 128) >> 8;
                    sums[static_cast<size_t>(x)] += s;
                }
            }
            uchar* o = outBits + y * outStride;
            for (int x = 0; x < w; ++x)
                o[x] = static_cast<uchar>((sums[static_cast<size_t>(x)] + area / 2) / area);
        }
    };
    // The full analysis image is millions of pixels and every detector waits
    // for this copy: bands of rows on a few threads.
    constexpr int kBands = 4;
    WorkerThreads::forEachIndex(kBands, kBands, [&](size_t b) {
        band(h * int(b) / kBands, h * (int(b) + 1) / kBands);
    });
    return out;
}

// grayOf(image.copy(crop)) without the colour copy.
QImage grayCrop(const QImage& image, const QRect& crop) {
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32
        && image.format() != QImage::Format_ARGB32_Premultiplied)
        return grayOf(image.copy(crop));
    const QRect r = crop.intersected(image.rect());
    if (r != crop || r.isEmpty())
        return grayOf(image.copy(crop));
    QImage gray(r.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < r.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(image.constScanLine(r.y() + y)) + r.x();
        uchar* out = gray.scanLine(y);
        for (int x = 0; x < r.width(); ++x) {
            const QRgb p = in[x];
            out[x] = static_cast<uchar>((qRed(p) * 77 + qGreen(p) * 150 + qBlue(p) * 29 + 128) >> 8);
        }
    }
    return gray;
}

QImage boxReduced(const QImage& gray, int n) {
    const int w = gray.width() / n, h = gray.height() / n;
    if (n < 2 || w < 1 || h < 1)
        return gray;
    QImage out(w, h, QImage::Format_Grayscale8);
    std::vector<unsigned> sums(static_cast<size_t>(w));
    const unsigned area = static_cast<unsigned>(n * n);
    for (int y = 0; y < h; ++y) {
        std::fill(sums.begin(), sums.end(), 0u);
        for (int dy = 0; dy < n; ++dy) {
            const uchar* row = gray.constScanLine(y * n + dy);
            for (int x = 0; x < w; ++x) {
                const uchar* p = row + x * n;
                unsigned s = 0;
                for (int dx = 0; dx < n; ++dx)
                    s += p[dx];
                sums[static_cast<size_t>(x)] += s;
            }
        }
        uchar* o = out.scanLine(y);
        for (int x = 0; x < w; ++x)
            o[x] = static_cast<uchar>((sums[static_cast<size_t>(x)] + area / 2) / area);
    }
    return out;
}

// Scales a grey image by factor (never to nothing).
QImage scaledGray(const QImage& gray, double factor) {
    if (std::abs(factor - 1.0) < 1e-9)
        return gray;
    const int w = std::max(1, static_cast<int>(std::lround(gray.width() * factor)));
    const int h = std::max(1, static_cast<int>(std::lround(gray.height() * factor)));
    QImage s = gray.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return grayOf(s);
}

class DetectorHandler final : public ImageRequestHandler {
public:
    explicit DetectorHandler(const QImage& image) {
        if (!image.isNull() && image.width() > 0 && image.height() > 0) {
            image_ = image;
            W_ = image.width();
            H_ = image.height();
        }
    }

    std::optional<std::vector<BodyObservation>> detectBodies() override {
        runWholeImage();
        return bodies_;
    }

    std::optional<std::vector<FaceObservation>> detectFaces() override {
        runWholeImage();
        return faces_;
    }

    std::optional<std::vector<FaceObservation>> detectFaces(const QRectF& roi) override {
        if (image_.isNull())
            return std::nullopt;
        const QRectF region(roi.x() * W_, (1.0 - roi.y() - roi.height()) * H_, roi.width() * W_,
                            roi.height() * H_);
        if (!(region.width() > 0) || !(region.height() > 0))
            return std::vector<FaceObservation>{};
        // A margin lets a face on the region's edge be found whole.
        const QRect crop = region.adjusted(-0.25 * region.width(), -0.25 * region.height(), 0.25 * region.width(),
                                           0.25 * region.height())
                               .toAlignedRect()
                               .intersected(QRect(0, 0, W_, H_));
        if (crop.width() < 2 || crop.height() < 2)
            return std::vector<FaceObservation>{};
        // Enlarge so a head filling a third of the crop reaches the detector's
        // 80-pixel window; shrink big crops for speed.
        const double shortSide = std::min(crop.width(), crop.height());
        const double longSide = std::max(crop.width(), crop.height());
        const double factor = std::clamp(std::min(320.0 / shortSide, 1600.0 / longSide), 0.05, 8.0);
        const QImage part = scaledGray(grayCrop(image_, crop), factor);
        const double fx = static_cast<double>(part.width()) / crop.width();
        const double fy = static_cast<double>(part.height()) / crop.height();
        auto found = Detectors::frontalFaces(part, kRegionScoreFloor);
        if (!found)
            return std::nullopt;
        std::vector<FaceObservation> out;
        for (const auto& d : *found) {
            const QRectF inImage(crop.x() + d.rect.x() / fx, crop.y() + d.rect.y() / fy, d.rect.width() / fx,
                                 d.rect.height() / fy);
            out.push_back({normalized(widenFaceBox(inImage)), faceConfidence(d.score)});
        }
        return out;
    }

    std::optional<std::vector<LandmarkObservation>> detectLandmarks(const std::vector<FaceObservation>& faces) override {
        if (image_.isNull())
            return std::nullopt;
        std::vector<QRectF> boxes;
        for (const FaceObservation& face : faces)
            boxes.push_back(face.boundingBox);
        cacheLandmarks(boxes);
        std::vector<LandmarkObservation> out;
        out.reserve(faces.size());
        for (const FaceObservation& face : faces)
            out.push_back({face.boundingBox, cachedLandmarks(face.boundingBox)});
        return out;
    }

private:
    QRectF normalized(const QRectF& px) const {
        return QRectF(px.x() / W_, 1.0 - (px.y() + px.height()) / H_, px.width() / W_, px.height() / H_);
    }
    QRectF pixels(const QRectF& bl) const {
        return QRectF(bl.x() * W_, (1.0 - bl.y() - bl.height()) * H_, bl.width() * W_, bl.height() * H_);
    }

    void runWholeImage() {
        if (ran_)
            return;
        ran_ = true;
        if (image_.isNull())
            return;
        const int longSide = std::max(W_, H_);
        // Large photos are reduced by a whole factor (2800 pixels become
        // 933); small ones enlarged (up to twice) so small faces still reach
        // the detector's window.
        const int whole = static_cast<int>(std::lround(static_cast<double>(longSide) / kReducedLongSide));
        const QImage reduced = whole >= 2
            ? boxReducedGray(image_, whole)
            : scaledGray(grayOf(image_), std::min(static_cast<double>(kReducedLongSide) / longSide, 2.0));
        const double fx = static_cast<double>(reduced.width()) / W_;
        const double fy = static_cast<double>(reduced.height()) / H_;

        // The three detectors are independent: run them side by side.
        auto bodyBoxes = WorkerThreads::async([&reduced] { return Detectors::wholeAndHalfLengthPeople(reduced); });
        auto found = Detectors::frontalFaces(reduced, kFaceScoreFloor);
        if (found) {
            std::vector<FaceObservation> faces;
            for (const auto& d : *found) {
                const QRectF inImage(d.rect.x() / fx, d.rect.y() / fy, d.rect.width() / fx, d.rect.height() / fy);
                faces.push_back({normalized(widenFaceBox(inImage)), faceConfidence(d.score)});
            }
            faces_ = std::move(faces);
            // The body detectors take longer; meanwhile the landmarks of these
            // faces, which the targets and the assessment ask for next.
            std::vector<QRectF> boxes;
            for (const auto& f : *faces_)
                boxes.push_back(f.boundingBox);
            cacheLandmarks(boxes);
        }
        auto [peopleBoxes, upperBoxes] = bodyBoxes.get();
        if (peopleBoxes || upperBoxes) {
            std::vector<BodyObservation> bodies;
            std::vector<QRectF> wholeRects;
            for (const auto& d : peopleBoxes.value_or(std::vector<Detectors::Detection>{})) {
                const QRectF box(d.rect.x() / fx, d.rect.y() / fy, d.rect.width() / fx, d.rect.height() / fy);
                wholeRects.push_back(box);
                bodies.push_back(bodyFrom(kWholePerson, box, logistic(kPeopleSlope * d.score + kPeopleOffset), W_, H_));
            }
            for (const auto& d : upperBoxes.value_or(std::vector<Detectors::Detection>{})) {
                const QRectF box(d.rect.x() / fx, d.rect.y() / fy, d.rect.width() / fx, d.rect.height() / fy);
                // The head and shoulders of a whole person already found.
                const bool inside = std::any_of(wholeRects.begin(), wholeRects.end(), [&](const QRectF& r) {
                    return r.contains(box.center()) && box.center().y() < r.top() + 0.4 * r.height();
                });
                if (inside)
                    continue;
                bodies.push_back(
                    bodyFrom(kHalfLength, box, logistic(kUpperBodySlope * d.score + kUpperBodyOffset), W_, H_));
            }
            bodies.erase(std::remove_if(bodies.begin(), bodies.end(),
                                        [](const BodyObservation& b) { return b.joints.empty(); }),
                         bodies.end());
            bodies_ = std::move(bodies);
        }
    }

    // Faces not seen before are worked out side by side: the shape model is
    // only read, and each face has its own crop.
    void cacheLandmarks(const std::vector<QRectF>& boxes) {
        std::vector<QRectF> fresh;
        for (const QRectF& box : boxes)
            if (!cached(box) && std::find(fresh.begin(), fresh.end(), box) == fresh.end())
                fresh.push_back(box);
        if (fresh.empty())
            return;
        std::vector<std::optional<FaceLandmarks>> found(fresh.size());
        // A group photo holds many faces.
        WorkerThreads::forEachIndex(fresh.size(), 8, [&](size_t i) { found[i] = landmarksFor(fresh[i]); });
        for (size_t i = 0; i < fresh.size(); ++i)
            landmarkCache_.push_back({fresh[i], std::move(found[i])});
    }

    bool cached(const QRectF& box) const {
        return std::any_of(landmarkCache_.begin(), landmarkCache_.end(), [&](const auto& e) { return e.first == box; });
    }

    // The targets and the assessment both ask for the same faces.
    std::optional<FaceLandmarks> cachedLandmarks(const QRectF& box) {
        for (const auto& [b, lm] : landmarkCache_)
            if (b == box)
                return lm;
        auto lm = landmarksFor(box);
        landmarkCache_.push_back({box, lm});
        return lm;
    }

    // Reads only the image and the shape model: safe beside other calls.
    std::optional<FaceLandmarks> landmarksFor(const QRectF& faceBoxBL) const {
        const QRectF face = pixels(faceBoxBL);
        if (!(face.width() >= 4) || !(face.height() >= 4))
            return std::nullopt;
        const QRectF dlibBox = narrowFaceBox(face);
        const QRect crop = dlibBox.adjusted(-0.4 * dlibBox.width(), -0.4 * dlibBox.height(), 0.4 * dlibBox.width(),
                                            0.4 * dlibBox.height())
                               .toAlignedRect()
                               .intersected(QRect(0, 0, W_, H_));
        if (crop.width() < 4 || crop.height() < 4)
            return std::nullopt;
        // The model works on any face size; keep detail without wasting time.
        const double factor = std::clamp(200.0 / dlibBox.width(), 0.1, 4.0);
        const QImage part = scaledGray(grayCrop(image_, crop), factor);
        const double fx = static_cast<double>(part.width()) / crop.width();
        const double fy = static_cast<double>(part.height()) / crop.height();
        const QRectF inPart((dlibBox.x() - crop.x()) * fx, (dlibBox.y() - crop.y()) * fy, dlibBox.width() * fx,
                            dlibBox.height() * fy);
        auto shape = Detectors::faceShape(part, inPart);
        if (!shape)
            return std::nullopt;
        auto toFace = [&](int i) {
            const QPointF p = (*shape)[static_cast<size_t>(i)];
            const double x = crop.x() + p.x() / fx, y = crop.y() + p.y() / fy;
            return FaceBox::inFaceUnits(QPointF(x, y), face);
        };
        // An eye in the image's pixels, reshaped so that its height says how
        // open it is (EyeOpenness.cpp); the face box is square in pixels.
        auto eyeInFace = [&](int first) {
            EyeOpenness::EyeContour eye;
            for (int k = 0; k < 6; ++k) {
                const QPointF p = (*shape)[static_cast<size_t>(first + k)];
                eye[static_cast<size_t>(k)] = QPointF(crop.x() + p.x() / fx, crop.y() + p.y() / fy);
            }
            std::vector<QPointF> out;
            for (const QPointF& p : EyeOpenness::forOpenness(eye))
                out.push_back(FaceBox::inFaceUnits(p, face));
            return out;
        };
        FaceLandmarks lm;
        // The subject's left eye is on the image's right: points 42-47.
        lm.leftEye = eyeInFace(42);
        lm.rightEye = eyeInFace(36);
        for (int i = 48; i <= 59; ++i)
            lm.outerLips.push_back(toFace(i));
        if (!plausible(lm))
            return std::nullopt;
        return lm;
    }

    static bool plausible(const FaceLandmarks& lm) {
        auto inside = [](const std::vector<QPointF>& pts) {
            return std::all_of(pts.begin(), pts.end(), [](const QPointF& p) {
                return std::isfinite(p.x()) && std::isfinite(p.y()) && p.x() >= 0 && p.x() <= 1 && p.y() >= 0
                    && p.y() <= 1;
            });
        };
        if (!inside(lm.leftEye) || !inside(lm.rightEye))
            return false;
        auto centre = [](const std::vector<QPointF>& pts) {
            QPointF c;
            for (const auto& p : pts)
                c += p;
            return c / static_cast<double>(pts.size());
        };
        const QPointF l = centre(lm.leftEye), r = centre(lm.rightEye);
        const double distance = std::hypot(l.x() - r.x(), l.y() - r.y());
        return l.x() > r.x() && distance >= 0.15 && distance <= 0.8;
    }

    QImage image_;
    int W_ = 0, H_ = 0;
    bool ran_ = false;
    std::optional<std::vector<FaceObservation>> faces_;
    std::optional<std::vector<BodyObservation>> bodies_;
    std::vector<std::pair<QRectF, std::optional<FaceLandmarks>>> landmarkCache_;
};

} // namespace

std::unique_ptr<ImageRequestHandler> makeImageRequestHandler(const QImage& image) {
    return std::make_unique<DetectorHandler>(image);
}

bool preloadLandmarkModel() { return Detectors::landmarkModelAvailable(); }

} // namespace Vision
