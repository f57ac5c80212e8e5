// Copying 2 GiB of camera files (64 files of 32 MiB) between two file
// systems: the work folder and /dev/shm, both ways. The transfer (temporary
// file, metadata, fsync, verification, rename, folder fsync) is measured
// beside `cp` of the same files followed by `sync -f` on the destination.
#include "fileops/VelmorineFileTransfer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include "BenchMain.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kFiles = 64;
constexpr qint64 kFileSize = qint64(32) << 20;

struct Folders {
    QTemporaryDir work{QDir::currentPath() + "/velmorine-copy-bench-XXXXXX"};
    QTemporaryDir shm{"/dev/shm/velmorine-copy-bench-XXXXXX"};
    QStringList workFiles;
    QStringList shmFiles;
};

QStringList makeFiles(const QString& folder) {
    QStringList files;
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (int i = 0; i < block.size(); ++i)
        block[i] = char((i * 2654435761u) >> 24);
    for (int i = 0; i < kFiles; ++i) {
        const QString path = folder + QStringLiteral("/src/DSC_%1.NEF").arg(i, 4, 10, QLatin1Char('0'));
        QDir().mkpath(folder + "/src");
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        for (qint64 written = 0; written < kFileSize; written += block.size()) {
            block[0] = char(i);
            f.write(block);
        }
        files << path;
    }
    return files;
}

// 4 GiB of fixtures: made on first use, removed when main() ends.
std::unique_ptr<Folders> fixtures;

Folders& folders() {
    if (!fixtures) {
        fixtures = std::make_unique<Folders>();
        fixtures->workFiles = makeFiles(fixtures->work.path());
        fixtures->shmFiles = makeFiles(fixtures->shm.path());
    }
    return *fixtures;
}

void clearTarget(const QString& target) {
    QDir(target).removeRecursively();
    QDir().mkpath(target);
}

void runTransfer(benchmark::State& state, const QStringList& files, const QString& target) {
    for (auto _ : state) {
        state.PauseTiming();
        clearTarget(target);
        state.ResumeTiming();
        for (const QString& file : files) {
            if (auto error = VelmorineFileTransfer::copy(file, target + "/" + QFileInfo(file).fileName(), false)) {
                state.SkipWithError(error->message.toUtf8().constData());
                return;
            }
        }
    }
    state.SetBytesProcessed(state.iterations() * kFiles * kFileSize);
    clearTarget(target);
}

void runCp(benchmark::State& state, const QStringList& files, const QString& target) {
    for (auto _ : state) {
        state.PauseTiming();
        clearTarget(target);
        state.ResumeTiming();
        QStringList args = files;
        args << target;
        if (QProcess::execute("cp", args) != 0 || QProcess::execute("sync", {"-f", target}) != 0) {
            state.SkipWithError("cp or sync failed");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * kFiles * kFileSize);
    clearTarget(target);
}

void BM_TransferWorkToShm(benchmark::State& s) { runTransfer(s, folders().workFiles, folders().shm.path() + "/out"); }
void BM_CpSyncWorkToShm(benchmark::State& s) { runCp(s, folders().workFiles, folders().shm.path() + "/out"); }
void BM_TransferShmToWork(benchmark::State& s) { runTransfer(s, folders().shmFiles, folders().work.path() + "/out"); }
void BM_CpSyncShmToWork(benchmark::State& s) { runCp(s, folders().shmFiles, folders().work.path() + "/out"); }

BENCHMARK(BM_TransferWorkToShm)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_CpSyncWorkToShm)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_TransferShmToWork)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_CpSyncShmToWork)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks(argc, argv, [] { fixtures.reset(); });
}
