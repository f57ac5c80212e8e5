#pragma once
// The analysis engine: where a photo's sharpness is measured (faces and eyes,
// then bodies, then a grid of regions, then the whole photo), how the
// measured regions fold into one number, and the verdict.
#include "analysis/AnalysisImageProvider.h"
#include "analysis/BlurPhotoResult.h"
#include "analysis/RegionSharpness.h"
#include "analysis/Sensitivity.h"
#include "library/PhotoGroup.h"
#include "platform/vision/VisionTypes.h"

#include <QImage>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace SmartCullingService {

struct FocusMetrics {
    double sharpness = 0;
    double variance = 0;
    double gradientScore = 0;
    BlurFocusKind kind = BlurFocusKind::multiRegion;
    int targetCount = 0;
    std::vector<QRectF> regions;
    std::vector<FaceAssessment> faceAssessments;
};

struct Aggregate {
    double sharpness = 0;
    double variance = 0;
    double gradientScore = 0;
};

// Analyses the groups one after another in the background, below the main
// thread's priority (WorkerThreads::background). Both callbacks
// run on the main thread: progress(done, total) once per group, then the
// completion with the results in group order. Cannot be cancelled. Images
// come from the thumbnail loader at 1400 points, scale 2; a given provider
// (tests, tools) is called on the background thread instead.
void detectBlur(const PhotoGroupList& groups, const Sensitivity& sensitivity,
                std::function<void(int done, int total)> progress,
                std::function<void(std::vector<BlurPhotoResult>)> completion,
                ImageProvider images = nullptr);

// One loaded image; the caller waits. The measuring runs below the main
// thread's priority (WorkerThreads::lowered).
std::optional<BlurPhotoResult> detectCurrentFocus(const PhotoGroupPtr& group, const QImage& image,
                                                  const Sensitivity& sensitivity);

// Also below the main thread's priority.
std::optional<FocusMetrics> focusMetrics(const QImage& image, const Sensitivity& sensitivity);
// The same on a given vision handler (tests give fakes), on the caller's thread.
std::optional<FocusMetrics> focusMetrics(const QImage& image, const Sensitivity& sensitivity,
                                         Vision::ImageRequestHandler& vision);
Aggregate aggregate(const std::vector<std::pair<RegionMetric, double>>& metrics, double emphasizeLow);
BlurPhotoResult makeResult(const PhotoGroupPtr& group, const FocusMetrics& metrics, const Sensitivity& sensitivity);
double resultConfidence(double sharpness, const Sensitivity& sensitivity);

} // namespace SmartCullingService
