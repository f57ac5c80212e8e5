// dlib lives in this file only: it is slow to compile.
#include "platform/vision/VisionDetectors.h"

#include <dlib/image_processing.h>
#include <dlib/image_processing/frontal_face_detector.h>
#include <dlib/serialize.h>

#include <QFile>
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

DetectorPool& detectorPool() {
    static DetectorPool pool;
    return pool;
}

// One predictor for every thread: the model is about 100 MB and prediction
// only reads it.
const dlib::shape_predictor* shapePredictor() {
    static std::once_flag once;
    static std::unique_ptr<dlib::shape_predictor> predictor;
    std::call_once(once, [] {
        if (!QFile::exists(QString::fromLatin1(kShapeModelPath)))
            return;
        try {
            auto p = std::make_unique<dlib::shape_predictor>();
            dlib::deserialize(kShapeModelPath) >> *p;
            predictor = std::move(p);
        } catch (...) {
            predictor.reset();
        }
    });
    return predictor.get();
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

std::optional<std::vector<Detection>> frontalFaces(const QImage& gray, double adjustThreshold) {
    if (gray.isNull() || gray.format() != QImage::Format_Grayscale8 || gray.width() < 2 || gray.height() < 2)
        return std::nullopt;
    auto detector = detectorPool().take();
    std::optional<std::vector<Detection>> out;
    try {
        GrayView grayView(gray);
        std::vector<dlib::rect_detection> dets;
        (*detector)(grayView, dets, adjustThreshold);
        std::vector<Detection> result;
        result.reserve(dets.size());
        for (const auto& d : dets) {
            const auto& r = d.rect;
            result.push_back({QRectF(r.left(), r.top(), r.width(), r.height()), d.detection_confidence});
        }
        std::stable_sort(result.begin(), result.end(),
                         [](const Detection& a, const Detection& b) { return a.score > b.score; });
        out = std::move(result);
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
