// Photos analysed per second, end to end through the engine (people and face
// detection, landmarks, region measures), at the fixed analysis size of 2800
// pixels on the long side, one photo at a time as a batch run does.
// Photos: real face photos and landscapes shipped by Debian packages
// (python3-skimage, opencv-doc), scaled to the analysis size.
#include "analysis/SmartCullingService.h"
#include "platform/vision/VisionTypes.h"

#include "BenchMain.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <vector>

namespace {

const char* kFacePhotos[] = {
    "/usr/lib/python3/dist-packages/skimage/data/astronaut.png",
    "/usr/share/doc/opencv-doc/examples/data/messi5.jpg",
    "/usr/lib/python3/dist-packages/skimage/data/camera.png",
};
const char* kLandscapes[] = {
    "/usr/share/doc/opencv-doc/examples/data/building.jpg",
    "/usr/share/doc/opencv-doc/examples/data/home.jpg",
    "/usr/share/doc/opencv-doc/examples/data/aero1.jpg",
    "/usr/share/doc/opencv-doc/examples/data/starry_night.jpg",
};

std::vector<QImage> load(const char* const* paths, size_t count) {
    std::vector<QImage> out;
    for (size_t i = 0; i < count; ++i) {
        QImage img(QString::fromUtf8(paths[i]));
        if (img.isNull())
            continue;
        out.push_back(img.scaled(SmartCullingService::kAnalysisPixelSize, SmartCullingService::kAnalysisPixelSize,
                                 Qt::KeepAspectRatio, Qt::SmoothTransformation)
                          .convertToFormat(QImage::Format_RGB32));
    }
    return out;
}

void run(benchmark::State& state, const std::vector<QImage>& photos) {
    if (photos.empty()) {
        state.SkipWithError("photos not installed");
        return;
    }
    Vision::preloadLandmarkModel();
    size_t i = 0, faces = 0;
    for (auto _ : state) {
        auto r = SmartCullingService::detectCurrentFocus(nullptr, photos[i++ % photos.size()],
                                                         SmartCullingService::normalSensitivity);
        if (r)
            faces += r->faceAssessments.size();
        benchmark::DoNotOptimize(r);
    }
    state.counters["photos/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["faces/photo"] = static_cast<double>(faces) / std::max<double>(1, static_cast<double>(state.iterations()));
}

void BM_AnalyseFacePhotos(benchmark::State& state) {
    static const auto photos = load(kFacePhotos, std::size(kFacePhotos));
    run(state, photos);
}
void BM_AnalyseLandscapes(benchmark::State& state) {
    static const auto photos = load(kLandscapes, std::size(kLandscapes));
    run(state, photos);
}

} // namespace

BENCHMARK(BM_AnalyseFacePhotos)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_AnalyseLandscapes)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

int main(int argc, char** argv) { return runBenchmarks(argc, argv); }
