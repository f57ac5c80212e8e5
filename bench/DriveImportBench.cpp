// The drive import and the editor hand-off on generated cards:
//  - the drive scan (with the deep media count) of a camera card, DCIM with
//    4 folders of 2,500 RAW+JPEG pairs, on tmpfs and on a loop-mounted vfat
//    image, beside `find -maxdepth 3 | wc -l` of the same card;
//  - the main thread's part of the sheet: applying that result to the sheet;
//  - Ctrl+E on 5,000 photos until the last launch has started, beside one
//    bare start of the same program.
// The vfat case needs loop mounts; where they are refused it says so.
#include "drives/ui/DriveImportView.h"
#include "drives/DriveScan.h"
#include "platform/desktop/ApplicationLauncher.h"
#include "BenchFixtureDir.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

// Times the drive scan, the sheet update and the editor launch on throwaway fixtures, each built
// once by the first benchmark that asks for it. A card that could not be made has an empty path,
// which tells scanCard and floorFind to skip with the stored reason. The launch rows share one
// HandOff, whose script leaves a marker file that both rows poll for. A mounted card outlives the
// benchmarks, and main unmounts it at the end.
void makeCard(const QString& root) {
    for (int folder = 0; folder < 4; ++folder) {
        const QString dir = root + QStringLiteral("/DCIM/%1CANON").arg(100 + folder);
        QDir().mkpath(dir);
        for (int i = 0; i < 2500; ++i) {
            for (const char* ext : {".CR3", ".JPG"}) {
                // The files stay empty. For folder 2 and i = 7 the names are
                // DCIM/102CANON/IMG_0007.CR3 and IMG_0007.JPG; the card holds 4 x 2,500 x 2 =
                // 20,000 files.
                QFile f(dir + QStringLiteral("/IMG_%1").arg(i, 4, 10, QChar('0')) + ext);
                f.open(QIODevice::WriteOnly);
            }
        }
    }
    QDir().mkpath(root + QStringLiteral("/MISC"));
}

// Succeeds only for a normal exit with code 0 within ten minutes. The channels are merged so that
// a refusal printed on stderr reaches output, which vfatCard puts in the skip reason.
bool run(const QString& program, const QStringList& args, QString* output = nullptr) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MTOOLS_SKIP_CHECK"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.start(program, args);
    const bool ok = p.waitForFinished(600000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (output)
        *output = QString::fromLocal8Bit(p.readAll()).trimmed();
    return ok;
}

// The floor: every entry down to three levels listed by find, lines counted.
qint64 findCount(const QString& root) {
    QProcess find;
    find.start(QStringLiteral("find"), {root, QStringLiteral("-maxdepth"), QStringLiteral("3")});
    find.waitForFinished(600000);
    // The root itself is a line too: 1 root, DCIM and MISC, 4 folders and 20,000 files make
    // 20,007. The generated names hold no line breaks, so lines equal entries.
    return find.readAllStandardOutput().count('\n');
}

struct Card {
    QString path;
    QString skipReason;
};

Card& tmpfsCard() {
    static Card card = [] {
        auto* dir = benchFixtureDir(QStringLiteral("/dev/shm/velmorine-card-XXXXXX"));
        makeCard(dir->path());
        return Card{dir->path(), {}};
    }();
    return card;
}

// Empty until a mount has succeeded, so main can tell whether there is anything to unmount without
// building the card.
QString& vfatMount() {
    static QString where;
    return where;
}

Card& vfatCard() {
    static Card card = [] {
        auto* work = benchFixtureDir();
        const QString image = work->path() + QStringLiteral("/card.img");
        const QString mountPoint = work->path() + QStringLiteral("/mnt");
        QDir().mkpath(mountPoint);
        QFile img(image);
        img.open(QIODevice::WriteOnly);
        // Gives the image its full 134,217,728 bytes before mkfs.vfat runs, which takes the size
        // of the file system from the file.
        img.resize(qint64(128) * 1024 * 1024);
        img.close();
        QString out;
        if (!run(QStringLiteral("mkfs.vfat"), {QStringLiteral("-n"), QStringLiteral("EOS_DIGITAL"), image}, &out))
            return Card{{}, QStringLiteral("mkfs.vfat failed: ") + out};
        // Try the mount first: filling the image takes a while.
        if (!run(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("vfat"), QStringLiteral("-o"),
                                          QStringLiteral("loop"), image, mountPoint},
                 &out))
            return Card{{}, QStringLiteral("loop-mounting vfat refused here: ") + out};
        vfatMount() = mountPoint;
        makeCard(mountPoint);
        // Flushes the new directory entries to the image now, so that their write-back does not
        // fall into the timed runs.
        run(QStringLiteral("sync"), {});
        return Card{mountPoint, {}};
    }();
    return card;
}

void scanCard(benchmark::State& state, const Card& card) {
    if (card.path.isEmpty()) {
        state.SkipWithError(card.skipReason.toUtf8().constData());
        return;
    }
    qint64 deep = 0;
    for (auto _ : state) {
        const DriveScan::ScanResult r = DriveScan::scan(card.path);
        // front() needs at least one summary, so an empty result counts as 0. The counter keeps
        // the last pass's value and shows whether the scan reached the media.
        deep = r.summaries.empty() ? 0 : r.summaries.front().deepMediaCount;
        benchmark::DoNotOptimize(r.summaries.data());
    }
    state.counters["deepMediaCount"] = double(deep);
}

// Each pass starts a new find process, and that start is part of the figure. The child's work
// shows in the wall time, not in the CPU time.
void floorFind(benchmark::State& state, const Card& card) {
    if (card.path.isEmpty()) {
        state.SkipWithError(card.skipReason.toUtf8().constData());
        return;
    }
    qint64 lines = 0;
    for (auto _ : state)
        lines = findCount(card.path);
    state.counters["entries"] = double(lines);
}

void BM_DriveScan_tmpfs(benchmark::State& state) { scanCard(state, tmpfsCard()); }
void BM_FindMaxdepth3_tmpfs(benchmark::State& state) { floorFind(state, tmpfsCard()); }
void BM_DriveScan_vfat(benchmark::State& state) { scanCard(state, vfatCard()); }
void BM_FindMaxdepth3_vfat(benchmark::State& state) { floorFind(state, vfatCard()); }

// What the main thread does with a result: one step into the sheet's state,
// the rows and the labels.
void BM_ApplyResultOnMainThread(benchmark::State& state) {
    const DriveScan::ScanResult result = DriveScan::scan(tmpfsCard().path);
    qint64 worstNs = 0;
    for (auto _ : state) {
        // A fresh sheet per pass means the result is never applied twice to the same one. Building
        // and destroying it with the clock paused leaves applyScanResult as the timed step.
        state.PauseTiming();
        auto sheet = std::make_unique<DriveImportView>(tmpfsCard().path, nullptr, nullptr);
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        sheet->state().applyScanResult(result);
        worstNs = std::max(worstNs, t.nsecsElapsed());
        state.PauseTiming();
        sheet.reset();
        state.ResumeTiming();
    }
    state.counters["worst_ms"] = double(worstNs) / 1e6;
}

// Ctrl+E: 5,000 photos, one list-taking default application; until the
// script the last launch starts has run.
struct HandOff {
    QTemporaryDir dir;
    QString marker, script;
    QStringList files;
    Applications::Locations locations;
    HandOff() {
        const QString data = dir.path() + QStringLiteral("/data"), config = dir.path() + QStringLiteral("/config");
        QDir().mkpath(data + QStringLiteral("/applications"));
        QDir().mkpath(config);
        QDir().mkpath(dir.path() + QStringLiteral("/photos"));
        marker = dir.path() + QStringLiteral("/launched");
        script = dir.path() + QStringLiteral("/editor");
        QFile s(script);
        s.open(QIODevice::WriteOnly);
        // The script writes its argument count to a .tmp file and then renames it. The rename is
        // atomic, so whoever sees the marker can read a complete number from it.
        s.write("#!/bin/sh\necho \"$#\" > \"" + QFile::encodeName(marker) + ".tmp\" && mv \"" +
                QFile::encodeName(marker) + ".tmp\" \"" + QFile::encodeName(marker) + "\"\n");
        s.close();
        s.setPermissions(s.permissions() | QFileDevice::ExeOwner);
        QFile e(data + QStringLiteral("/applications/bench-editor.desktop"));
        e.open(QIODevice::WriteOnly);
        // %F asks for the whole list on one command line, so a single launch with all the photos
        // reports 5000. %f would mean one launch per file.
        e.write("[Desktop Entry]\nType=Application\nName=Bench\nExec=" + QFile::encodeName(script) +
                " %F\nMimeType=image/jpeg;image/x-canon-cr3;\n");
        e.close();
        QFile m(config + QStringLiteral("/mimeapps.list"));
        m.open(QIODevice::WriteOnly);
        m.write("[Default Applications]\nimage/jpeg=bench-editor.desktop\nimage/x-canon-cr3=bench-editor.desktop\n");
        m.close();
        for (int i = 0; i < 2500; ++i) {
            for (const char* ext : {".CR3", ".JPG"}) {
                const QString f = dir.path() + QStringLiteral("/photos/IMG_%1").arg(i, 4, 10, QChar('0')) + ext;
                QFile(f).open(QIODevice::WriteOnly);
                files << f;
            }
        }
        // Filled by position, so the order must match Applications::Locations. The fixture's data
        // directory stands ahead of /usr/share.
        locations = {{data, QStringLiteral("/usr/share")}, {config}, QStringLiteral("en"), {}};
    }
    // Sleeps 0.2 ms between looks, which can add about that much to a reading, and turns the event
    // loop so that work queued there can go on. After 30 s a last look at the file decides, so a
    // marker that appears right at the deadline still counts.
    bool waitForMarker() {
        QElapsedTimer t;
        t.start();
        while (!QFile::exists(marker) && t.elapsed() < 30000) {
            QCoreApplication::processEvents();
            QThread::usleep(200);
        }
        return QFile::exists(marker);
    }
};

HandOff& handOff() {
    static HandOff* h = new HandOff;
    return *h;
}

void BM_CtrlEFiveThousandPhotosToLastLaunch(benchmark::State& state) {
    HandOff& h = handOff();
    int args = 0;
    for (auto _ : state) {
        // A marker left by the previous pass would end the wait at once.
        QFile::remove(h.marker);
        ApplicationLauncher::openWithDefaultApplications(h.files, {}, h.locations);
        if (!h.waitForMarker()) {
            state.SkipWithError("the editor never started");
            return;
        }
        QFile f(h.marker);
        f.open(QIODevice::ReadOnly);
        args = f.readAll().trimmed().toInt();
    }
    state.counters["arguments"] = args;
}

// Uses the same script, removal and wait as the Ctrl+E row, but passes no arguments and looks up
// no application. The gap between the two rows is what the hand-off adds.
void BM_FloorOneBareStart(benchmark::State& state) {
    HandOff& h = handOff();
    for (auto _ : state) {
        QFile::remove(h.marker);
        QProcess::startDetached(h.script, {});
        if (!h.waitForMarker()) {
            state.SkipWithError("the script never started");
            return;
        }
    }
}

// The fixed iteration counts keep the framework from repeating slow rows to fill a time target.
BENCHMARK(BM_FindMaxdepth3_tmpfs)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DriveScan_tmpfs)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FindMaxdepth3_vfat)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DriveScan_vfat)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ApplyResultOnMainThread)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FloorOneBareStart)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_CtrlEFiveThousandPhotosToLastLaunch)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    // The platform plugin is chosen inside the QApplication constructor, so the variable must be
    // set before it. A value already present is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Has to wait until no benchmark uses the card any more. The -d flag also asks umount to free
    // the loop device.
    if (!vfatMount().isEmpty())
        run(QStringLiteral("umount"), {QStringLiteral("-d"), vfatMount()});
    return 0;
}
