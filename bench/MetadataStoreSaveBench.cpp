// Label changes in a folder whose decisions file holds 20,000 and 620,000
// records: the whole save (change, snapshot, encoding, atomic write) and the
// main thread's part of it, beside QJsonDocument serialising the same records
// alone (the floor), all in the same run. The load average is shown with
// every row; the machine is shared.
#include "library/PhotoMetadataStore.h"

#include "BenchFixtureDir.h"
#include "BenchMain.h"
#include "BenchMeasure.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>

namespace {

double loadAverage() {
    double load[1] = {0};
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}

// A decisions file like a large shoot's: camera names, a few labels and flags.
QByteArray decisionsFile(int records) {
    QByteArray out;
    out.reserve(qsizetype(records) * 60);
    out.append('{');
    static const char* flags[] = {"none", "pick", "reject"};
    for (int i = 0; i < records; ++i) {
        if (i)
            out.append(',');
        out.append("\"dsc_");
        out.append(QByteArray::number(i).rightJustified(7, '0'));
        out.append("\":{\"flag\":\"");
        out.append(flags[i % 3]);
        out.append("\",\"labelNumber\":");
        out.append(QByteArray::number(i % 8));
        out.append(",\"rating\":");
        out.append(QByteArray::number(i % 6));
        out.append('}');
    }
    out.append('}');
    return out;
}

struct Folder {
    QTemporaryDir* dir = nullptr;
    QByteArray bytes;
    std::shared_ptr<PhotoMetadataStore> store;
    double loadSeconds = 0;
};

Folder& folderOf(int records) {
    static std::map<int, Folder> folders;
    Folder& f = folders[records];
    if (!f.dir) {
        f.dir = benchFixtureDir(QDir::currentPath() + "/velmorine-store-bench-XXXXXX");
        f.bytes = decisionsFile(records);
        QFile file(f.dir->path() + "/" + PhotoMetadataStore::fileName);
        if (!file.open(QIODevice::WriteOnly) || file.write(f.bytes) != f.bytes.size() || !file.flush())
            std::abort();
        file.close();
        QElapsedTimer t;
        t.start();
        f.store = PhotoMetadataStore::forFolder(f.dir->path());
        f.loadSeconds = double(t.nsecsElapsed()) / 1e9;
    }
    return f;
}

void addCommon(benchmark::State& state, const Folder& f, double fileMiB) {
    state.counters["records"] = double(state.range(0));
    state.counters["fileMiB"] = fileMiB;
    state.counters["loadavg"] = loadAverage();
    state.counters["rssMiB"] = residentMiB();
    state.counters["storeOpen_s"] = f.loadSeconds;
}

// Label changes and the save they cause, waited for to its end.
void BM_StoreSaveAfterLabelChanges(benchmark::State& state) {
    Folder& f = folderOf(int(state.range(0)));
    std::vector<double> mainThreadMs;
    qint64 i = 0;
    for (auto _ : state) {
        // Two changes in a row, the second while the first one's save waits,
        // as keys pressed in quick succession give.
        for (int change = 0; change < 2; ++change) {
            ++i;
            const QString key = QStringLiteral("dsc_%1").arg(i % state.range(0), 7, 10, QLatin1Char('0'));
            QElapsedTimer t;
            t.start();
            f.store->setLabel(i % 8, key, {});
            mainThreadMs.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        if (!f.store->flush(600000))
            state.SkipWithError("the save did not end");
    }
    addCommon(state, f, double(f.bytes.size()) / 1048576.0);
    state.counters["mainThread_ms_p50"] = percentile(mainThreadMs, 0.5);
    state.counters["mainThread_ms_max"] = percentile(mainThreadMs, 1.0);
}

// The floor: QJsonDocument writing the same records, already parsed, to
// compact text, with no file at all.
void BM_QJsonDocumentSerialisesTheSameRecords(benchmark::State& state) {
    Folder& f = folderOf(int(state.range(0)));
    const QJsonDocument doc = QJsonDocument::fromJson(f.bytes);
    qsizetype size = 0;
    for (auto _ : state) {
        const QByteArray out = doc.toJson(QJsonDocument::Compact);
        size = out.size();
        benchmark::DoNotOptimize(out.constData());
    }
    if (size != f.bytes.size())
        state.SkipWithError("QJsonDocument gave other bytes than the store's file");
    addCommon(state, f, double(size) / 1048576.0);
}

} // namespace

BENCHMARK(BM_QJsonDocumentSerialisesTheSameRecords)->Arg(20000)->Arg(620000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StoreSaveAfterLabelChanges)->Arg(20000)->Arg(620000)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) { return runBenchmarks(argc, argv); }
