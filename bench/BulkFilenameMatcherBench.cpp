// A client's list of 2,000 names pasted against 10,000 indexed files (5,000
// RAW+JPEG pairs across four folders): exact names, stems, punctuation
// variants, typos that go to the similar-name search, numbers and names
// that are not there at all.
#include "fileops/BulkFilenameMatcher.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include "BenchMain.h"

#include <benchmark/benchmark.h>

namespace {

// Times one BulkFilenameMatcher::match call on a fixed index and a fixed pasted text.
// indexedGroups() builds the photo groups from made-up paths without creating a file, and
// clientList() writes lines whose numbers fall inside that index. BM_MatchClientList() makes both
// once before its loop, so the match alone is timed, and its counters report how the requested
// names were sorted out.
PhotoGroupList indexedGroups() {
    PhotoGroupList groups;
    for (int i = 0; i < 5000; ++i) {
        // Integer division puts 1,250 pairs in each folder: i = 1249 gives 100CANON and i = 1250
        // gives 101CANON, up to 103CANON.
        const QString folder = QStringLiteral("/media/u/CARD/DCIM/%1CANON").arg(100 + i / 1250);
        const QString stem = QStringLiteral("DSC_%1").arg(i, 5, 10, QLatin1Char('0'));
        groups.push_back(makePhotoGroup(folder + "\n" + stem.toLower(), stem,
                                        {folder + "/" + stem + ".NEF", folder + "/" + stem + ".JPG"}, 0, 0,
                                        CullingFlag::none));
    }
    return groups;
}

QString clientList() {
    // The fixed seed gives the same numbers on each run, so timings and counters can be compared
    // between builds.
    QRandomGenerator rng(7);
    QString text = QStringLiteral("Halo kak, ini pilihan kami:\r\n");
    for (int i = 0; i < 2000; ++i) {
        // Drawn with repeats from 0 to 4999, the range of the indexed stems, so a name is absent
        // through the form it is written in below and not through its number.
        const int n = int(rng.bounded(5000));
        const QString stem = QStringLiteral("DSC_%1").arg(n, 5, 10, QLatin1Char('0'));
        switch (i % 8) {
        case 0: text += QStringLiteral("%1. %2.JPG\r\n").arg(i + 1).arg(stem); break;
        case 1: text += QStringLiteral("\u2022 %1\r\n").arg(stem); break;
        case 2: text += QStringLiteral("- dsc-%1\r\n").arg(n, 5, 10, QLatin1Char('0')); break;
        case 3: text += QStringLiteral("%1\r\n").arg(n, 5, 10, QLatin1Char('0')); break;
        case 4: text += QStringLiteral("DSX_%1.NEF\r\n").arg(n, 5, 10, QLatin1Char('0')); break;   // typo
        case 5: text += QStringLiteral("DSC_%1x\r\n").arg(n, 5, 10, QLatin1Char('0')); break;      // near miss
        case 6: text += QStringLiteral("yang ini juga %1, dan IMG_%2.\r\n").arg(stem).arg(n); break;  // absent
        default: text += QStringLiteral("Pengantin_%1_Final\r\n").arg(n); break;                    // absent
        }
    }
    return text;
}

void BM_MatchClientList(benchmark::State& state) {
    const PhotoGroupList groups = indexedGroups();
    const QString text = clientList();
    qint64 matched = 0;
    for (auto _ : state) {
        const BulkFilenameMatchResult result = BulkFilenameMatcher::match(text, groups);
        matched = result.matchedNameCount;
        // Each pass assigns the counters afresh, so they show the figures of one match and not a
        // sum over the iterations.
        state.counters["requested"] = double(result.requested.size());
        state.counters["suggestions"] = double(result.suggestions.size());
        state.counters["missing"] = double(result.missing.size());
        benchmark::DoNotOptimize(result.groups.data());
    }
    state.counters["confirmed"] = double(matched);
}
BENCHMARK(BM_MatchClientList)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return runBenchmarks(argc, argv); }
