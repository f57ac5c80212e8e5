// Photos analysed per second, end to end through the engine (people and face
// detection, landmarks, region measures), at the fixed analysis size of 2800
// pixels on the long side, one photo at a time as a batch run does.
// Photos: real face photos and landscapes shipped by Debian packages
// (python3-skimage, opencv-doc), scaled to the analysis size.
//
// From files: a batch run over VELMORINE_BENCH_FILES (default 200) JPEGs on
// disk, read through the thumbnail loader as a run does, first by the engine
// directly and then through the culling workspace (its run, progress and
// completion on the main thread), with the longest the main thread went
// without turning; and the six face crops of a 4000-pixel preview, from the
// call to their publication in the workspace.
#include "analysis/SmartCullingService.h"
#include "library/ThumbnailLoader.h"
#include "platform/vision/VisionTypes.h"
#include "workspace/panels/CloseUpsActions.h"
#include "workspace/model/CullingWorkspaceModel.h"
#include "workspace/focus/FocusAnalysisRun.h"

#include "BenchFixtureDir.h"
#include "BenchMain.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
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

struct BatchFiles {
    QTemporaryDir& dir = *benchFixtureDir();
    PhotoGroupList groups;
};

// The seven photos scaled to 3000 pixels on the long side and saved as JPEG,
// then copied under numbered names until there are enough files.
BatchFiles& batchFiles() {
    static BatchFiles* files = [] {
        auto* f = new BatchFiles;
        const int count = qEnvironmentVariableIntValue("VELMORINE_BENCH_FILES") > 0
            ? qEnvironmentVariableIntValue("VELMORINE_BENCH_FILES") : 200;
        QStringList sources;
        int n = 0;
        for (const char* const* list : {kFacePhotos, kLandscapes}) {
            const size_t size = list == kFacePhotos ? std::size(kFacePhotos) : std::size(kLandscapes);
            for (size_t i = 0; i < size; ++i) {
                QImage img(QString::fromUtf8(list[i]));
                if (img.isNull())
                    continue;
                const QString path = f->dir.filePath(QStringLiteral("source%1.jpg").arg(n++));
                img.scaled(3000, 3000, Qt::KeepAspectRatio, Qt::SmoothTransformation).save(path, "JPEG", 90);
                sources << path;
            }
        }
        for (int i = 0; i < count && !sources.isEmpty(); ++i) {
            const QString path = f->dir.filePath(QStringLiteral("IMG_%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
            QFile::copy(sources[i % sources.size()], path);
            f->groups.push_back(makePhotoGroup(QStringLiteral("img_%1").arg(i), QFileInfo(path).fileName(), {path}, 0, 0,
                                               CullingFlag::none));
        }
        return f;
    }();
    return *files;
}

// The longest stretch the main thread spent away from its event loop, seen
// by a timer that asks to run every millisecond.
struct MainThreadWatch {
    QTimer timer;
    QElapsedTimer clock;
    qint64 last = 0, longest = 0;
    MainThreadWatch() {
        timer.setTimerType(Qt::PreciseTimer);
        timer.setInterval(1);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            const qint64 now = clock.nsecsElapsed();
            longest = std::max(longest, now - last);
            last = now;
        });
        clock.start();
        timer.start();
    }
    double longestMs() const { return double(longest) / 1e6; }
};

// Turns the main loop until done holds, checking every millisecond, so the
// wait never rests on one event arriving; false when the deadline passed.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 30 * 60 * 1000) {
    if (done())
        return true;
    QDeadlineTimer deadline(timeoutMs);
    QEventLoop loop;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (done() || deadline.hasExpired())
            loop.quit();
    });
    tick.start();
    loop.exec();
    return done();
}

// Models loaded and detectors built once before any timing.
void warmUp(const BatchFiles& files) {
    static bool done = false;
    if (done || files.groups.empty())
        return;
    done = true;
    Vision::preloadLandmarkModel();
    if (auto img = SmartCullingService::loadUprightImage(files.groups.front()->primaryURL(),
                                                         SmartCullingService::kAnalysisPixelSize))
        SmartCullingService::detectCurrentFocus(nullptr, *img, SmartCullingService::normalSensitivity);
}

// What the machine alone does to the main thread: the same watch, idle.
void BM_MainThreadIdleFloor(benchmark::State& state) {
    double longest = 0;
    for (auto _ : state) {
        MainThreadWatch watch;
        QElapsedTimer clock;
        clock.start();
        waitUntil([&] { return clock.elapsed() > 3000; });
        longest = std::max(longest, watch.longestMs());
    }
    state.counters["mainHeldMs"] = longest;
}

void BM_BatchRunFromFiles_Engine(benchmark::State& state) {
    BatchFiles& files = batchFiles();
    if (files.groups.empty()) {
        state.SkipWithError("photos not installed");
        return;
    }
    warmUp(files);
    size_t results = 0;
    double longest = 0;
    for (auto _ : state) {
        ThumbnailLoader::clearMemoryCache();
        MainThreadWatch watch;
        bool finished = false;
        SmartCullingService::detectBlur(files.groups, SmartCullingService::normalSensitivity, [](int, int) {},
                                        [&](std::vector<BlurPhotoResult> r) {
                                            results = r.size();
                                            finished = true;
                                        });
        waitUntil([&] { return finished; });
        longest = std::max(longest, watch.longestMs());
    }
    state.counters["photos/s"] = benchmark::Counter(double(files.groups.size() * state.iterations()),
                                                    benchmark::Counter::kIsRate);
    state.counters["results"] = double(results);
    state.counters["mainHeldMs"] = longest;
}

void BM_BatchRunFromFiles_Workspace(benchmark::State& state) {
    BatchFiles& files = batchFiles();
    if (files.groups.empty()) {
        state.SkipWithError("photos not installed");
        return;
    }
    warmUp(files);
    CullingWorkspaceInputs inputs;
    inputs.items = files.groups;
    double longest = 0;
    size_t results = 0;
    // The workspace's own work on the main thread: its progress and
    // completion handlers, and what it posts there. Shared, as a late post
    // may run after this function returned.
    auto handlers = std::make_shared<double>(0);
    auto timed = [handlers](std::function<void()> fn) {
        return [handlers, fn = std::move(fn)] {
            QElapsedTimer c;
            c.start();
            fn();
            *handlers = std::max(*handlers, double(c.nsecsElapsed()) / 1e6);
        };
    };
    CullingWorkspaceServices services = CullingWorkspaceServices::standard();
    auto onMain = services.onMain;
    services.onMain = [onMain, timed](std::function<void()> fn) { onMain(timed(std::move(fn))); };
    auto detect = services.detectBlur;
    services.detectBlur = [detect, timed](const PhotoGroupList& groups, std::function<void(int, int)> progress,
                                          std::function<void(std::vector<BlurPhotoResult>)> completion) {
        detect(
            groups, [progress, timed](int d, int t) { timed([&] { progress(d, t); })(); },
            [completion, timed](std::vector<BlurPhotoResult> r) { timed([&] { completion(std::move(r)); })(); });
    };
    for (auto _ : state) {
        ThumbnailLoader::clearMemoryCache();
        CullingWorkspaceModel model(inputs, services);
        MainThreadWatch watch;
        FocusAnalysisRun::runAutoAnalysis(model, false);
        waitUntil([&] { return !model.state().isAnalyzing(); });
        longest = std::max(longest, watch.longestMs());
        results = size_t(model.state().focusResults().size());
    }
    state.counters["photos/s"] = benchmark::Counter(double(files.groups.size() * state.iterations()),
                                                    benchmark::Counter::kIsRate);
    state.counters["results"] = double(results);
    state.counters["mainHeldMs"] = longest;
    state.counters["handlerMs"] = *handlers;
}

// Six faces of a 4000 × 2667 preview: from the call until the crops are in
// the workspace state.
void BM_SixFaceCropsPublished(benchmark::State& state) {
    QImage preview(4000, 2667, QImage::Format_RGB32);
    preview.fill(QColor(120, 100, 90));
    const PhotoGroupPtr group = makePhotoGroup("p", "p.jpg", {QStringLiteral("/nonexistent/p.jpg")}, 0, 0, CullingFlag::none);
    BlurPhotoResult result;
    result.id = group->id();
    result.group = group;
    result.focusKind = BlurFocusKind::face;
    for (int i = 0; i < 6; ++i) {
        FaceAssessment f;
        f.id = i;
        f.rect = QRectF(0.05 + 0.15 * i, 0.3, 0.1, 0.15);
        f.closeUpRect = f.rect.adjusted(-0.02, -0.03, 0.02, 0.03);
        result.faceAssessments.push_back(f);
        result.focusRegions.push_back(f.rect);
    }
    CullingWorkspaceInputs inputs;
    inputs.items = {group};
    CullingWorkspaceModel model(inputs, CullingWorkspaceServices::standard());
    double worst = 0;
    int lost = 0;
    for (auto _ : state) {
        model.state().setCloseUpCrops({});
        QElapsedTimer clock;
        clock.start();
        prepareCloseUpCrops(model, group, preview, result);
        if (!waitUntil([&] { return model.state().closeUpCrops().size() == 6; }, 10000))
            ++lost;
        worst = std::max(worst, double(clock.nsecsElapsed()) / 1e6);
    }
    state.counters["worstMs"] = worst;
    state.counters["lost"] = lost;
}

} // namespace

BENCHMARK(BM_MainThreadIdleFloor)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_BatchRunFromFiles_Engine)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_BatchRunFromFiles_Workspace)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_SixFaceCropsPublished)->Unit(benchmark::kMillisecond)->Iterations(50)->UseRealTime();
BENCHMARK(BM_AnalyseFacePhotos)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->MinTime(3);
BENCHMARK(BM_AnalyseLandscapes)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->MinTime(3);

int main(int argc, char** argv) { return runBenchmarks(argc, argv); }
