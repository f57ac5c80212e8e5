// dlib lives in this file only: it is slow to compile.
#include "platform/vision/VisionDetectors.h"
#include "platform/core/WorkerThreads.h"

#include <dlib/image_processing.h>
#include <dlib/image_processing/frontal_face_detector.h>
#include <dlib/serialize.h>

#include <QFile>
#include <array>
#include <future>
#include <memory>
#include <mutex>

namespace Vision::Detectors {
namespace {

constexpr const char* kShapeModelPath = "/usr/share/dlib/shape_predictor_68_face_landmarks.dat";

// The face detector keeps scratch buffers, so it must never serve two threads
// at once; idle copies wait here for the next caller.
class DetectorPool {
public:
    std::unique_ptr<dlib::frontal_face_detector> take() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!idle_.empty()) {
                auto d = std::move(idle_.back());
                idle_.pop_back();
                return d;
            }
        }
        return std::make_unique<dlib::frontal_face_detector>(dlib::get_frontal_face_detector());
    }
    void give(std::unique_ptr<dlib::frontal_face_detector> d) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (idle_.size() < 16)
            idle_.push_back(std::move(d));
    }

private:
    std::mutex mutex_;
    std::vector<std::unique_ptr<dlib::frontal_face_detector>> idle_;
};

// The detectors and models below are never destroyed: a photo's analysis may
// still run on a worker while the process exits.
DetectorPool& detectorPool() {
    static DetectorPool& pool = *new DetectorPool;
    return pool;
}

// One predictor for every thread: the model is about 100 MB and prediction
// only reads it.
const dlib::shape_predictor* shapePredictor() {
    static std::once_flag once;
    static dlib::shape_predictor* predictor = nullptr;
    std::call_once(once, [] {
        if (!QFile::exists(QString::fromLatin1(kShapeModelPath)))
            return;
        try {
            auto p = std::make_unique<dlib::shape_predictor>();
            dlib::deserialize(kShapeModelPath) >> *p;
            predictor = p.release();
        } catch (...) {
            predictor = nullptr;
        }
    });
    return predictor;
}

// Borrows the QImage's rows without copying.
class GrayView {
public:
    explicit GrayView(const QImage& image) : image_(image) {}
    const QImage& image() const { return image_; }

private:
    const QImage& image_;
};

// dlib's generic image interface, found by argument-dependent lookup.
long num_rows(const GrayView& v) { return v.image().height(); }
long num_columns(const GrayView& v) { return v.image().width(); }
const void* image_data(const GrayView& v) { return v.image().constBits(); }
long width_step(const GrayView& v) { return v.image().bytesPerLine(); }

} // namespace
} // namespace Vision::Detectors

namespace dlib {
template <> struct image_traits<Vision::Detectors::GrayView> { typedef unsigned char pixel_type; };
} // namespace dlib

namespace Vision::Detectors {
namespace {

using FacePyramid = dlib::pyramid_down<6>;
using FaceScanner = dlib::scan_fhog_pyramid<FacePyramid>;
using FeaturePlanes = dlib::array<dlib::array2d<float>>;
using Levels = dlib::array<FeaturePlanes>;

// Maps a box of pyramid level l of a part that starts at level First back to
// the image, as one scan over the whole pyramid maps level First + l.
template <unsigned First>
struct PyramidFrom {
    dlib::drectangle rect_up(const dlib::drectangle& r, unsigned int levels) const {
        return FacePyramid().rect_up(r, First + levels);
    }
};

// The pyramid levels each thread scans: 0, 1, 2-3 and 4 onwards take about
// the same time (every level has (5/6)^2 of the area of the one above).
constexpr unsigned kPartStarts[] = {0, 1, 2, 4};
constexpr unsigned kPartCount = std::size(kPartStarts);

// The levels dlib's own scan would build for an image of this size.
unsigned long levelCount(const FaceScanner& scanner, long width, long height) {
    FacePyramid pyr;
    dlib::rectangle rect(0, 0, width - 1, height - 1);
    unsigned long levels = 0;
    do {
        rect = pyr.rect_down(rect);
        ++levels;
    } while (rect.width() >= scanner.get_min_pyramid_layer_width()
             && rect.height() >= scanner.get_min_pyramid_layer_height() && levels < scanner.get_max_pyramid_levels());
    return levels;
}

using PartDetections = std::vector<std::vector<std::pair<double, dlib::rectangle>>>; // per filter

template <unsigned First>
PartDetections scanPart(const dlib::frontal_face_detector& detector, const std::vector<const dlib::array2d<unsigned char>*>& images,
                        const GrayView& level0, unsigned last, double adjustThreshold) {
    const FaceScanner& scanner = detector.get_scanner();
    const auto& fe = scanner.get_feature_extractor();
    const int cell = static_cast<int>(scanner.get_cell_size());
    const unsigned long ww = scanner.get_fhog_window_width(), wh = scanner.get_fhog_window_height();
    const unsigned long pad = scanner.get_padding();
    Levels feats;
    feats.set_max_size(last - First);
    feats.set_size(last - First);
    for (unsigned l = First; l < last; ++l) {
        if (l == 0)
            fe(level0, feats[0], cell, static_cast<int>(wh), static_cast<int>(ww));
        else
            fe(*images[l], feats[l - First], cell, static_cast<int>(wh), static_cast<int>(ww));
    }
    PartDetections out(detector.num_detectors());
    for (unsigned long i = 0; i < detector.num_detectors(); ++i) {
        const double thresh = detector.get_w(i)(scanner.get_num_dimensions());
        dlib::impl::detect_from_fhog_pyramid<PyramidFrom<First>>(feats, fe, detector.get_processed_w(i).get_detect_argument(),
                                                                 thresh + adjustThreshold, wh - 2 * pad, ww - 2 * pad,
                                                                 cell, static_cast<int>(wh), static_cast<int>(ww), out[i]);
    }
    return out;
}

template <size_t... I>
std::array<std::future<PartDetections>, kPartCount> launchParts(std::index_sequence<I...>, const dlib::frontal_face_detector& detector,
                                                      const std::vector<const dlib::array2d<unsigned char>*>& images,
                                                      const GrayView& level0, unsigned levels, double adjustThreshold) {
    auto bound = [levels](size_t part) {
        return std::min<unsigned>(part < kPartCount ? kPartStarts[part] : levels, levels);
    };
    return {std::async(kPartStarts[I] == 0 ? std::launch::deferred : std::launch::async,
                       [&detector, &images, &level0, adjustThreshold, first = bound(I), last = bound(I + 1)] {
                           WorkerThreads::prepareCurrent();
                           if (first >= last)
                               return PartDetections(detector.num_detectors());
                           return scanPart<kPartStarts[I]>(detector, images, level0, last, adjustThreshold);
                       })...};
}

// dlib's frontal face scan with its pyramid levels shared out over a few
// threads. Each level is built, scanned and mapped back exactly as dlib's own
// single-threaded scan does it, and the results are merged and thinned the
// same way, so the detections are the same; only the wall time shrinks.
std::vector<dlib::rect_detection> splitScan(const dlib::frontal_face_detector& detector, const GrayView& image,
                                            double adjustThreshold) {
    const unsigned levels = static_cast<unsigned>(levelCount(detector.get_scanner(), num_columns(image), num_rows(image)));
    // The image pyramid is cheap next to the features; built once, in order.
    std::vector<dlib::array2d<unsigned char>> pyramid(levels > 1 ? levels - 1 : 0);
    std::vector<const dlib::array2d<unsigned char>*> images(levels, nullptr);
    FacePyramid pyr;
    for (unsigned l = 1; l < levels; ++l) {
        if (l == 1)
            pyr(image, pyramid[0]);
        else
            pyr(pyramid[l - 2], pyramid[l - 1]);
        images[l] = &pyramid[l - 1];
    }
    auto parts = launchParts(std::make_index_sequence<kPartCount>{}, detector, images, image, levels, adjustThreshold);
    std::vector<PartDetections> done;
    for (auto& p : parts)
        done.push_back(p.get());

    std::vector<dlib::rect_detection> accum;
    for (unsigned long i = 0; i < detector.num_detectors(); ++i) {
        std::vector<std::pair<double, dlib::rectangle>> dets;
        for (const auto& part : done)
            dets.insert(dets.end(), part[i].begin(), part[i].end());
        std::sort(dets.rbegin(), dets.rend(), dlib::impl::compare_pair_rect);
        const double thresh = detector.get_w(i)(detector.get_scanner().get_num_dimensions());
        for (const auto& d : dets) {
            dlib::rect_detection temp;
            temp.detection_confidence = d.first - thresh;
            temp.weight_index = i;
            temp.rect = d.second;
            accum.push_back(temp);
        }
    }
    // Non-maximum suppression across all filters, as dlib does it.
    std::vector<dlib::rect_detection> finalDets;
    if (detector.num_detectors() > 1)
        std::sort(accum.rbegin(), accum.rend());
    const dlib::test_box_overlap& overlaps = detector.get_overlap_tester();
    for (const auto& d : accum)
        if (std::none_of(finalDets.begin(), finalDets.end(),
                         [&](const dlib::rect_detection& kept) { return overlaps(kept.rect, d.rect); }))
            finalDets.push_back(d);
    return finalDets;
}

const dlib::frontal_face_detector& sharedDetector() {
    // Only read during a split scan: its scratch state is never used.
    static const dlib::frontal_face_detector& detector =
        *new dlib::frontal_face_detector(dlib::get_frontal_face_detector());
    return detector;
}

std::vector<Detection> bestFirst(const std::vector<dlib::rect_detection>& dets) {
    std::vector<Detection> result;
    result.reserve(dets.size());
    for (const auto& d : dets) {
        const auto& r = d.rect;
        result.push_back({QRectF(r.left(), r.top(), r.width(), r.height()), d.detection_confidence});
    }
    std::stable_sort(result.begin(), result.end(), [](const Detection& a, const Detection& b) { return a.score > b.score; });
    return result;
}

bool usableGray(const QImage& gray) {
    return !gray.isNull() && gray.format() == QImage::Format_Grayscale8 && gray.width() >= 2 && gray.height() >= 2;
}

} // namespace

std::optional<std::vector<Detection>> frontalFaces(const QImage& gray, double adjustThreshold) {
    if (!usableGray(gray))
        return std::nullopt;
    try {
        return bestFirst(splitScan(sharedDetector(), GrayView(gray), adjustThreshold));
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<std::vector<Detection>> frontalFacesSingleThreaded(const QImage& gray, double adjustThreshold) {
    if (!usableGray(gray))
        return std::nullopt;
    auto detector = detectorPool().take();
    std::optional<std::vector<Detection>> out;
    try {
        GrayView grayView(gray);
        std::vector<dlib::rect_detection> dets;
        (*detector)(grayView, dets, adjustThreshold);
        out = bestFirst(dets);
    } catch (...) {
        out.reset();
    }
    detectorPool().give(std::move(detector));
    return out;
}

bool landmarkModelAvailable() { return shapePredictor() != nullptr; }

std::optional<std::array<QPointF, 68>> faceShape(const QImage& gray, const QRectF& faceRect) {
    const dlib::shape_predictor* predictor = shapePredictor();
    if (!predictor || gray.isNull() || gray.format() != QImage::Format_Grayscale8 || faceRect.width() < 1
        || faceRect.height() < 1)
        return std::nullopt;
    try {
        GrayView grayView(gray);
        dlib::rectangle rect(std::lround(faceRect.left()), std::lround(faceRect.top()),
                             std::lround(faceRect.right()) - 1, std::lround(faceRect.bottom()) - 1);
        dlib::full_object_detection shape = (*predictor)(grayView, rect);
        if (shape.num_parts() != 68)
            return std::nullopt;
        std::array<QPointF, 68> points;
        for (unsigned long i = 0; i < 68; ++i) {
            const auto p = shape.part(i);
            if (p == dlib::OBJECT_PART_NOT_PRESENT)
                return std::nullopt;
            points[i] = QPointF(p.x(), p.y());
        }
        return points;
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace Vision::Detectors
