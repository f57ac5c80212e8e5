// The browser window on a folder of 5,000 RAW+JPEG pairs (10,000 files):
// the time from loadFolder to a grid holding every item, and the resident
// size while the grid is scrolled end to end (one viewport each 0.2 s), left
// idle for 7 s (thumbnails of cells gone from view are dropped after 6 s),
// and scrolled end to end again. The JPEGs are real (small), so the
// application's own thumbnail loader decodes and caches them.
#include "BenchMeasure.h"
#include "app/VelmorineApp.h"
#include "browser/BrowserServices.h"
#include "browser/ContentView.h"
#include "browser/PhotoGridView.h"
#include "platform/core/Dispatch.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

QTemporaryDir* fixtureDir = nullptr;

QTemporaryDir& fixture() {
    static QTemporaryDir* dir = fixtureDir = [] {
        auto* d = new QTemporaryDir(QDir::currentPath() + "/velmorine-grid-bench-XXXXXX");
        QImage image(480, 320, QImage::Format_RGB32);
        for (int i = 0; i < 5000; ++i) {
            const QString stem = d->path() + QString("/DSC_%1").arg(i, 5, 10, QChar('0'));
            QFile raw(stem + ".NEF");
            raw.open(QIODevice::WriteOnly);
            image.fill(QColor::fromHsv(i % 360, 160, 90 + i % 120));
            image.save(stem + ".JPG", "JPG", 80);
        }
        return d;
    }();
    return *dir;
}

ContentView& window() {
    static ContentView* view = [] {
        installBrowserServices();
        BrowserServices::shared().presentInfoAlert = [](const QString&, const QString&) {};
        auto* v = new ContentView();
        v->resize(1200, 800);
        v->show();
        return v;
    }();
    return *view;
}

void BM_LoadFolderToPopulatedGrid(benchmark::State& state) {
    const QString folder = fixture().path();
    ContentView& view = window();
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        view.controller().loadFolder(folder, false);
        while (view.grid()->items().size() != 5000 || view.state().isLoading())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_LoadFolderToPopulatedGrid)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void scrollEndToEnd(ContentView& view) {
    QScrollBar* bar = view.grid()->verticalScrollBar();
    for (int value = 0; value <= bar->maximum(); value += bar->pageStep()) {
        bar->setValue(value);
        spinFor(200, 5);
    }
    bar->setValue(bar->maximum());
    spinFor(200, 5);
}

int loadedThumbnails(ContentView& view) {
    int n = 0;
    for (const auto& g : view.state().items())
        n += g->thumbnail().has_value();
    return n;
}

void BM_ScrollMemory(benchmark::State& state) {
    ContentView& view = window();
    view.controller().loadFolder(fixture().path(), false);
    while (view.grid()->items().size() != 5000 || view.state().isLoading())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    spinFor(500, 5);
    for (auto _ : state) {
        const double start = residentMiB();
        view.grid()->verticalScrollBar()->setValue(0);
        scrollEndToEnd(view);
        const double afterFirst = residentMiB();
        const int heldAfterFirst = loadedThumbnails(view);
        spinFor(7000, 5);
        const double afterIdle = residentMiB();
        const int heldAfterIdle = loadedThumbnails(view);
        view.grid()->verticalScrollBar()->setValue(0);
        scrollEndToEnd(view);
        spinFor(7000, 5);
        const double afterSecond = residentMiB();
        state.counters["rss_start_MiB"] = start;
        state.counters["rss_after_scroll1_MiB"] = afterFirst;
        state.counters["thumbs_after_scroll1"] = heldAfterFirst;
        state.counters["rss_after_idle_MiB"] = afterIdle;
        state.counters["thumbs_after_idle"] = heldAfterIdle;
        state.counters["rss_after_scroll2_idle_MiB"] = afterSecond;
        state.counters["thumbs_after_scroll2_idle"] = loadedThumbnails(view);
    }
}
BENCHMARK(BM_ScrollMemory)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

// Widgets need a QApplication, so this program keeps its own main().
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    delete fixtureDir;  // the 10,000 files go with it
    return 0;
}
