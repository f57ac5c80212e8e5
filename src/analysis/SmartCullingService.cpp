/*
 * Measures the sharpness of photos and turns it into results with a verdict. detectBlur() puts a
 * batch into a shared BatchRun, which processIndex() and measureAndContinue() pass back and forth,
 * one group per round, until the index runs past the end and the completion is posted to the main
 * thread. For each image focusMetrics() tries faces, bodies, fixed regions and the whole picture,
 * and stops at the first stage that can be measured. aggregate() folds the regions of a stage into
 * one number and makeResult() adds verdict and confidence.
 */
#include "analysis/SmartCullingService.h"

#include "analysis/FaceAssessmentAnalysis.h"
#include "analysis/HumanTargets.h"
#include "library/ThumbnailLoader.h"
#include "platform/core/Dispatch.h"
#include "platform/core/WorkerThreads.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace SmartCullingService {
namespace {

// Kept alive by the closures that hold it. Only the step under way touches results, so there is no
// lock; running groups in parallel would need one.
struct BatchRun {
    PhotoGroupList groups;
    Sensitivity sensitivity;
    std::function<void(int, int)> progress;
    std::function<void(std::vector<BlurPhotoResult>)> completion;
    ImageProvider images;
    std::vector<BlurPhotoResult> results;
};

void processIndex(std::shared_ptr<BatchRun> run, size_t i);

// Measures one group's image (or notes that it had none), reports progress
// and moves on: strictly one group after another, on the background pool, so
// the engine's threads never take a core from the main thread.
void measureAndContinue(std::shared_ptr<BatchRun> run, size_t i, std::optional<QImage> image) {
    // A group without an image or metrics adds no result but still counts as done, so results can
    // be shorter than groups.
    if (image && !image->isNull()) {
        if (auto metrics = focusMetrics(*image, run->sensitivity))
            run->results.push_back(makeResult(run->groups[i], *metrics, run->sensitivity));
    }
    image.reset(); // one image at a time
    // The index starts at 0: after the first of three groups progress gets 1 and 3.
    const int done = static_cast<int>(i + 1), count = static_cast<int>(run->groups.size());
    Dispatch::onMain([run, done, count] {
        if (run->progress)
            run->progress(done, count);
    });
    // Goes through the pool because a direct call would nest deeper with each group.
    WorkerThreads::background([run, i] { processIndex(run, i + 1); });
}

// An empty batch arrives here with i = 0 and still completes, with no results and no progress
// call.
void processIndex(std::shared_ptr<BatchRun> run, size_t i) {
    if (i >= run->groups.size()) {
        Dispatch::onMain([run] {
            if (run->completion)
                run->completion(std::move(run->results));
        });
        return;
    }
    const PhotoGroupPtr& group = run->groups[i];
    // A null group takes the same path without an image, so its progress is reported too.
    if (!group) {
        WorkerThreads::background([run, i] { measureAndContinue(run, i, std::nullopt); });
        return;
    }
    if (run->images) {
        std::optional<QImage> image = run->images(group->primaryURL(), kAnalysisPixelSize);
        measureAndContinue(run, i, std::move(image));
        return;
    }
    // The shared thumbnail cache, embedded previews preferred, always wanted;
    // asked at a fixed scale so the pixel size is the same on every screen.
    const QString path = group->primaryURL();
    // The loader is called on the main thread; its answer goes back to the pool, so the measuring
    // does not run where the callback arrives.
    Dispatch::onMain([run, i, path] {
        ThumbnailLoader::loadThumbnailAsync(
            path, kAnalysisPointSize, {},
            [run, i](const QImage& image) {
                std::optional<QImage> got;
                if (!image.isNull())
                    got = image;
                WorkerThreads::background(
                    [run, i, got = std::move(got)]() mutable { measureAndContinue(run, i, std::move(got)); });
            },
            static_cast<double>(kAnalysisScale));
    });
}

// Fractions of the image size, independent of the resolution analysed: x = 300 in a width of 1200
// becomes 0.25.
QRectF normalizedDisplayRect(const FocusTarget& t, double W, double H) {
    return QRectF(t.displayRect.x() / W, t.displayRect.y() / H, t.displayRect.width() / W, t.displayRect.height() / H);
}

} // namespace

double resultConfidence(double sharpness, const Sensitivity& s) {
    const double c = std::min(std::max(std::abs(sharpness - s.blurCutoff) / 0.3, 0.05), 0.98);
    // Comparisons with NaN are false, so std::max and std::min above let it through.
    return std::isnan(c) ? 0.05 : c;
}

BlurPhotoResult makeResult(const PhotoGroupPtr& group, const FocusMetrics& m, const Sensitivity& sensitivity) {
    BlurPhotoResult r;
    r.id = group ? group->id() : QString();
    r.group = group;
    r.sharpness = m.sharpness;
    r.focusVariance = m.variance;
    r.focusKind = m.kind;
    r.verdict = verdict(m.sharpness, sensitivity);
    r.confidence = resultConfidence(m.sharpness, sensitivity);
    r.gradientScore = m.gradientScore;
    r.targetCount = m.targetCount;
    r.focusRegions = m.regions;
    r.faceAssessments = m.faceAssessments;
    return r;
}

void detectBlur(const PhotoGroupList& groups, const Sensitivity& sensitivity, std::function<void(int, int)> progress,
                std::function<void(std::vector<BlurPhotoResult>)> completion, ImageProvider images) {
    auto run = std::make_shared<BatchRun>();
    // Copied, since the caller's references may be gone when the pool gets to the run.
    run->groups = groups;
    run->sensitivity = sensitivity;
    run->progress = std::move(progress);
    run->completion = std::move(completion);
    run->images = std::move(images);
    run->results.reserve(groups.size());
    WorkerThreads::background([run] { processIndex(run, 0); });
}

std::optional<BlurPhotoResult> detectCurrentFocus(const PhotoGroupPtr& group, const QImage& image,
                                                  const Sensitivity& sensitivity) {
    auto metrics = focusMetrics(image, sensitivity);
    if (!metrics)
        return std::nullopt;
    return makeResult(group, *metrics, sensitivity);
}

Aggregate aggregate(const std::vector<std::pair<RegionMetric, double>>& metrics, double e) {
    if (metrics.empty())
        return {};
    double total = 0;
    for (const auto& [m, w] : metrics)
        total += w;
    // Keeps the divisions below away from zero; the negated test also catches a NaN total.
    if (!(total > 0.001))
        total = 0.001;
    double mean = 0, variance = 0, gradient = 0, low = metrics.front().first.composite;
    for (const auto& [m, w] : metrics) {
        mean += w * m.composite;
        variance += w * m.variance;
        gradient += w * m.gradientScore;
        low = std::min(low, m.composite);
    }
    mean /= total;
    variance /= total;
    gradient /= total;
    // The share e goes to the worst region. Composites 0.8 and 0.4 of equal weight with e = 0.55
    // give 0.45 * 0.6 + 0.55 * 0.4 = 0.49, below the plain mean of 0.6.
    double sharpness = (1.0 - e) * mean + e * low;
    if (!(sharpness > 0))
        sharpness = 0; // also not a number
    sharpness = std::min(sharpness, 1.0);
    return {sharpness, std::isfinite(variance) ? variance : 0.0, std::isfinite(gradient) ? gradient : 0.0};
}

std::optional<FocusMetrics> focusMetrics(const QImage& image, const Sensitivity& sensitivity) {
    if (image.isNull() || image.width() < 1 || image.height() < 1)
        return std::nullopt;
    // The detectors fan out over every core; below the main thread's
    // priority, whichever thread asked.
    return WorkerThreads::lowered([&] {
        auto vision = Vision::makeImageRequestHandler(image);
        return focusMetrics(image, sensitivity, *vision);
    });
}

std::optional<FocusMetrics> focusMetrics(const QImage& source, const Sensitivity& sensitivity,
                                         Vision::ImageRequestHandler& vision) {
    if (source.isNull() || source.width() < 1 || source.height() < 1)
        return std::nullopt;
    // One conversion up front keeps every crop below cheap.
    const QImage image = source.format() == QImage::Format_ARGB32_Premultiplied || source.format() == QImage::Format_RGB32
        ? source
        : source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // convertToFormat() returns a null image when it cannot allocate one.
    if (image.isNull())
        return std::nullopt;
    const int W = image.width(), H = image.height();

    // One detection feeds both the face targets and the assessments.
    const std::vector<HumanFaceCandidate> candidates = humanFaceCandidates(vision);
    const std::vector<FocusTarget> faces = faceTargets(vision, W, H, candidates);
    // Only the face stage hands these on; results of later stages carry none.
    std::vector<FaceAssessment> assessments = analyzeFaceAssessments(image, vision, sensitivity, candidates);

    // Relies on regionMetrics() giving one entry per rectangle in the same order. eyeKinds grows
    // only with kept, so a dropped eye target cannot set the kind.
    auto measure = [&](const std::vector<FocusTarget>& targets, double minDetail, std::vector<bool>* eyeKinds) {
        std::vector<QRectF> rects;
        for (const auto& t : targets)
            rects.push_back(t.rect);
        const auto metrics = regionMetrics(image, rects);
        std::vector<std::pair<RegionMetric, double>> kept;
        for (size_t i = 0; i < targets.size(); ++i) {
            const auto& m = metrics[i];
            if (!m || m->detail < minDetail)
                continue;
            kept.push_back({*m, targets[i].weight});
            if (eyeKinds)
                eyeKinds->push_back(targets[i].kind == BlurFocusKind::eyes);
        }
        return kept;
    };

    std::vector<bool> eyeKinds;
    if (auto kept = measure(faces, -1.0, &eyeKinds); !kept.empty()) {
        const Aggregate a = aggregate(kept, 0.55);
        FocusMetrics m{a.sharpness, a.variance, a.gradientScore, BlurFocusKind::face, static_cast<int>(kept.size()), {}, {}};
        if (std::find(eyeKinds.begin(), eyeKinds.end(), true) != eyeKinds.end())
            m.kind = BlurFocusKind::eyes;
        // Lists all face targets, also those that could not be measured, so there may be more
        // regions than targetCount.
        for (const auto& t : faces)
            m.regions.push_back(normalizedDisplayRect(t, W, H));
        m.faceAssessments = std::move(assessments);
        return m;
    }

    const std::vector<FocusTarget> bodies = personTargets(vision, W, H);
    if (auto kept = measure(bodies, -1.0, nullptr); !kept.empty()) {
        const Aggregate a = aggregate(kept, 0.3);
        FocusMetrics m{a.sharpness, a.variance, a.gradientScore, BlurFocusKind::person, static_cast<int>(kept.size()), {}, {}};
        for (const auto& t : bodies)
            m.regions.push_back(normalizedDisplayRect(t, W, H));
        return m;
    }

    // Regions with a detail under 0.006 are dropped; if none remains, the whole image decides.
    if (auto kept = measure(fallbackRegions(W, H), 0.006, nullptr); !kept.empty()) {
        const Aggregate a = aggregate(kept, 0.2);
        return FocusMetrics{a.sharpness, a.variance, a.gradientScore, BlurFocusKind::multiRegion,
                            static_cast<int>(kept.size()), {}, {}};
    }

    auto whole = regionMetric(image, std::nullopt);
    if (!whole)
        return std::nullopt;
    // A composite that is not finite becomes 0, which is blur at each of the three preset levels.
    const double sharpness = std::isfinite(whole->composite) ? whole->composite : 0.0;
    return FocusMetrics{sharpness, whole->variance, whole->gradientScore, BlurFocusKind::multiRegion, 1, {}, {}};
}

} // namespace SmartCullingService
