// Scanning and grouping a folder of 10,000 files (5,000 RAW+JPEG pairs, no
// metadata file, so every key asks the file label), beside the floor of the
// same work by hand: one readdir pass and one getxattr per key.
#include "library/PhotoLibraryService.h"
#include "library/PhotoMetadataStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include "BenchFixtureDir.h"
#include "BenchMain.h"

#include <benchmark/benchmark.h>

#include <dirent.h>
#include <sys/xattr.h>

namespace {

// Times loadGroups over one shared folder of empty files, and beside it the bare system calls for
// the same names. The folder is made on the first call to fixture, ahead of the timed loops, and
// both rows read it unchanged. Both count 10,000 items per pass, so their rates compare file for
// file.
QTemporaryDir& fixture() {
    static QTemporaryDir* dir = [] {
        auto* d = benchFixtureDir(QDir::currentPath() + "/velmorine-scan-bench-XXXXXX");
        for (int i = 0; i < 5000; ++i) {
            for (const char* ext : {".NEF", ".JPG"}) {
                QFile f(d->path() + QString("/DSC_%1").arg(i, 5, 10, QChar('0')) + ext);
                f.open(QIODevice::WriteOnly);
            }
        }
        return d;
    }();
    return *dir;
}

void BM_LoadGroups(benchmark::State& state) {
    const QString folder = fixture().path();
    for (auto _ : state) {
        auto store = PhotoMetadataStore::forFolder(folder);
        auto result = PhotoLibraryService::loadGroups(folder, *store, false);
        benchmark::DoNotOptimize(result.groups.data());
        // 10,000 files must fold into 5,000 pairs; with any other number the row timed different
        // work and is reported as an error.
        if (result.groups.size() != 5000)
            state.SkipWithError("wrong group count");
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_LoadGroups)->Unit(benchmark::kMillisecond);

void BM_FloorReaddirAndXattr(benchmark::State& state) {
    const QByteArray folder = QFile::encodeName(fixture().path());
    for (auto _ : state) {
        QHash<QByteArray, int> firstFile;
        DIR* dir = opendir(folder.constData());
        while (const dirent* e = readdir(dir)) {
            if (e->d_name[0] == '.')
                continue;
            QByteArray name(e->d_name);
            // The key is the lower-case name without its extension: DSC_00007.NEF and
            // DSC_00007.JPG both give dsc_00007, which leaves 5,000 keys.
            firstFile.insert(name.left(name.lastIndexOf('.')).toLower(), 0);
            (void)name;
        }
        closedir(dir);
        char buf[256];
        for (auto it = firstFile.begin(); it != firstFile.end(); ++it) {
            // Upper-casing the key gives back the file name only because the fixture's names are
            // all upper case: dsc_00007 becomes DSC_00007.NEF. The fixture sets no tags, so the
            // lookup's cost counts here, not its answer.
            const QByteArray path = folder + '/' + it.key().toUpper() + ".NEF";
            benchmark::DoNotOptimize(getxattr(path.constData(), "user.xdg.tags", buf, sizeof buf));
        }
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FloorReaddirAndXattr)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return runBenchmarks(argc, argv); }
