// Face feature prints on dlib's face-recognition network.
//
// What the print is: the 68-point landmark shape is fitted inside the face
// detector's own box, the face is cut out in colour as a 150-pixel chip
// rotated upright, centred and scaled by those points (dlib's
// get_face_chip_details with padding 0.25, the alignment the network was
// trained on), and the chip goes through the ResNet of dlib's
// metric-learning example (DlibFaceRecognition.cpp). Its 128 values are the
// print; two prints are compared by their Euclidean distance. The network
// was trained to put one person's faces close together whatever the photo,
// which a descriptor of the chip's gradients cannot do: those told framings
// of one photo apart from other photos, not one person from another.
//
// Without the network's weights (scripts/setup fetches them; they are not in
// Debian) no print is made, and people grouping says it is not available.
//
// The threshold: see the comment at kMatchThreshold, and refit on a
// labelled shoot with bench/AnalysisFolderTool (--people).
#include "platform/vision/FaceFeaturePrint.h"
#include "platform/vision/FaceBox.h"
#include "platform/vision/VisionDetectors.h"

#include <dlib/image_processing/full_object_detection.h>
#include <dlib/image_transforms/interpolation.h>
#include <dlib/matrix.h>
#include <dlib/pixel.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace Vision {
namespace {

// The cut rests on two sets of distances. A trial of this network on real
// photos of people: crops of one photo at most 0.16 apart, one person in
// photos taken on different days up to 0.42, different people at least 0.50
// (dlib's usual 0.6 would merge some small faces). And the packaged faces
// (tests/platform/FaceFeaturePrintTest.cpp: the astronaut, messi5, the
// cameraman and the player of basketball1/2, 17 reframed, rotated, relit,
// blurred and recompressed copies of each photo): one person up to 0.443,
// also across the two basketball frames, different people 0.601 and more;
// fitMatchThreshold puts its cut at 0.522. The packaged pairs hold no one
// person on different days, so that fit would sit above the trial's closest
// different people; 0.46 lies in both gaps, misjudging no pair of either.
constexpr float kMatchThreshold = 0.46f;

constexpr double kChipPadding = 0.25; // dlib's own for this network
// The landmark model and the chip want the face at about the chip's size:
// the detector's box is brought to this many pixels first.
constexpr double kWorkingFaceWidth = 150.0;

} // namespace

bool faceFeaturePrintAvailable() { return Detectors::faceRecognitionModelAvailable(); }

std::optional<FaceFeaturePrint> faceFeaturePrint(const QImage& image, const QRectF& faceBox) {
    if (image.isNull() || image.width() < 2 || image.height() < 2)
        return std::nullopt;
    const double W = image.width(), H = image.height();
    const QRectF face(faceBox.x() * W, (1.0 - faceBox.y() - faceBox.height()) * H, faceBox.width() * W,
                      faceBox.height() * H);
    if (!(face.width() >= 4) || !(face.height() >= 4))
        return std::nullopt;
    const QRectF detectorBox = FaceBox::toDetection(face);
    const QRect crop = detectorBox
                           .adjusted(-0.5 * detectorBox.width(), -0.5 * detectorBox.height(),
                                     0.5 * detectorBox.width(), 0.5 * detectorBox.height())
                           .toAlignedRect()
                           .intersected(image.rect());
    if (crop.width() < 8 || crop.height() < 8)
        return std::nullopt;
    // Big faces are reduced first, which also keeps the work small.
    const double factor = std::clamp(kWorkingFaceWidth / detectorBox.width(), 0.05, 4.0);
    QImage part = image.copy(crop).convertToFormat(QImage::Format_RGB888);
    if (std::abs(factor - 1.0) > 1e-6)
        part = part.scaled(std::max(1, static_cast<int>(std::lround(part.width() * factor))),
                           std::max(1, static_cast<int>(std::lround(part.height() * factor))), Qt::IgnoreAspectRatio,
                           Qt::SmoothTransformation)
                   .convertToFormat(QImage::Format_RGB888);
    const QImage gray = part.convertToFormat(QImage::Format_Grayscale8);
    const double fx = static_cast<double>(part.width()) / crop.width();
    const double fy = static_cast<double>(part.height()) / crop.height();
    const QRectF inPart((detectorBox.x() - crop.x()) * fx, (detectorBox.y() - crop.y()) * fy,
                        detectorBox.width() * fx, detectorBox.height() * fy);
    const auto shape = Detectors::faceShape(gray, inPart);
    if (!shape)
        return std::nullopt;
    QImage chipImage;
    try {
        std::vector<dlib::point> points;
        points.reserve(68);
        for (const QPointF& p : *shape) {
            if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
                return std::nullopt;
            points.emplace_back(std::lround(p.x()), std::lround(p.y()));
        }
        const dlib::rectangle rect(std::lround(inPart.left()), std::lround(inPart.top()),
                                   std::lround(inPart.right()) - 1, std::lround(inPart.bottom()) - 1);
        const dlib::full_object_detection detection(rect, points);
        dlib::matrix<dlib::rgb_pixel> source(part.height(), part.width());
        for (int y = 0; y < part.height(); ++y) {
            const uchar* row = part.constScanLine(y);
            for (int x = 0; x < part.width(); ++x)
                source(y, x) = dlib::rgb_pixel(row[3 * x], row[3 * x + 1], row[3 * x + 2]);
        }
        dlib::matrix<dlib::rgb_pixel> chip;
        dlib::extract_image_chip(source, dlib::get_face_chip_details(detection, Detectors::kFaceChipSize, kChipPadding),
                                 chip);
        if (chip.nr() != Detectors::kFaceChipSize || chip.nc() != Detectors::kFaceChipSize)
            return std::nullopt;
        chipImage = QImage(Detectors::kFaceChipSize, Detectors::kFaceChipSize, QImage::Format_RGB888);
        for (int y = 0; y < Detectors::kFaceChipSize; ++y) {
            uchar* row = chipImage.scanLine(y);
            for (int x = 0; x < Detectors::kFaceChipSize; ++x) {
                const dlib::rgb_pixel& p = chip(y, x);
                row[3 * x] = p.red, row[3 * x + 1] = p.green, row[3 * x + 2] = p.blue;
            }
        }
    } catch (...) {
        return std::nullopt;
    }
    const auto descriptor = Detectors::faceDescriptor(chipImage);
    if (!descriptor)
        return std::nullopt;
    if (!std::all_of(descriptor->begin(), descriptor->end(), [](float v) { return std::isfinite(v); }))
        return std::nullopt;
    return FaceFeaturePrint{std::vector<float>(descriptor->begin(), descriptor->end())};
}

std::optional<float> featurePrintDistance(const FaceFeaturePrint& a, const FaceFeaturePrint& b) {
    if (a.values.empty() || a.values.size() != b.values.size())
        return std::nullopt;
    double sum = 0;
    for (size_t i = 0; i < a.values.size(); ++i) {
        const double d = static_cast<double>(a.values[i]) - static_cast<double>(b.values[i]);
        sum += d * d;
    }
    const float distance = static_cast<float>(std::sqrt(sum));
    if (!std::isfinite(distance))
        return std::nullopt;
    return distance;
}

float faceMatchThreshold() { return kMatchThreshold; }

std::optional<MatchThresholdFit> fitMatchThreshold(std::vector<float> same, std::vector<float> different) {
    auto finite = [](std::vector<float>& v) {
        v.erase(std::remove_if(v.begin(), v.end(), [](float x) { return !std::isfinite(x); }), v.end());
        std::sort(v.begin(), v.end());
    };
    finite(same);
    finite(different);
    if (same.empty() || different.empty())
        return std::nullopt;
    // Candidate cuts: between every two neighbouring distances of either kind.
    std::vector<float> all(same);
    all.insert(all.end(), different.begin(), different.end());
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    auto errorsAt = [&](float t) {
        // same pairs at or above t, different pairs below t
        const auto sameWrong = same.end() - std::lower_bound(same.begin(), same.end(), t);
        const auto differentWrong = std::lower_bound(different.begin(), different.end(), t) - different.begin();
        return static_cast<int>(sameWrong + differentWrong);
    };
    MatchThresholdFit fit;
    int bestErrors = -1;
    float bestGap = -1;
    std::vector<float> cuts;
    cuts.push_back(all.front());  // everything at or above: nothing matches
    for (size_t i = 0; i + 1 < all.size(); ++i)
        cuts.push_back((all[i] + all[i + 1]) / 2);
    cuts.push_back(std::nextafter(all.back(), std::numeric_limits<float>::infinity()));
    for (size_t i = 0; i < cuts.size(); ++i) {
        const float t = cuts[i];
        const int errors = errorsAt(t);
        // the width of the empty interval the cut stands in
        float gap = 0;
        if (i > 0 && i + 1 < cuts.size())
            gap = all[i] - all[i - 1];
        if (bestErrors < 0 || errors < bestErrors || (errors == bestErrors && gap > bestGap)) {
            bestErrors = errors;
            bestGap = gap;
            fit.threshold = t;
        }
    }
    fit.misjudged = bestErrors;
    fit.largestSame = same.back();
    fit.smallestDifferent = different.front();
    fit.sameCount = static_cast<int>(same.size());
    fit.differentCount = static_cast<int>(different.size());
    auto meanVar = [](const std::vector<float>& v) {
        const double mean = std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
        double var = 0;
        for (float x : v)
            var += (x - mean) * (x - mean);
        return std::pair{mean, v.size() > 1 ? var / static_cast<double>(v.size() - 1) : 0.0};
    };
    const auto [ms, vs] = meanVar(same);
    const auto [md, vd] = meanVar(different);
    const double pooled = std::sqrt((vs + vd) / 2);
    fit.separation = pooled > 0 ? (md - ms) / pooled : (md > ms ? std::numeric_limits<double>::infinity() : 0.0);
    return fit;
}

} // namespace Vision
