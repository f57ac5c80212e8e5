// The stages of one photo's analysis, each alone, at the fixed analysis size
// of 2800 pixels: the detectors on the reduced copy the vision layer makes
// (a third of the side), and the region measures of the fall-back grid.
// Shows where the time of AnalysisBench goes; the single-threaded and
// one-call variants are the library's own scans, for comparison.
#include "analysis/RegionSharpness.h"
#include "analysis/SmartCullingService.h"
#include "platform/vision/VisionDetectors.h"
#include "platform/vision/VisionTypes.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>
#include <future>

namespace {

// Both paths belong to Debian packages, so either may be absent. A missing photo skips only the
// benchmark rows that use it, and the other photo's rows still run.
const char* kFacePhoto = "/usr/lib/python3/dist-packages/skimage/data/astronaut.png";
const char* kLandscape = "/usr/share/doc/opencv-doc/examples/data/building.jpg";

// A file that cannot be read comes back as a null image, which stage() tests for. Otherwise the
// photo is fitted into a square of the analysis size, so its long side takes that size whatever
// its orientation: a 3:2 landscape becomes about 2800 by 1867.
QImage analysisImage(const char* path) {
    QImage img(QString::fromUtf8(path));
    if (img.isNull())
        return img;
    return img
        .scaled(SmartCullingService::kAnalysisPixelSize, SmartCullingService::kAnalysisPixelSize, Qt::KeepAspectRatio,
                Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

// About the reduced copy the detectors see.
QImage reducedGray(const QImage& image) {
    // Both sides are already divided by three, so the aspect ratio need not be kept again. Integer
    // division drops the remainder, so 2800 becomes 933.
    return image.scaled(image.width() / 3, image.height() / 3, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_Grayscale8);
}

// The first call loads and scales both photos, whichever is asked for, and later calls return the
// same two images. Any argument other than 0 selects the landscape.
const QImage& photo(int which) {
    static const QImage face = analysisImage(kFacePhoto), land = analysisImage(kLandscape);
    return which == 0 ? face : land;
}

// Runs one stage on the photo chosen by the benchmark's argument. The full-size image and its grey
// copy are prepared before the loop, so loading and scaling stay out of the timing. Every callable
// receives both and ignores the one it does not need, and it must pass its result to DoNotOptimize
// itself, as nothing is returned to the loop.
template <typename F>
void stage(benchmark::State& state, F&& f) {
    const QImage& image = photo(static_cast<int>(state.range(0)));
    if (image.isNull()) {
        state.SkipWithError("photo not installed");
        return;
    }
    const QImage gray = reducedGray(image);
    for (auto _ : state)
        f(image, gray);
}

void BM_FrontalFaces(benchmark::State& state) {
    stage(state, [](const QImage&, const QImage& g) { benchmark::DoNotOptimize(Vision::Detectors::frontalFaces(g, -0.5)); });
}
void BM_FrontalFacesSingleThreaded(benchmark::State& state) {
    stage(state, [](const QImage&, const QImage& g) {
        benchmark::DoNotOptimize(Vision::Detectors::frontalFacesSingleThreaded(g, -0.5));
    });
}
void BM_WholePeople(benchmark::State& state) {
    stage(state, [](const QImage&, const QImage& g) { benchmark::DoNotOptimize(Vision::Detectors::wholePeople(g)); });
}
void BM_UpperBodies(benchmark::State& state) {
    stage(state, [](const QImage&, const QImage& g) { benchmark::DoNotOptimize(Vision::Detectors::upperBodies(g)); });
}
// Takes the full-size image rather than the prepared grey copy, so whatever the handler does to it
// before detecting counts in the time. A new handler is made in every iteration, and its
// construction is timed too.
void BM_WholeImageDetection(benchmark::State& state) {
    stage(state, [](const QImage& image, const QImage&) {
        auto vision = Vision::makeImageRequestHandler(image);
        benchmark::DoNotOptimize(vision->detectFaces());
    });
}
// To be read against BM_BodiesInTurn, which makes two separate calls, one after the other, on the
// same grey copy.
void BM_BodiesSideBySide(benchmark::State& state) {
    stage(state, [](const QImage&, const QImage& g) { benchmark::DoNotOptimize(Vision::Detectors::wholeAndHalfLengthPeople(g)); });
}
// OpenCV's own people search, then the cascade.
void BM_BodiesInTurn(benchmark::State& state) {
    stage(state, [](const QImage&, const QImage& g) {
        benchmark::DoNotOptimize(Vision::Detectors::wholePeopleInOneCall(g));
        benchmark::DoNotOptimize(Vision::Detectors::upperBodies(g));
    });
}
void BM_WholePeopleInOneCall(benchmark::State& state) {
    stage(state, [](const QImage&, const QImage& g) { benchmark::DoNotOptimize(Vision::Detectors::wholePeopleInOneCall(g)); });
}
// Building the grid and collecting its rectangles are inside the timed part, along with the
// measures themselves.
void BM_FallbackRegionMeasures(benchmark::State& state) {
    stage(state, [](const QImage& image, const QImage&) {
        std::vector<QRectF> rects;
        for (const auto& t : SmartCullingService::fallbackRegions(image.width(), image.height()))
            rects.push_back(t.rect);
        benchmark::DoNotOptimize(SmartCullingService::regionMetrics(image, rects));
    });
}

} // namespace

// Argument 0: the face photo; 1: the landscape.
BENCHMARK(BM_FrontalFaces)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
// The CPU column covers all threads of the process, while the wall clock decides how many
// iterations run. A stage that keeps four threads busy for 10 ms shows about 10 ms of time and 40
// ms of CPU.
BENCHMARK(BM_FrontalFacesSingleThreaded)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_WholePeopleInOneCall)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_BodiesSideBySide)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_BodiesInTurn)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_WholePeople)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_UpperBodies)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_WholeImageDetection)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_FallbackRegionMeasures)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Vision::preloadLandmarkModel();
    // Loads the face detector's model once, outside the timings.
    Vision::Detectors::frontalFaces(QImage(64, 64, QImage::Format_Grayscale8), 0);
    // The single-threaded scan is a separate entry point, so it gets a first call of its own
    // before any timing.
    Vision::Detectors::frontalFacesSingleThreaded(QImage(64, 64, QImage::Format_Grayscale8), 0);
    // Benchmark flags are read only here, after the warm-up, so a run filtered down to one stage
    // still pays for loading the models.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
