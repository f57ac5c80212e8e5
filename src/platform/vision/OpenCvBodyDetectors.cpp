// OpenCV lives in this file only.
#include "platform/vision/VisionDetectors.h"

#include <opencv2/core.hpp>
#include <opencv2/objdetect.hpp>

#include <QFile>
#include <memory>
#include <mutex>

namespace Vision::Detectors {
namespace {

constexpr const char* kUpperBodyCascades[] = {
    "/usr/share/opencv4/haarcascades/haarcascade_upperbody.xml",
    "/usr/share/opencv/haarcascades/haarcascade_upperbody.xml",
};

cv::Mat wrap(const QImage& gray) {
    return cv::Mat(gray.height(), gray.width(), CV_8UC1, const_cast<uchar*>(gray.constBits()),
                   static_cast<size_t>(gray.bytesPerLine()));
}

// A cascade keeps per-call state, so each caller borrows its own copy.
class CascadePool {
public:
    std::unique_ptr<cv::CascadeClassifier> take() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!idle_.empty()) {
                auto c = std::move(idle_.back());
                idle_.pop_back();
                return c;
            }
        }
        for (const char* path : kUpperBodyCascades) {
            if (!QFile::exists(QString::fromLatin1(path)))
                continue;
            auto c = std::make_unique<cv::CascadeClassifier>();
            try {
                if (c->load(path))
                    return c;
            } catch (...) {
            }
        }
        return nullptr;
    }
    void give(std::unique_ptr<cv::CascadeClassifier> c) {
        if (!c)
            return;
        std::lock_guard<std::mutex> lock(mutex_);
        if (idle_.size() < 16)
            idle_.push_back(std::move(c));
    }

private:
    std::mutex mutex_;
    std::vector<std::unique_ptr<cv::CascadeClassifier>> idle_;
};

CascadePool& cascadePool() {
    static CascadePool pool;
    return pool;
}

const cv::HOGDescriptor& peopleDescriptor() {
    static const cv::HOGDescriptor hog = [] {
        cv::HOGDescriptor h;
        h.setSVMDetector(cv::HOGDescriptor::getDefaultPeopleDetector());
        return h;
    }();
    return hog;
}

bool usable(const QImage& gray) {
    return !gray.isNull() && gray.format() == QImage::Format_Grayscale8 && gray.width() >= 8 && gray.height() >= 8;
}

} // namespace

std::optional<std::vector<Detection>> wholePeople(const QImage& gray) {
    if (!usable(gray))
        return std::nullopt;
    try {
        const cv::HOGDescriptor& hog = peopleDescriptor();
        if (gray.width() < hog.winSize.width || gray.height() < hog.winSize.height)
            return std::vector<Detection>{};
        std::vector<cv::Rect> rects;
        std::vector<double> weights;
        hog.detectMultiScale(wrap(gray), rects, weights, 0, cv::Size(8, 8), cv::Size(), 1.05, 2.0, false);
        std::vector<Detection> out;
        for (size_t i = 0; i < rects.size(); ++i)
            out.push_back({QRectF(rects[i].x, rects[i].y, rects[i].width, rects[i].height),
                           i < weights.size() ? weights[i] : 0.0});
        return out;
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<std::vector<Detection>> upperBodies(const QImage& gray) {
    if (!usable(gray))
        return std::nullopt;
    auto cascade = cascadePool().take();
    if (!cascade)
        return std::nullopt;
    std::optional<std::vector<Detection>> out;
    try {
        std::vector<cv::Rect> rects;
        std::vector<int> levels;
        std::vector<double> weights;
        const int minSide = std::max(24, std::min(gray.width(), gray.height()) / 12);
        cascade->detectMultiScale(wrap(gray), rects, levels, weights, 1.1, 3, 0, cv::Size(minSide, minSide),
                                  cv::Size(), true);
        std::vector<Detection> result;
        for (size_t i = 0; i < rects.size(); ++i)
            result.push_back({QRectF(rects[i].x, rects[i].y, rects[i].width, rects[i].height),
                              i < weights.size() ? weights[i] : 0.0});
        out = std::move(result);
    } catch (...) {
        out.reset();
    }
    cascadePool().give(std::move(cascade));
    return out;
}

} // namespace Vision::Detectors
