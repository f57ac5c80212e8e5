// Thumbnails per second at 440 pixels, file reading included: the image
// layer's call on 8 threads, the loader end to end with its own queues, and
// beside them libjpeg-turbo at the smallest sufficient DCT scale (close to the
// physical limit) and vipsthumbnail on the same files. The loader decodes
// local files four at a time, so the RAW rows also have the libjpeg-turbo
// floor on four threads beside it. For the RAW rows (a
// DNG and a CR3, each with a 1,6xx-pixel preview) the floor decodes the
// preview JPEG as it lies in the file, read whole.
// VELMORINE_BENCH_FILES sets how many files of each kind (default 200).
#include "library/ThumbnailLoader.h"
#include "support/DecodingFixtures.h"
#include "BenchFixtureDir.h"
#include "BenchMeasure.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Encodes one JPEG, one DNG and one CR3 in memory, writes copies of them under numbered names, and
// sends the path lists through four measured routes that each end in report. imageLayer and turbo
// share the onThreads worker pool, loaderEndToEnd queues every file and waits for the callbacks,
// and vips hands the whole list to one outside process. Failures are counted while a row runs, and
// any failure turns the row into an error. main builds the fixtures before the benchmarks start,
// so encoding and writing them stays out of the timings.
constexpr int kThreads = 8;
constexpr double kPoints = 220;  // 440 pixels at scale 2
// Must stay kPoints times the scale of 2.0 that the loader calls pass (220 x 2 = 440). The vips
// row spells the same size as text, so change all of them together.
constexpr int kPixels = 440;

// The three lists run in parallel: index i is the same file number in each format. The directory
// is only referred to here, not owned.
struct Fixtures {
    QTemporaryDir& dir = *benchFixtureDir();
    QStringList jpegs;
    QStringList dngs;
    QStringList cr3s;
};

// A photo-like 24-megapixel picture: gradients with fine noise, so the JPEG
// has realistic entropy (a flat image would decode unrealistically fast).
QImage photoLike(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    // The fixed seed gives the same noise, and so the same picture, in every run.
    QRandomGenerator rng(42);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int n = int(rng.bounded(24));
            // One noise value from 0 to 23 shifts all three channels. The mask wraps sums past
            // 255: at x = 5999 of 6000 the red ramp is 254, and noise of 23 gives 277, stored as
            // 21.
            line[x] = qRgb((x * 255 / width + n) & 255, (y * 255 / height + n) & 255, ((x + y) / 32 + n) & 255);
        }
    }
    return image;
}

Fixtures& fixtures() {
    // Built once, on the first call, and kept until the process ends, so the references handed to
    // the benchmarks stay valid.
    static Fixtures* f = [] {
        auto* fx = new Fixtures;
        // An unset, non-numeric, zero or negative value falls back to 200.
        const int count = qEnvironmentVariableIntValue("VELMORINE_BENCH_FILES") > 0
            ? qEnvironmentVariableIntValue("VELMORINE_BENCH_FILES") : 200;
        const QByteArray big = ImageFixtures::jpeg(photoLike(6000, 4000), 90);
        const QByteArray dng = ImageFixtures::dngWithPreviews(
            6000, 4000, {photoLike(160, 120), photoLike(1616, 1080)}, 1);
        const QByteArray cr3 = ImageFixtures::cr3WithPreview(photoLike(1620, 1080), photoLike(160, 120), 1);
        for (int i = 0; i < count; ++i) {
            const QString j = fx->dir.filePath(QStringLiteral("IMG_%1.jpg").arg(i, 4, 10, QChar('0')));
            const QString d = fx->dir.filePath(QStringLiteral("IMG_%1.dng").arg(i, 4, 10, QChar('0')));
            const QString c = fx->dir.filePath(QStringLiteral("IMG_%1.CR3").arg(i, 4, 10, QChar('0')));
            // The files are closed when these objects go out of scope at the end of each pass,
            // before any benchmark reads them.
            QFile fj(j), fd(d), fc(c);
            fj.open(QIODevice::WriteOnly);
            fj.write(big);
            fd.open(QIODevice::WriteOnly);
            fd.write(dng);
            fc.open(QIODevice::WriteOnly);
            fc.write(cr3);
            fx->jpegs << j;
            fx->dngs << d;
            fx->cr3s << c;
        }
        return fx;
    }();
    return *f;
}

template <class Fn>
void onThreads(const QStringList& files, Fn fn, int count = kThreads) {
    // Workers claim files by raising this shared index, so each file is handled once and a slow
    // file does not hold up the others. Each worker stops at its first index past the end: 200
    // files on 8 threads leave it at 208.
    std::atomic<int> next{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < count; ++t) {
        // fn runs on several threads at once, so whatever it changes must be atomic or local to
        // the call.
        threads.emplace_back([&] {
            for (int i = next++; i < files.size(); i = next++)
                fn(files[i]);
        });
    }
    // Joining before returning keeps the captured references valid and puts all the work inside
    // the caller's timed iteration.
    for (auto& th : threads)
        th.join();
}

void report(benchmark::State& state, int files, std::atomic<int>& failures) {
    // The count is per iteration; the library multiplies it by the iterations and divides by the
    // time. 200 files in 3 iterations lasting 6 seconds give 100 per second.
    state.counters["thumbs_per_s"] = benchmark::Counter(double(files), benchmark::Counter::kIsIterationInvariantRate);
    if (failures.load())
        state.SkipWithError("some thumbnails failed");
}

void imageLayer(benchmark::State& state, const QStringList& files) {
    std::atomic<int> failures{0};
    for (auto _ : state) {
        onThreads(files, [&](const QString& path) {
            const QImage image = ThumbnailLoader::loadFastPreview(path, kPoints, true, 2.0);
            // A null image has sides of 0, so this check catches failed loads as well as wrong
            // sizes.
            if (std::max(image.width(), image.height()) != kPixels)
                ++failures;
        });
    }
    report(state, int(files.size()), failures);
}

void loaderEndToEnd(benchmark::State& state, const QStringList& files) {
    std::atomic<int> failures{0};
    for (auto _ : state) {
        // Without this, later iterations could be served from memory instead of decoding.
        ThumbnailLoader::clearMemoryCache();
        int done = 0;
        for (const QString& path : files) {
            ThumbnailLoader::loadThumbnailAsync(path, kPoints, {}, [&](const QImage& image) {
                if (image.isNull())
                    ++failures;
                // Failed loads count as done too, otherwise one of them would keep the wait below
                // from ending.
                ++done;
            }, 2.0);
        }
        // The callbacks refer to done and failures, so the wait has to outlast the last of them.
        waitOnMain([&] { return done >= files.size(); });
    }
    report(state, int(files.size()), failures);
}

// The JPEG stream inside a file: the whole file, or the embedded preview.
QByteArray jpegData(const QByteArray& file, bool embedded) {
    if (!embedded)
        return file;
    // The largest embedded JPEG is the last one written.
    const int start = file.lastIndexOf(QByteArray("\xFF\xD8\xFF", 3));
    // The slice runs to the end of the file, including anything after the image. With no JPEG
    // marker the result is empty, and the header read in turbo then counts a failure.
    return start < 0 ? QByteArray() : file.mid(start);
}

void turbo(benchmark::State& state, const QStringList& files, bool embedded, int threads = kThreads) {
    std::atomic<int> failures{0};
    for (auto _ : state) {
        onThreads(files, [&](const QString& path) {
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly)) {
                ++failures;
                return;
            }
            const QByteArray data = jpegData(f.readAll(), embedded);
            // Each call makes its own handle because one handle cannot be used by several threads
            // at once; every exit below has to destroy it.
            tjhandle tj = tjInitDecompress();
            int w = 0, h = 0, sub = 0, cs = 0;
            auto* buf = reinterpret_cast<unsigned char*>(const_cast<char*>(data.constData()));
            if (tjDecompressHeader3(tj, buf, (unsigned long)data.size(), &w, &h, &sub, &cs) != 0) {
                ++failures;
                tjDestroy(tj);
                return;
            }
            // The smallest scale whose longer side still reaches 440.
            int n = 0;
            tjscalingfactor* factors = tjGetScalingFactors(&n);
            // Starting at full size means enlarging factors are never chosen, and a picture under
            // 440 pixels is decoded as it is. A long side of 6000 takes 1/8 (750); 1616 takes 3/8
            // (606), since 1/4 gives only 404.
            tjscalingfactor best{1, 1};
            for (int i = 0; i < n; ++i) {
                const int side = TJSCALED(std::max(w, h), factors[i]);
                if (side >= kPixels && side < TJSCALED(std::max(w, h), best))
                    best = factors[i];
            }
            const int sw = TJSCALED(w, best), sh = TJSCALED(h, best);
            std::vector<unsigned char> out(size_t(sw) * sh * 4);
            // A pitch of 0 means rows without padding, which matches the buffer of 4 bytes per
            // pixel.
            if (tjDecompress2(tj, buf, (unsigned long)data.size(), out.data(), sw, 0, sh, TJPF_BGRX, 0) != 0)
                ++failures;
            tjDestroy(tj);
        }, threads);
    }
    report(state, int(files.size()), failures);
}

void vips(benchmark::State& state, const QStringList& files) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("vipsthumbnail"));
    if (tool.isEmpty()) {
        state.SkipWithError("vipsthumbnail is not installed");
        // The state is already marked skipped, so the body is not entered.
        for (auto _ : state) {
        }
        return;
    }
    QTemporaryDir out;
    std::atomic<int> failures{0};
    for (auto _ : state) {
        QProcess p;
        auto env = QProcessEnvironment::systemEnvironment();
        // Matches kThreads, so the tool gets as many threads as the eight-thread rows.
        env.insert(QStringLiteral("VIPS_CONCURRENCY"), QStringLiteral("8"));
        p.setProcessEnvironment(env);
        // All files go to one process, so its start is paid once per iteration; this row also
        // includes encoding and writing the output JPEGs. The tool puts each input's base name in
        // place of %s, which keeps the outputs apart.
        p.start(tool, QStringList{QStringLiteral("--size"), QStringLiteral("440"), QStringLiteral("-o"),
                                  out.path() + QStringLiteral("/%s.jpg")}
                          + files);
        // Waits up to ten minutes. A failure here stands for the whole batch, not for one file.
        if (!p.waitForFinished(600000) || p.exitCode() != 0)
            ++failures;
    }
    report(state, int(files.size()), failures);
}

void BM_ImageLayer_Jpeg24MP(benchmark::State& s) { imageLayer(s, fixtures().jpegs); }
void BM_ImageLayer_RawPreview(benchmark::State& s) { imageLayer(s, fixtures().dngs); }
void BM_Loader_Jpeg24MP(benchmark::State& s) { loaderEndToEnd(s, fixtures().jpegs); }
void BM_Loader_RawPreview(benchmark::State& s) { loaderEndToEnd(s, fixtures().dngs); }
void BM_TurboJpeg_Jpeg24MP(benchmark::State& s) { turbo(s, fixtures().jpegs, false); }
void BM_TurboJpeg_RawPreview(benchmark::State& s) { turbo(s, fixtures().dngs, true); }
void BM_Vips_Jpeg24MP(benchmark::State& s) { vips(s, fixtures().jpegs); }
void BM_Vips_RawPreview(benchmark::State& s) { vips(s, fixtures().dngs); }
void BM_TurboJpeg_Cr3Preview(benchmark::State& s) { turbo(s, fixtures().cr3s, true); }
void BM_ImageLayer_Cr3Preview(benchmark::State& s) { imageLayer(s, fixtures().cr3s); }
void BM_Loader_Cr3Preview(benchmark::State& s) { loaderEndToEnd(s, fixtures().cr3s); }
void BM_TurboJpeg_RawPreviewOnFour(benchmark::State& s) { turbo(s, fixtures().dngs, true, 4); }
void BM_TurboJpeg_Cr3PreviewOnFour(benchmark::State& s) { turbo(s, fixtures().cr3s, true, 4); }

} // namespace

// Real time is needed because the work happens on other threads or in another process, which the
// main thread's CPU time would miss.
#define VELMORINE_BENCH(fn) BENCHMARK(fn)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond)
VELMORINE_BENCH(BM_TurboJpeg_Jpeg24MP);
VELMORINE_BENCH(BM_ImageLayer_Jpeg24MP);
VELMORINE_BENCH(BM_Loader_Jpeg24MP);
VELMORINE_BENCH(BM_Vips_Jpeg24MP);
VELMORINE_BENCH(BM_TurboJpeg_RawPreview);
VELMORINE_BENCH(BM_ImageLayer_RawPreview);
VELMORINE_BENCH(BM_Loader_RawPreview);
VELMORINE_BENCH(BM_TurboJpeg_RawPreviewOnFour);
VELMORINE_BENCH(BM_Vips_RawPreview);
VELMORINE_BENCH(BM_TurboJpeg_Cr3Preview);
VELMORINE_BENCH(BM_ImageLayer_Cr3Preview);
VELMORINE_BENCH(BM_Loader_Cr3Preview);
VELMORINE_BENCH(BM_TurboJpeg_Cr3PreviewOnFour);

int main(int argc, char** argv) {
    // Has to be set before QApplication is constructed, which reads it; a platform chosen by the
    // caller is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    fixtures();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
