// Copying 2 GiB of camera files (64 files of 32 MiB) between two file
// systems: the work folder and /dev/shm, both ways; and one such file alone. The transfer (temporary
// file, metadata, fsync, verification, rename, folder fsync) is measured
// beside `cp` of the same files followed by `sync -f` on the destination,
// file by file through the primitive and through a run's worker; and beside
// `cp` + `sync -f` of each file in turn, the primitive's own promise.
//
// Then a run's worker with 2,000 files of 1 MiB: copied both ways beside
// `cp` + `sync -f`, moved both ways beside `mv` + `sync -f`; and 5,000 files
// moved within the work folder's file system beside `mv`.
#include "fileops/TransferRun.h"
#include "fileops/VelmorineFileTransfer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include "BenchMain.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Times the application's file transfers beside the system tools on the same files, in both
// directions between the working directory and /dev/shm. The sources are built on first use, held
// by namespace-scope pointers and shared by the rows, while copies go to an "out" folder that is
// emptied and flushed with the timer paused. The move rows between the two file systems form a
// chain in which each one consumes the files the previous one left, so their registration order
// and single iteration matter. The callback in main() drops all the fixtures.
constexpr int kFiles = 64;
// Must be 64-bit: kFiles * kFileSize is 64 * 33,554,432 = 2,147,483,648, one more than a 32-bit
// int can hold.
constexpr qint64 kFileSize = qint64(32) << 20;

// The two trees must lie on different file systems, or the rows would not copy across volumes.
// Each list names sources in its own tree, and the rows write to the other one. QTemporaryDir
// deletes its tree when the struct is destroyed.
struct Folders {
    QTemporaryDir work{QDir::currentPath() + "/velmorine-copy-bench-XXXXXX"};
    QTemporaryDir shm{"/dev/shm/velmorine-copy-bench-XXXXXX"};
    QStringList workFiles;
    QStringList shmFiles;
};

QStringList makeFiles(const QString& folder) {
    QStringList files;
    QByteArray block(1 << 20, Qt::Uninitialized);
    // Fills the block with varied bytes: the product wraps at 32 bits and its top byte is kept. i
    // = 1 gives 0x9E3779B1 and so 0x9E; i = 2 gives 0x3C6EF362 and so 0x3C.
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
    // The rows call this while building their arguments, before the benchmark loop starts the
    // timer, so making the files is not measured.
    if (!fixtures) {
        fixtures = std::make_unique<Folders>();
        fixtures->workFiles = makeFiles(fixtures->work.path());
        fixtures->shmFiles = makeFiles(fixtures->shm.path());
    }
    return *fixtures;
}

// Nothing left to write on the folder's file system, so that no row pays
// for the removals or copies of the row or iteration before it.
void settle(const QString& folder) {
    // syncfs() works on the whole file system behind the descriptor, so opening the folder is
    // enough. If the folder cannot be opened, the flush is left out.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::syncfs(fd);
        ::close(fd);
    }
}

// Leaves an existing, empty target whose removals have been written out. The copy rows call it
// before each pass with the timer paused, and once more after the loop so that the output does not
// stay behind for the next row.
void clearTarget(const QString& target) {
    QDir(target).removeRecursively();
    QDir().mkpath(target);
    settle(target);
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

// One cp process takes all the files, then one sync flushes the target's file system, so the cost
// of making the data durable is paid once per pass and not once per file.
void runCp(benchmark::State& state, const QStringList& files, const QString& target) {
    for (auto _ : state) {
        state.PauseTiming();
        clearTarget(target);
        state.ResumeTiming();
        QStringList args = files;
        args << target;
        // execute() returns the exit code, or a negative value when the program cannot start or
        // crashes, so the test against 0 catches both. sync is not run after a failed cp.
        if (QProcess::execute("cp", args) != 0 || QProcess::execute("sync", {"-f", target}) != 0) {
            state.SkipWithError("cp or sync failed");
            return;
        }
    }
    // Assumes the 64 large files. Rows that pass another list must set the value again afterwards,
    // as the small-file cp rows do.
    state.SetBytesProcessed(state.iterations() * kFiles * kFileSize);
    clearTarget(target);
}

// The primitive's own floor for the same 64 files: it makes each file durable
// before it returns, as `cp` of one file + `sync -f` does.
void runCpEach(benchmark::State& state, const QStringList& files, const QString& target) {
    for (auto _ : state) {
        state.PauseTiming();
        clearTarget(target);
        state.ResumeTiming();
        for (const QString& file : files) {
            // A pass starts 128 processes, two for each of the 64 files, and their start-up time
            // is part of the result.
            if (QProcess::execute("cp", {file, target}) != 0 || QProcess::execute("sync", {"-f", target}) != 0) {
                state.SkipWithError("cp or sync failed");
                return;
            }
        }
    }
    state.SetBytesProcessed(state.iterations() * kFiles * kFileSize);
    clearTarget(target);
}

// Hands the whole list to TransferRun::execute() as one job and compares its count with the list.
// The caller passes the byte total because both the 64 large files and the 2,000 small ones go
// through here.
void runWorker(benchmark::State& state, const QStringList& files, const QString& target, qint64 bytes) {
    for (auto _ : state) {
        state.PauseTiming();
        clearTarget(target);
        state.ResumeTiming();
        TransferRun::Job job;
        job.files = files;
        job.destination = target;
        job.options = MoveOptions{};
        const TransferRun::Counts counts = TransferRun::execute(job, {});
        if (counts.transferred != files.size()) {
            state.SkipWithError("worker did not copy every file");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    clearTarget(target);
}

void BM_TransferWorkToShm(benchmark::State& s) { runTransfer(s, folders().workFiles, folders().shm.path() + "/out"); }
void BM_WorkerWorkToShm(benchmark::State& s) {
    runWorker(s, folders().workFiles, folders().shm.path() + "/out", kFiles * kFileSize);
}
void BM_CpSyncWorkToShm(benchmark::State& s) { runCp(s, folders().workFiles, folders().shm.path() + "/out"); }
void BM_CpSyncEachWorkToShm(benchmark::State& s) { runCpEach(s, folders().workFiles, folders().shm.path() + "/out"); }
void BM_TransferShmToWork(benchmark::State& s) { runTransfer(s, folders().shmFiles, folders().work.path() + "/out"); }
void BM_WorkerShmToWork(benchmark::State& s) {
    runWorker(s, folders().shmFiles, folders().work.path() + "/out", kFiles * kFileSize);
}
void BM_CpSyncShmToWork(benchmark::State& s) { runCp(s, folders().shmFiles, folders().work.path() + "/out"); }
void BM_CpSyncEachShmToWork(benchmark::State& s) { runCpEach(s, folders().shmFiles, folders().work.path() + "/out"); }

// The fixed count bounds a row at 6 GiB of copies. Wall time includes waits for the disk and the
// work of child processes, which this process's CPU time would miss.
BENCHMARK(BM_TransferWorkToShm)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_WorkerWorkToShm)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_CpSyncWorkToShm)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_CpSyncEachWorkToShm)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_TransferShmToWork)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_WorkerShmToWork)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_CpSyncShmToWork)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_CpSyncEachShmToWork)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// ---- one file through the primitive, beside `cp` of that file + `sync -f`:
// both make one file durable, so this is the single copy's own floor (the
// rows above sync once for 64 files where the primitive must sync each).

struct OneFile {
    // Separate from Folders, so a run limited to the single-file rows makes 64 MiB of sources and
    // not 4 GiB.
    QTemporaryDir work{QDir::currentPath() + "/velmorine-one-bench-XXXXXX"};
    QTemporaryDir shm{"/dev/shm/velmorine-one-bench-XXXXXX"};
    QString workFile;
    QString shmFile;
};
std::unique_ptr<OneFile> one;

QString makeOneFile(const QString& folder) {
    QDir().mkpath(folder + "/src");
    const QString path = folder + "/src/DSC_0001.NEF";
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (int i = 0; i < block.size(); ++i)
        block[i] = char((i * 2654435761u) >> 24);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    for (qint64 written = 0; written < kFileSize; written += block.size())
        f.write(block);
    return path;
}

OneFile& oneFile() {
    if (!one) {
        one = std::make_unique<OneFile>();
        one->workFile = makeOneFile(one->work.path());
        one->shmFile = makeOneFile(one->shm.path());
        // Flushes the new source so that its write-back does not fall into the first timed copy.
        // /dev/shm lives in memory and has no such write-back to a disk file.
        QProcess::execute("sync", {"-f", one->work.path()});
    }
    return *one;
}

void copyOne(benchmark::State& state, const QString& file, const QString& target) {
    for (auto _ : state) {
        state.PauseTiming();
        clearTarget(target);
        state.ResumeTiming();
        if (auto error = VelmorineFileTransfer::copy(file, target + "/" + QFileInfo(file).fileName(), false)) {
            state.SkipWithError(error->message.toUtf8().constData());
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * kFileSize);
    clearTarget(target);
}

// The two process starts weigh on a single 32 MiB copy, far more per byte than in runCp(), where
// they are spread over 64 files.
void cpOne(benchmark::State& state, const QString& file, const QString& target) {
    for (auto _ : state) {
        state.PauseTiming();
        clearTarget(target);
        state.ResumeTiming();
        if (QProcess::execute("cp", {file, target}) != 0 || QProcess::execute("sync", {"-f", target}) != 0) {
            state.SkipWithError("cp or sync failed");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * kFileSize);
    clearTarget(target);
}

void BM_TransferOneShmToWork(benchmark::State& s) { copyOne(s, oneFile().shmFile, oneFile().work.path() + "/out"); }
void BM_CpSyncOneShmToWork(benchmark::State& s) { cpOne(s, oneFile().shmFile, oneFile().work.path() + "/out"); }
void BM_TransferOneWorkToShm(benchmark::State& s) { copyOne(s, oneFile().workFile, oneFile().shm.path() + "/out"); }
void BM_CpSyncOneWorkToShm(benchmark::State& s) { cpOne(s, oneFile().workFile, oneFile().shm.path() + "/out"); }

BENCHMARK(BM_TransferOneShmToWork)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK(BM_CpSyncOneShmToWork)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK(BM_TransferOneWorkToShm)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK(BM_CpSyncOneWorkToShm)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

// ---- many small files through the worker

constexpr int kSmallFiles = 2000;
constexpr qint64 kSmallSize = qint64(1) << 20;
constexpr int kRenames = 5000;

struct SmallFolders {
    QTemporaryDir work{QDir::currentPath() + "/velmorine-run-bench-XXXXXX"};
    QTemporaryDir shm{"/dev/shm/velmorine-run-bench-XXXXXX"};
    QStringList workFiles;  // copy sources, stay put
    QStringList shmFiles;
};
std::unique_ptr<SmallFolders> small;

// Makes `count` files of `size` bytes, each with one write of the same block. Just the first byte
// varies, and char(i) repeats after 256 files, so files 0 and 256 are identical.
QStringList makeSmallFiles(const QString& folder, int count, qint64 size) {
    QDir().mkpath(folder);
    QByteArray block(int(size), Qt::Uninitialized);
    for (int i = 0; i < block.size(); ++i)
        block[i] = char((i * 2654435761u) >> 24);
    QStringList files;
    for (int i = 0; i < count; ++i) {
        const QString path = folder + QStringLiteral("/DSC_%1.JPG").arg(i, 5, 10, QLatin1Char('0'));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        block[0] = char(i);
        f.write(block);
        files << path;
    }
    return files;
}

SmallFolders& smallFolders() {
    if (!small) {
        small = std::make_unique<SmallFolders>();
        small->workFiles = makeSmallFiles(small->work.path() + "/src", kSmallFiles, kSmallSize);
        small->shmFiles = makeSmallFiles(small->shm.path() + "/src", kSmallFiles, kSmallSize);
        QProcess::execute("sync", {"-f", small->work.path()});
    }
    return *small;
}

// Lists regular files as full paths, sorted by name; hidden files and subfolders are left out. A
// folder that does not exist gives an empty list, which the set-up of the move rows relies on to
// see whether files must be made.
QStringList filesIn(const QString& folder) {
    QStringList out;
    for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name))
        out << folder + "/" + name;
    return out;
}

void BM_RunCopyWorkToShm(benchmark::State& s) {
    runWorker(s, smallFolders().workFiles, smallFolders().shm.path() + "/out", kSmallFiles * kSmallSize);
}
void BM_CpSyncSmallWorkToShm(benchmark::State& s) {
    runCp(s, smallFolders().workFiles, smallFolders().shm.path() + "/out");
    // Replaces the total that runCp() sets for the large files: 2,097,152,000 bytes a pass here
    // instead of 2,147,483,648.
    s.SetBytesProcessed(s.iterations() * kSmallFiles * kSmallSize);
}
void BM_RunCopyShmToWork(benchmark::State& s) {
    runWorker(s, smallFolders().shmFiles, smallFolders().work.path() + "/out", kSmallFiles * kSmallSize);
}
void BM_CpSyncSmallShmToWork(benchmark::State& s) {
    runCp(s, smallFolders().shmFiles, smallFolders().work.path() + "/out");
    s.SetBytesProcessed(s.iterations() * kSmallFiles * kSmallSize);
}

// The moves go back and forth: each row moves what the row before it left.
QString workMoves() { return smallFolders().work.path() + "/moves"; }
QString shmMoves() { return smallFolders().shm.path() + "/moves"; }

// Moves whatever lies in `from`. The target is not emptied here: in the chain of rows it is either
// new or was emptied by the row before. A second pass would find `from` empty, so these rows run a
// single iteration.
void workerMove(benchmark::State& state, const QString& from, const QString& to) {
    for (auto _ : state) {
        state.PauseTiming();
        QDir().mkpath(to);
        const QStringList files = filesIn(from);
        // A move between file systems writes on one side and deletes on the other, so pending work
        // on both is flushed first.
        settle(from);
        settle(to);
        state.ResumeTiming();
        TransferRun::Job job;
        job.files = files;
        job.destination = to;
        job.move = true;
        job.options = MoveOptions{};
        if (TransferRun::execute(job, {}).transferred != files.size())
            state.SkipWithError("worker did not move every file");
    }
    state.SetBytesProcessed(state.iterations() * kSmallFiles * kSmallSize);
}

// Uses the same set-up as workerMove(), so that the two can be compared. The timed sync covers the
// destination's file system; the removals at the source are not waited for.
void mvSync(benchmark::State& state, const QString& from, const QString& to) {
    for (auto _ : state) {
        state.PauseTiming();
        QDir().mkpath(to);
        QStringList args = filesIn(from);
        args << to;
        settle(from);
        settle(to);
        state.ResumeTiming();
        if (QProcess::execute("mv", args) != 0 || QProcess::execute("sync", {"-f", to}) != 0)
            state.SkipWithError("mv or sync failed");
    }
    state.SetBytesProcessed(state.iterations() * kSmallFiles * kSmallSize);
}

void BM_RunMoveWorkToShm(benchmark::State& s) {
    // Builds the files that the four move rows share. They are made when the folder is empty, and
    // the last row of the chain brings them back here.
    if (filesIn(workMoves()).isEmpty()) {
        makeSmallFiles(workMoves(), kSmallFiles, kSmallSize);
        QProcess::execute("sync", {"-f", workMoves()});
    }
    workerMove(s, workMoves(), shmMoves());
}
void BM_MvSyncShmToWork(benchmark::State& s) { mvSync(s, shmMoves(), workMoves()); }
void BM_MvSyncWorkToShm(benchmark::State& s) { mvSync(s, workMoves(), shmMoves()); }
void BM_RunMoveShmToWork(benchmark::State& s) { workerMove(s, shmMoves(), workMoves()); }

// Within one file system: renames and a folder flush per batch, beside mv.
QString renameA() { return smallFolders().work.path() + "/rename-a"; }
QString renameB() { return smallFolders().work.path() + "/rename-b"; }

// Returns each file from rename-b to rename-a under its own name. With rename-b missing or empty
// it does nothing, so it can also run before the first pass.
void putBack() {
    for (const QString& file : filesIn(renameB()))
        ::rename(QFile::encodeName(file).constData(),
                 QFile::encodeName(renameA() + "/" + QFileInfo(file).fileName()).constData());
}

void BM_RunMoveWithinVolume(benchmark::State& state) {
    // The files may rest in either folder, since a finished pass leaves them in rename-b. The
    // 5,000 files of 4 KiB are made when both folders are empty.
    if (filesIn(renameA()).isEmpty() && filesIn(renameB()).isEmpty()) {
        makeSmallFiles(renameA(), kRenames, 4096);
        // One untimed pass there and back: both rows then find both folders
        // grown to their size (a folder never shrinks), not only the second.
        QDir().mkpath(renameB());
        for (const QString& file : filesIn(renameA()))
            ::rename(QFile::encodeName(file).constData(),
                     QFile::encodeName(renameB() + "/" + QFileInfo(file).fileName()).constData());
        putBack();
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Undoes the previous pass with the timer paused; otherwise this pass would have nothing
        // to move.
        putBack();
        QDir().mkpath(renameB());
        const QStringList files = filesIn(renameA());
        // One call is enough, as both folders are on the same file system.
        settle(renameA());
        state.ResumeTiming();
        TransferRun::Job job;
        job.files = files;
        job.destination = renameB();
        job.move = true;
        job.options = MoveOptions{};
        if (TransferRun::execute(job, {}).transferred != files.size())
            state.SkipWithError("worker did not move every file");
    }
    state.SetItemsProcessed(state.iterations() * kRenames);
}

// Makes no files: it takes those that the worker row above left in rename-b, so that row must run
// first. mv is timed here without a sync.
void BM_MvWithinVolume(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        putBack();
        QDir().mkpath(renameB());
        QStringList args = filesIn(renameA());
        args << renameB();
        settle(renameA());
        state.ResumeTiming();
        if (QProcess::execute("mv", args) != 0)
            state.SkipWithError("mv failed");
    }
    state.SetItemsProcessed(state.iterations() * kRenames);
}

BENCHMARK(BM_RunCopyWorkToShm)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_CpSyncSmallWorkToShm)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_RunCopyShmToWork)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_CpSyncSmallShmToWork)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
// These four rows must keep this order and one iteration each: work to shm, back, out again and
// back, so that each row finds its source filled.
BENCHMARK(BM_RunMoveWorkToShm)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_MvSyncShmToWork)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_MvSyncWorkToShm)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_RunMoveShmToWork)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_RunMoveWithinVolume)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_MvWithinVolume)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks(argc, argv, [] {
        // Destroying the QTemporaryDir members deletes the trees. A pointer is still null when
        // none of its rows ran, and reset() then does nothing.
        fixtures.reset();
        one.reset();
        small.reset();
    });
}
