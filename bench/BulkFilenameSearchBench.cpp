// "Cari File" to the result on a tree of 20,000 files in 200 folders with a
// pasted list of 2,000 names: the first run, which scans the tree, and the
// run after an edit, which matches the kept groups; beside the floor of the
// scan, `find DIR -type f` over the same tree, and the match on its own.
#include "fileops/BulkFilenameSearchModel.h"
#include "library/PhotoLibraryService.h"
#include "platform/core/Dispatch.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include "BenchFixtureDir.h"
#include "BenchMain.h"
#include "BenchMeasure.h"

#include <benchmark/benchmark.h>

#include <dirent.h>
#include <sys/xattr.h>

namespace {

constexpr int kFolders = 200;
constexpr int kPairsPerFolder = 50;  // RAW + JPEG: 100 files a folder

QString stem(int folder, int i) {
    return QStringLiteral("DSC_%1").arg(folder * kPairsPerFolder + i, 5, 10, QLatin1Char('0'));
}

QTemporaryDir& fixture() {
    static QTemporaryDir* dir = [] {
        auto* d = benchFixtureDir(QDir::currentPath() + "/velmorine-bulk-bench-XXXXXX");
        for (int f = 0; f < kFolders; ++f) {
            const QString folder = d->path() + QStringLiteral("/%1/%2CANON").arg(f / 20).arg(100 + f);
            QDir().mkpath(folder);
            for (int i = 0; i < kPairsPerFolder; ++i) {
                for (const char* ext : {".NEF", ".JPG"}) {
                    QFile file(folder + "/" + stem(f, i) + ext);
                    file.open(QIODevice::WriteOnly);
                }
            }
        }
        return d;
    }();
    return *dir;
}

QString clientList() {
    QRandomGenerator rng(7);
    const int files = kFolders * kPairsPerFolder;
    QString text = QStringLiteral("Halo kak, ini pilihan kami:\r\n");
    for (int i = 0; i < 2000; ++i) {
        const int n = int(rng.bounded(files));
        const QString s = QStringLiteral("DSC_%1").arg(n, 5, 10, QLatin1Char('0'));
        switch (i % 8) {
        case 0: text += QStringLiteral("%1. %2.JPG\r\n").arg(i + 1).arg(s); break;
        case 1: text += QStringLiteral("\u2022 %1\r\n").arg(s); break;
        case 2: text += QStringLiteral("- dsc-%1\r\n").arg(n, 5, 10, QLatin1Char('0')); break;
        case 3: text += QStringLiteral("%1\r\n").arg(n, 5, 10, QLatin1Char('0')); break;
        case 4: text += QStringLiteral("DSX_%1.NEF\r\n").arg(n, 5, 10, QLatin1Char('0')); break;
        case 5: text += QStringLiteral("DSC_%1x\r\n").arg(n, 5, 10, QLatin1Char('0')); break;
        case 6: text += QStringLiteral("yang ini juga %1, dan IMG_%2.\r\n").arg(s).arg(n); break;
        default: text += QStringLiteral("Pengantin_%1_Final\r\n").arg(n); break;
        }
    }
    return text;
}

// One press of "Cari File", timed to the result on the main thread.
double runToResult(BulkFilenameSearchModel& model, const QString& text) {
    QElapsedTimer timer;
    timer.start();
    model.runMatch(text);
    waitOnMain([&] { return !model.isMatching(); });
    return double(timer.nsecsElapsed()) / 1e9;
}

void BM_FindFloor(benchmark::State& state) {
    const QString root = fixture().path();
    for (auto _ : state) {
        QProcess find;
        find.start(QStringLiteral("find"), {root, QStringLiteral("-type"), QStringLiteral("f")});
        find.waitForFinished(-1);
        const QByteArray out = find.readAllStandardOutput();
        state.counters["files"] = double(out.count('\n'));
    }
}
BENCHMARK(BM_FindFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RunScanningTheTree(benchmark::State& state) {
    const QString root = fixture().path();
    const QString text = clientList();
    for (auto _ : state) {
        BulkFilenameSearchModel model;
        model.setInitialFolder(root);
        model.sheetShown();
        state.SetIterationTime(runToResult(model, text));
        state.counters["groups"] = double(model.scannedGroups() ? model.scannedGroups()->size() : 0);
        state.counters["confirmed"] = double(model.result() ? model.result()->matchedNameCount : 0);
    }
}
BENCHMARK(BM_RunScanningTheTree)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_RunWithKeptGroups(benchmark::State& state) {
    const QString root = fixture().path();
    const QString text = clientList();
    BulkFilenameSearchModel model;
    model.setInitialFolder(root);
    model.sheetShown();
    runToResult(model, text);
    for (auto _ : state) {
        model.inputChanged();
        state.SetIterationTime(runToResult(model, text + QStringLiteral("\r\nDSC_00001")));
        if (model.scanCount() != 1)
            state.SkipWithError("the kept groups were not used");
    }
}
BENCHMARK(BM_RunWithKeptGroups)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_MatchOnly(benchmark::State& state) {
    const PhotoGroupList groups = PhotoLibraryService::loadGroupsRecursively(fixture().path());
    const QString text = clientList();
    for (auto _ : state) {
        const BulkFilenameMatchResult result = BulkFilenameMatcher::match(text, groups);
        benchmark::DoNotOptimize(result.groups.data());
    }
}
BENCHMARK(BM_MatchOnly)->Unit(benchmark::kMillisecond);

// The scan as a run sees it: the groups stay alive afterwards, so their
// destruction is left out of the time.
void BM_ScanOnly(benchmark::State& state) {
    const QString root = fixture().path();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        PhotoGroupList groups = PhotoLibraryService::loadGroupsRecursively(root);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        benchmark::DoNotOptimize(groups.data());
    }
}
BENCHMARK(BM_ScanOnly)->Unit(benchmark::kMillisecond)->UseManualTime();

// The same scan where a run does it: on a worker thread, timed to its groups
// reaching the main thread, which keeps them.
void BM_ScanOnWorker(benchmark::State& state) {
    const QString root = fixture().path();
    for (auto _ : state) {
        PhotoGroupList groups;
        bool done = false;
        QElapsedTimer timer;
        timer.start();
        Dispatch::global(Dispatch::Priority::userInitiated, [&] {
            PhotoGroupList scanned = PhotoLibraryService::loadGroupsRecursively(root, false, [] { return false; });
            Dispatch::onMain([&, scanned = std::move(scanned)]() mutable {
                groups = std::move(scanned);
                done = true;
            });
        });
        waitOnMain([&] { return done; });
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        benchmark::DoNotOptimize(groups.data());
    }
}
BENCHMARK(BM_ScanOnWorker)->Unit(benchmark::kMillisecond)->UseManualTime();

// The part of the scan no loader can skip, by hand: one readdir pass over the
// tree and one file-label read per group (here the JPEG of each pair).
void walk(const QByteArray& folder, int& files, int& labels) {
    DIR* dir = opendir(folder.constData());
    if (!dir)
        return;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        const QByteArray path = folder + '/' + entry->d_name;
        if (entry->d_type == DT_DIR) {
            walk(path, files, labels);
            continue;
        }
        ++files;
        if (path.endsWith(".JPG")) {
            char value[256];
            getxattr(path.constData(), "user.xdg.tags", value, sizeof value);
            ++labels;
        }
    }
    closedir(dir);
}

void BM_ScanFloorWithLabels(benchmark::State& state) {
    const QByteArray root = QFile::encodeName(fixture().path());
    for (auto _ : state) {
        int files = 0, labels = 0;
        walk(root, files, labels);
        state.counters["files"] = files;
        state.counters["labels"] = labels;
    }
}
BENCHMARK(BM_ScanFloorWithLabels)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return runBenchmarks(argc, argv); }
