// Face feature prints on dlib.
//
// What the print is: the 68-point landmark shape is fitted inside the face
// detector's own box, the face is cut out as a chip rotated upright,
// centred and scaled by those points (dlib's face-chip alignment), and the
// chip, slightly blurred, is described by dlib's FHOG gradient histograms
// over a grid of cells, the whole vector L2-normalized. Two prints are
// compared by their Euclidean distance (0 to about 1.42). Libdlib-data ships no
// face-recognition network, so this is a hand-made descriptor: it tells a
// face from other faces under changes of framing, light and sharpness, not
// under large changes of pose, age or expression.
//
// The threshold: fitted with tests/platform/FaceFeaturePrintTest.cpp on the
// three usable faces of the packaged photos (python3-skimage's astronaut and
// cameraman, opencv-doc's messi5). Same-person pairs are varied copies of
// one photo (crop shift, scale, rotation by up to 10 degrees, brightness and
// contrast, blur, JPEG quality), different-person pairs copies of two
// different photos. The figures are in the comment at kMatchThreshold. Three
// people are few: refit on a labelled shoot with bench/AnalysisFolderTool
// (--people) and replace the constant.
#include "platform/vision/FaceFeaturePrint.h"
#include "platform/vision/VisionDetectors.h"

#include <dlib/image_processing/full_object_detection.h>
#include <dlib/image_transforms/interpolation.h>
#include <dlib/image_transforms/spatial_filtering.h>
#include <dlib/array2d.h>
#include <dlib/image_transforms/fhog.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Vision {
namespace {

// Fitted on the packaged faces, 17 copies of each of the three photos. With
// the detector's floor, 17, 11 and 8 of them give a face: 219 same-person
// pairs at most 0.706 apart, 411 different-person pairs at least 0.815
// apart (separation 7.5 pooled standard deviations, middle cut 0.761).
// When the weakest copies are detected too (the half-turned cameraman,
// darkened and blurred), same-person pairs reach 0.797 (363 pairs against
// 765, separation 3.6). The threshold is the middle of the gap that holds
// in both cases, so neither misjudges a pair. Copies of one photo vary
// less than the frames of a real shoot, so expect one person split over a
// few clusters rather than two people merged; a change of the detector's
// boxes moves these distances, so refit then.
constexpr float kMatchThreshold = 0.806f;

constexpr unsigned long kChipSize = 96;  // pixels of the aligned chip
constexpr double kChipPadding = 0.2;     // the face with a little of the hair line and cheeks
constexpr int kCellSize = 8;             // gradient cells: 10 x 10 of them inside the chip's border
constexpr double kChipBlurSigma = 1.5;   // evens out sharpness, noise and JPEG blocks
constexpr double kQuantization = 65535.0;

QImage grayCrop(const QImage& image, const QRect& crop) {
    QImage part = image.copy(crop);
    if (part.format() != QImage::Format_Grayscale8)
        part = part.convertToFormat(QImage::Format_Grayscale8);
    return part;
}

dlib::array2d<unsigned char> toDlib(const QImage& gray) {
    dlib::array2d<unsigned char> out(gray.height(), gray.width());
    for (int y = 0; y < gray.height(); ++y) {
        const uchar* row = gray.constScanLine(y);
        std::copy(row, row + gray.width(), &out[y][0]);
    }
    return out;
}

} // namespace

std::optional<FaceFeaturePrint> faceFeaturePrint(const QImage& image, const QRectF& faceBox) {
    if (image.isNull() || image.width() < 2 || image.height() < 2)
        return std::nullopt;
    const double W = image.width(), H = image.height();
    const QRectF face(faceBox.x() * W, (1.0 - faceBox.y() - faceBox.height()) * H, faceBox.width() * W,
                      faceBox.height() * H);
    if (!(face.width() >= 4) || !(face.height() >= 4))
        return std::nullopt;
    const QRectF detectorBox = detectorBoxForFaceBox(face);
    const QRect crop = detectorBox
                           .adjusted(-0.5 * detectorBox.width(), -0.5 * detectorBox.height(),
                                     0.5 * detectorBox.width(), 0.5 * detectorBox.height())
                           .toAlignedRect()
                           .intersected(image.rect());
    if (crop.width() < 8 || crop.height() < 8)
        return std::nullopt;
    // The landmark model and the chip want the face at about the chip's size;
    // bigger faces are reduced first, which also keeps the work small.
    const double factor = std::clamp(150.0 / detectorBox.width(), 0.05, 4.0);
    QImage part = grayCrop(image, crop);
    if (std::abs(factor - 1.0) > 1e-6)
        part = part.scaled(std::max(1, static_cast<int>(std::lround(part.width() * factor))),
                           std::max(1, static_cast<int>(std::lround(part.height() * factor))), Qt::IgnoreAspectRatio,
                           Qt::SmoothTransformation);
    if (part.format() != QImage::Format_Grayscale8)
        part = part.convertToFormat(QImage::Format_Grayscale8);
    const double fx = static_cast<double>(part.width()) / crop.width();
    const double fy = static_cast<double>(part.height()) / crop.height();
    const QRectF inPart((detectorBox.x() - crop.x()) * fx, (detectorBox.y() - crop.y()) * fy,
                        detectorBox.width() * fx, detectorBox.height() * fy);
    const auto shape = Detectors::faceShape(part, inPart);
    if (!shape)
        return std::nullopt;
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
        const dlib::array2d<unsigned char> source = toDlib(part);
        dlib::array2d<unsigned char> chip;
        dlib::extract_image_chip(source, dlib::get_face_chip_details(detection, kChipSize, kChipPadding), chip);
        dlib::array2d<unsigned char> smooth;
        dlib::gaussian_blur(chip, smooth, kChipBlurSigma);
        dlib::array2d<dlib::matrix<float, 31, 1>> cells;
        dlib::extract_fhog_features(smooth, cells, kCellSize);
        std::vector<double> histogram;
        histogram.reserve(static_cast<size_t>(cells.size()) * 31);
        for (long r = 0; r < cells.nr(); ++r)
            for (long c = 0; c < cells.nc(); ++c)
                for (long k = 0; k < 31; ++k)
                    histogram.push_back(std::max(0.0f, cells[r][c](k)));
        if (histogram.empty())
            return std::nullopt;
        const double norm = std::sqrt(std::inner_product(histogram.begin(), histogram.end(), histogram.begin(), 0.0));
        if (!(norm > 0) || !std::isfinite(norm))
            return std::nullopt;
        FaceFeaturePrint print;
        print.values.reserve(histogram.size());
        for (double v : histogram)
            print.values.push_back(
                static_cast<std::uint16_t>(std::clamp(std::lround(v / norm * kQuantization), 0L, 65535L)));
        return print;
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<float> featurePrintDistance(const FaceFeaturePrint& a, const FaceFeaturePrint& b) {
    if (a.values.empty() || a.values.size() != b.values.size())
        return std::nullopt;
    std::int64_t sum = 0;
    for (size_t i = 0; i < a.values.size(); ++i) {
        const std::int64_t d = static_cast<std::int64_t>(a.values[i]) - static_cast<std::int64_t>(b.values[i]);
        sum += d * d;
    }
    const float distance = static_cast<float>(std::sqrt(static_cast<double>(sum)) / kQuantization);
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
