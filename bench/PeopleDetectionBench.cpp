// People grouping over 1,000 photos (hard links to the packaged face photos
// and landscapes, so every photo is a file of its own for the thumbnail
// cache) with three workers, beside the same run's floor: the same
// thumbnails loaded and faces detected on three threads, without prints or
// grouping. Reports photos per second and the resident size before and
// after each run, and the CPU time of all threads per photo.
#include "library/ThumbnailLoader.h"
#include "platform/vision/VisionTypes.h"
#include "workspace/people/PeopleClustering.h"
#include "workspace/people/PeopleDetection.h"

#include "BenchMain.h"
#include "BenchMeasure.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <chrono>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <ctime>
#include <unistd.h>

namespace {

const char* kSources[] = {
    "/usr/lib/python3/dist-packages/skimage/data/astronaut.png",
    "/usr/share/doc/opencv-doc/examples/data/messi5.jpg",
    "/usr/lib/python3/dist-packages/skimage/data/camera.png",
    "/usr/share/doc/opencv-doc/examples/data/building.jpg",
    "/usr/share/doc/opencv-doc/examples/data/home.jpg",
    "/usr/share/doc/opencv-doc/examples/data/aero1.jpg",
    "/usr/share/doc/opencv-doc/examples/data/starry_night.jpg",
};
constexpr int kPhotos = 1000;
constexpr int kWorkers = 3;

struct Shoot {
    QTemporaryDir dir;
    std::vector<PeopleDetection::Photo> photos;
    bool ok = false;
    Shoot() {
        for (int i = 0; i < kPhotos; ++i) {
            const QString source = QString::fromUtf8(kSources[i % std::size(kSources)]);
            const QString path = dir.path() + QString("/IMG_%1.%2").arg(i, 4, 10, QLatin1Char('0')).arg(QFileInfo(source).suffix());
            if (::link(QFile::encodeName(source).constData(), QFile::encodeName(path).constData()) != 0
                && !QFile::copy(source, path))
                return;
            photos.push_back({QString("g%1").arg(i), path});
        }
        ok = true;
    }
};

Shoot& shoot() {
    static Shoot s;
    return s;
}

// CPU seconds of every thread of the process: steadier than the wall clock
// on a machine other work shares.
double processCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

void report(benchmark::State& state, double seconds, double cpuSeconds, double rssBefore, double rssAfter) {
    state.counters["photos/s"] = kPhotos / seconds;
    state.counters["cpu_ms/photo"] = cpuSeconds * 1000.0 / kPhotos;
    state.counters["rss_before_MiB"] = rssBefore;
    state.counters["rss_after_MiB"] = rssAfter;
}

// False, the row marked skipped, when the photos are not there.
bool readyToRun(benchmark::State& state) {
    if (!shoot().ok) {
        state.SkipWithError("packaged photos not installed");
        return false;
    }
    Vision::preloadLandmarkModel();
    return true;
}

// One timed run of `work` from an empty thumbnail cache, its time, CPU time
// and resident size reported.
template <class Work>
void timedRun(benchmark::State& state, Work&& work) {
    ThumbnailLoader::clearMemoryCache();
    const double before = residentMiB();
    const double cpuStart = processCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    work();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    report(state, seconds, processCpuSeconds() - cpuStart, before, residentMiB());
}

// The floor: thumbnails and face detection only, photos shared out as the
// grouping run shares them.
void BM_FloorThumbnailsAndFaces(benchmark::State& state) {
    if (!readyToRun(state))
        return;
    for (auto _ : state) {
        std::atomic<int> faces{0};
        auto work = [&](int w) {
            for (int i = w; i < kPhotos; i += kWorkers) {
                const QImage thumbnail = ThumbnailLoader::loadThumbnail(shoot().photos[size_t(i)].url,
                                                                        PeopleClustering::kThumbnailPoints,
                                                                        PeopleClustering::kThumbnailScale);
                if (thumbnail.isNull())
                    continue;
                const auto found = Vision::makeImageRequestHandler(thumbnail)->detectFaces();
                if (found)
                    faces += int(std::min<size_t>(found->size(), PeopleClustering::kFacesPerPhoto));
            }
        };
        timedRun(state, [&] {
            std::vector<std::thread> threads;
            for (int w = 1; w < kWorkers; ++w)
                threads.emplace_back(work, w);
            work(0);
            for (auto& t : threads)
                t.join();
        });
        state.counters["faces"] = faces.load();
    }
}

// The grouping run itself: the same work plus a print per face and the
// grouping of all faces.
void BM_PeopleDetection(benchmark::State& state) {
    if (!readyToRun(state))
        return;
    for (auto _ : state) {
        std::vector<VelmorinePersonCluster> clusters;
        timedRun(state, [&] {
            clusters = PeopleDetection::detect(shoot().photos, kWorkers, [](const PeopleDetection::Photo& p) {
                return PeopleClustering::facesOfPhoto(p.groupID, p.url);
            });
        });
        state.counters["people"] = double(clusters.size());
        benchmark::DoNotOptimize(clusters);
    }
}

} // namespace

BENCHMARK(BM_FloorThumbnailsAndFaces)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_PeopleDetection)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_FloorThumbnailsAndFaces)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

int main(int argc, char** argv) { return runBenchmarks(argc, argv); }
