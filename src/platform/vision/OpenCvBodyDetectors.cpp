// OpenCV lives in this file only.
#include "platform/vision/VisionDetectors.h"
#include "platform/core/WorkerThreads.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/objdetect.hpp>

#include <QFile>
#include <algorithm>
#include <cmath>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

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

// Never destroyed: a photo's analysis may still run on a worker while the
// process exits.
CascadePool& cascadePool() {
    static CascadePool& pool = *new CascadePool;
    return pool;
}

const cv::HOGDescriptor& peopleDescriptor() {
    static const cv::HOGDescriptor& hog = *[] {
        auto* h = new cv::HOGDescriptor;
        h->setSVMDetector(cv::HOGDescriptor::getDefaultPeopleDetector());
        return h;
    }();
    return hog;
}

bool usable(const QImage& gray) {
    return !gray.isNull() && gray.format() == QImage::Format_Grayscale8 && gray.width() >= 8 && gray.height() >= 8;
}

constexpr double kPeopleLevelStep = 1.05;
constexpr double kPeopleGroupThreshold = 2.0;
const cv::Size kPeopleStride(8, 8);

std::vector<Detection> detectionsOf(const std::vector<cv::Rect>& rects, const std::vector<double>& weights) {
    std::vector<Detection> out;
    for (size_t i = 0; i < rects.size(); ++i)
        out.push_back({QRectF(rects[i].x, rects[i].y, rects[i].width, rects[i].height),
                       i < weights.size() ? weights[i] : 0.0});
    return out;
}

// OpenCV's multi-scale people search, with its levels spread over threads of
// our own. OpenCV runs one parallel loop at a time per process (a second one
// started meanwhile runs on its caller's thread alone), so its own
// multi-scale search would hold the head-and-shoulders cascade up; on plain
// threads both run at once. Levels, scans, mapping, grouping and clipping
// are OpenCV's, step for step, so the people found are the same.
struct PeopleLevels {
    std::vector<double> levelScale;
    std::vector<cv::Mat> images;
    cv::Size frame;
};

PeopleLevels peopleLevels(const cv::HOGDescriptor& hog, const cv::Mat& img) {
    std::vector<double> levelScale;
    double scale = 1.0;
    for (int level = 0; level < hog.nlevels; ++level) {
        if (cvRound(img.cols / scale) < hog.winSize.width || cvRound(img.rows / scale) < hog.winSize.height)
            break;
        levelScale.push_back(scale);
        scale *= kPeopleLevelStep;
    }
    if (levelScale.empty())
        levelScale.push_back(1.0);

    // The level images first, before any other detector's parallel loop.
    std::vector<cv::Mat> images(levelScale.size());
    for (size_t i = 0; i < levelScale.size(); ++i) {
        const cv::Size sz(cvRound(img.cols / levelScale[i]), cvRound(img.rows / levelScale[i]));
        if (sz == img.size())
            images[i] = img;
        else
            cv::resize(img, images[i], sz, 0, 0, cv::INTER_LINEAR_EXACT);
    }
    return {std::move(levelScale), std::move(images), img.size()};
}

std::vector<Detection> scanPeopleLevels(const cv::HOGDescriptor& hog, const PeopleLevels& levels, double hitThreshold) {
    const std::vector<double>& levelScale = levels.levelScale;
    const std::vector<cv::Mat>& images = levels.images;

    // Work pieces: whole levels, and the large levels cut into bands of rows.
    // A band holds every window whose top row lies in it, on the level's own
    // window grid, and the gradients at its edges read the rows beyond it
    // (a sub-matrix knows its parent), so its hits are the level's own.
    struct Piece {
        size_t level;
        int firstRow, rows; // window tops: firstRow, firstRow + 8, ... below firstRow + rows
    };
    const unsigned threads = std::max(1u, std::min(12u, std::thread::hardware_concurrency()));
    double total = 0;
    for (const cv::Mat& m : images)
        total += static_cast<double>(m.total());
    const double pieceArea = std::max(total / (2.0 * threads), 1.0);
    std::vector<Piece> pieces;
    for (size_t i = 0; i < images.size(); ++i) {
        const int tops = (images[i].rows - hog.winSize.height) / kPeopleStride.height + 1; // window rows
        const int bands = std::clamp(static_cast<int>(std::ceil(static_cast<double>(images[i].total()) / pieceArea)), 1,
                                     std::max(tops, 1));
        for (int b = 0; b < bands; ++b) {
            const int t0 = tops * b / bands, t1 = tops * (b + 1) / bands;
            if (t1 > t0)
                pieces.push_back({i, t0 * kPeopleStride.height, (t1 - t0) * kPeopleStride.height});
        }
    }
    // Largest pieces first, each to the least loaded thread.
    auto pieceCost = [&](const Piece& p) {
        return static_cast<double>(images[p.level].cols) * std::min(p.rows + hog.winSize.height, images[p.level].rows);
    };
    std::stable_sort(pieces.begin(), pieces.end(), [&](const Piece& a, const Piece& b) { return pieceCost(a) > pieceCost(b); });
    std::vector<std::vector<Piece>> share(std::min<size_t>(threads, pieces.size()));
    std::vector<double> load(share.size(), 0.0);
    for (const Piece& p : pieces) {
        const size_t t = static_cast<size_t>(std::min_element(load.begin(), load.end()) - load.begin());
        share[t].push_back(p);
        load[t] += pieceCost(p);
    }
    struct Found {
        std::vector<cv::Rect> rects;
        std::vector<double> weights;
    };
    auto scan = [&](const std::vector<Piece>& mine) {
        Found found;
        std::vector<cv::Point> hits;
        std::vector<double> hitWeights;
        for (const Piece& p : mine) {
            const cv::Mat& level = images[p.level];
            const int lastRow = std::min(p.firstRow + p.rows - kPeopleStride.height + hog.winSize.height, level.rows);
            const cv::Mat band = level.rowRange(p.firstRow, lastRow);
            const double s = levelScale[p.level];
            hog.detect(band, hits, hitWeights, hitThreshold, kPeopleStride, cv::Size());
            const cv::Size win(cvRound(hog.winSize.width * s), cvRound(hog.winSize.height * s));
            for (size_t j = 0; j < hits.size(); ++j) {
                found.rects.emplace_back(cvRound(hits[j].x * s), cvRound((hits[j].y + p.firstRow) * s), win.width,
                                         win.height);
                found.weights.push_back(j < hitWeights.size() ? hitWeights[j] : 0.0);
            }
        }
        return found;
    };
    if (share.empty())
        return {};
    std::vector<std::future<Found>> running;
    for (size_t t = 1; t < share.size(); ++t)
        running.push_back(WorkerThreads::async(scan, std::cref(share[t])));
    Found all = scan(share[0]);
    for (auto& f : running) {
        Found part = f.get();
        all.rects.insert(all.rects.end(), part.rects.begin(), part.rects.end());
        all.weights.insert(all.weights.end(), part.weights.begin(), part.weights.end());
    }

    hog.groupRectangles(all.rects, all.weights, static_cast<int>(kPeopleGroupThreshold), 0.2);
    // Boxes cut to the image; those left empty are dropped.
    const cv::Rect frame(0, 0, levels.frame.width, levels.frame.height);
    std::vector<cv::Rect> rects;
    std::vector<double> weights;
    for (size_t i = 0; i < all.rects.size(); ++i) {
        const cv::Rect r = all.rects[i] & frame;
        if (r.area() > 0) {
            rects.push_back(r);
            weights.push_back(i < all.weights.size() ? all.weights[i] : 0.0);
        }
    }
    return detectionsOf(rects, weights);
}

} // namespace

std::optional<std::vector<Detection>> wholePeople(const QImage& gray, double hitThreshold) {
    if (!usable(gray))
        return std::nullopt;
    try {
        const cv::HOGDescriptor& hog = peopleDescriptor();
        if (gray.width() < hog.winSize.width || gray.height() < hog.winSize.height)
            return std::vector<Detection>{};
        return scanPeopleLevels(hog, peopleLevels(hog, wrap(gray)), hitThreshold);
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<std::vector<Detection>> wholePeopleInOneCall(const QImage& gray, double hitThreshold) {
    if (!usable(gray))
        return std::nullopt;
    try {
        const cv::HOGDescriptor& hog = peopleDescriptor();
        if (gray.width() < hog.winSize.width || gray.height() < hog.winSize.height)
            return std::vector<Detection>{};
        std::vector<cv::Rect> rects;
        std::vector<double> weights;
        hog.detectMultiScale(wrap(gray), rects, weights, hitThreshold, kPeopleStride, cv::Size(), kPeopleLevelStep,
                             kPeopleGroupThreshold, false);
        return detectionsOf(rects, weights);
    } catch (...) {
        return std::nullopt;
    }
}

std::pair<std::optional<std::vector<Detection>>, std::optional<std::vector<Detection>>> wholeAndHalfLengthPeople(
    const QImage& gray) {
    if (!usable(gray))
        return {std::nullopt, std::nullopt};
    const cv::HOGDescriptor& hog = peopleDescriptor();
    std::optional<PeopleLevels> levels;
    try {
        if (gray.width() >= hog.winSize.width && gray.height() >= hog.winSize.height)
            levels = peopleLevels(hog, wrap(gray));
    } catch (...) {
        levels.reset();
    }
    // The cascade starts only once the level images exist, so no other
    // parallel loop of OpenCV's keeps it to one thread.
    auto upper = WorkerThreads::async([&gray] { return upperBodies(gray); });
    std::optional<std::vector<Detection>> people;
    if (gray.width() < hog.winSize.width || gray.height() < hog.winSize.height) {
        people = std::vector<Detection>{};
    } else if (levels) {
        try {
            people = scanPeopleLevels(hog, *levels, 0.0);
        } catch (...) {
            people.reset();
        }
    }
    return {std::move(people), upper.get()};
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
