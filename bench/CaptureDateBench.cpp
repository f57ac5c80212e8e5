// Capture dates of 2,000 JPEG files (640x480, EXIF with DateTimeOriginal):
// read with no cache file, read again from the cache as after a restart, and
// one run of the exiv2 command over the same files for comparison.
#include "library/CaptureDateCache.h"
#include "library/PhotoGroup.h"
#include "library/PhotoLibraryService.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include "BenchMain.h"

#include <benchmark/benchmark.h>
#include <exiv2/exiv2.hpp>

#include <memory>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Compares ways of getting the capture dates of one set of generated JPEG files. templateJpeg()
// builds one image with EXIF data, and fixture() writes it 2,000 times with a different date
// patched into each copy. The rows share that fixture and its cache file path, so each row that
// uses the cache first removes the file and then sets up the state it wants to time: no cache, a
// cache file on disk, or a cache already in memory. checkDated() marks a row as failed when a date
// is missing or is not the EXIF one.
constexpr int fileCount = 2000;
// The placeholder that fixture() looks for in the encoded bytes. It has 19 characters, and a
// replacement must have the same length, or the offsets and sizes inside the EXIF block would no
// longer fit.
const QByteArray templateDate = "2023:07:14 18:03:22";

// Encodes a patterned image in memory, adds the EXIF fields through Exiv2 and returns the bytes of
// the finished file. The date goes into three tags, which fixture() later rewrites with one
// replace call.
QByteArray templateJpeg() {
    QImage image(640, 480, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7) % 256, (y * 3) % 256, ((x ^ y) * 5) % 256));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    auto jpeg = Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(bytes.constData()), bytes.size());
    jpeg->readMetadata();
    Exiv2::ExifData exif;
    exif["Exif.Image.Make"] = std::string("Velmorine");
    exif["Exif.Image.Model"] = std::string("Bench Camera");
    exif["Exif.Image.DateTime"] = std::string(templateDate.constData());
    exif["Exif.Photo.DateTimeOriginal"] = std::string(templateDate.constData());
    exif["Exif.Photo.DateTimeDigitized"] = std::string(templateDate.constData());
    exif["Exif.Photo.ISOSpeedRatings"] = uint16_t(400);
    exif["Exif.Photo.FNumber"] = Exiv2::URational(28, 10);
    exif["Exif.Photo.ExposureTime"] = Exiv2::URational(1, 250);
    jpeg->setExifData(exif);
    jpeg->writeMetadata();
    // writeMetadata() changed the image in Exiv2's own memory stream, not `bytes`, so the result
    // is read back from there, starting at position 0.
    Exiv2::BasicIo& io = jpeg->io();
    io.seek(0, Exiv2::BasicIo::beg);
    const Exiv2::DataBuf data = io.read(static_cast<long>(io.size()));
    // A deep copy is needed, because `data` frees its buffer when the function returns.
    return QByteArray(reinterpret_cast<const char*>(data.pData_), data.size_);
}

struct Fixture {
    QTemporaryDir dir{QDir::currentPath() + "/velmorine-date-bench-XXXXXX"};
    QStringList files;
    PhotoGroupList groups;
    QString cacheFile() const { return dir.path() + "/support/capture-date-cache.json"; }
};

std::unique_ptr<Fixture> sharedFixture;

Fixture& fixture() {
    if (!sharedFixture) {
        auto fx = std::make_unique<Fixture>();
        const QByteArray base = templateJpeg();
        for (int i = 0; i < fileCount; ++i) {
            QByteArray bytes = base;
            // Day, hour, minute and second come from i, zero-padded to keep the length. For i =
            // 125 they are 1 + 1, 2, 5 and 875 % 60 = 35, giving 2023:07:02 02:05:35.
            const QByteArray date = QStringLiteral("2023:07:%1 %2:%3:%4")
                                        .arg(1 + i / 100, 2, 10, QChar('0'))
                                        .arg((i / 60) % 24, 2, 10, QChar('0'))
                                        .arg(i % 60, 2, 10, QChar('0'))
                                        .arg((i * 7) % 60, 2, 10, QChar('0'))
                                        .toLatin1();
            bytes.replace(templateDate, date);
            const QString path = fx->dir.path() + QStringLiteral("/DSC_%1.JPG").arg(i, 5, 10, QChar('0'));
            QFile out(path);
            out.open(QIODevice::WriteOnly);
            out.write(bytes);
            fx->files << path;
            fx->groups.push_back(makePhotoGroup(path, path, {path}, 0, 0, CullingFlag::none));
        }
        sharedFixture = std::move(fx);
    }
    return *sharedFixture;
}

void checkDated(benchmark::State& state, const std::vector<std::optional<QDateTime>>& dates) {
    for (const auto& d : dates) {
        // The files are written during the run, so a date taken from the file system would carry
        // the current year; 2023 shows that the EXIF value was read.
        if (!d || d->date().year() != 2023) {
            state.SkipWithError("a file gave no EXIF date");
            return;
        }
    }
}

void BM_CaptureDatesNoCache(benchmark::State& state) {
    Fixture& fx = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(fx.cacheFile());
        state.ResumeTiming();
        // A new cache object per pass, with its file removed while the timer is paused, leaves
        // nothing remembered from the pass before.
        CaptureDateCache cache(fx.cacheFile());
        const auto dates = PhotoLibraryService::captureDates(fx.groups, cache);
        checkDated(state, dates);
    }
    state.SetItemsProcessed(state.iterations() * fileCount);
}
BENCHMARK(BM_CaptureDatesNoCache)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CaptureDatesFromCache(benchmark::State& state) {
    Fixture& fx = fixture();
    {
        QFile::remove(fx.cacheFile());
        CaptureDateCache cache(fx.cacheFile());
        // Fills the cache. The block ends this object's life before the loop opens the same cache
        // file again.
        PhotoLibraryService::captureDates(fx.groups, cache);
    }
    for (auto _ : state) {
        // As after a restart: the cache file is read, then every file is looked up.
        CaptureDateCache cache(fx.cacheFile());
        const auto dates = PhotoLibraryService::captureDates(fx.groups, cache);
        checkDated(state, dates);
    }
    state.SetItemsProcessed(state.iterations() * fileCount);
}
BENCHMARK(BM_CaptureDatesFromCache)->Unit(benchmark::kMillisecond)->UseRealTime();

// The second sort of a folder in one run: 1,000 files answered from the
// cache in memory, beside its floor, one statx per file.
constexpr int warmCount = 1000;

void BM_CaptureDatesWarm(benchmark::State& state) {
    Fixture& fx = fixture();
    const PhotoGroupList groups(fx.groups.begin(), fx.groups.begin() + warmCount);
    QFile::remove(fx.cacheFile());
    // Made outside the loop and kept, so the untimed call below fills it and the timed calls find
    // their entries in memory.
    CaptureDateCache cache(fx.cacheFile());
    PhotoLibraryService::captureDates(groups, cache);
    for (auto _ : state) {
        const auto dates = PhotoLibraryService::captureDates(groups, cache);
        checkDated(state, dates);
    }
    state.SetItemsProcessed(state.iterations() * warmCount);
}
BENCHMARK(BM_CaptureDatesWarm)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StatxPerFileFloor(benchmark::State& state) {
    Fixture& fx = fixture();
    // Encoded before the loop so that the system call is timed without the path conversion.
    std::vector<QByteArray> paths;
    for (int i = 0; i < warmCount; ++i)
        paths.push_back(QFile::encodeName(fx.files[i]));
    for (auto _ : state) {
        for (const QByteArray& path : paths) {
            struct statx st {};
            statx(AT_FDCWD, path.constData(), 0, STATX_TYPE | STATX_SIZE | STATX_MTIME | STATX_BTIME, &st);
            benchmark::DoNotOptimize(st.stx_size);
        }
    }
    state.SetItemsProcessed(state.iterations() * warmCount);
}
BENCHMARK(BM_StatxPerFileFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Exiv2Command(benchmark::State& state) {
    Fixture& fx = fixture();
    const QString exiv2 = QStandardPaths::findExecutable(QStringLiteral("exiv2"));
    if (exiv2.isEmpty()) {
        state.SkipWithError("the exiv2 command is not installed");
        return;
    }
    for (auto _ : state) {
        QProcess process;
        process.start(exiv2, QStringList{"-g", "Exif.Photo.DateTimeOriginal", "-Pv"} + fx.files);
        process.waitForFinished(-1);
        const QByteArray out = process.readAllStandardOutput();
        // -Pv prints just the value, one line per file, so 2,000 line breaks mean that each file
        // had the tag.
        if (out.count('\n') != fileCount)
            state.SkipWithError("the exiv2 command did not list every file");
    }
    state.SetItemsProcessed(state.iterations() * fileCount);
}
// Wall time is needed here because the work happens in a child process, which the CPU time of this
// process does not include.
BENCHMARK(BM_Exiv2Command)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    // the 2,000 files go with their folder
    return runBenchmarks(argc, argv, [] { sharedFixture.reset(); });
}
