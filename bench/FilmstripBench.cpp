// The culling workspace over a folder of 5,000 undated JPEGs (a scene each,
// the strip's most uneven case), in the real main window:
// - Space in the grid to the workspace's first painted frame (filmstrip and
//   viewer both painted; the preview's decode is not waited for), beside the
//   floor of showing and painting an empty cover of the same size;
// - the strip scrolled end to end one viewport per frame (16 ms apart): the
//   main-thread time of each frame (scroll, visible-range diff, repaint) and
//   the thumbnail loads started, which must be none for cells passed in under
//   0.08 s; beside it the floor of repainting an empty area of the same size;
// - resident size: at the start, after scrolling end to end slowly enough
//   that every cell loads (a viewport each 0.1 s), and 16 s after stopping.
#include "BenchMain.h"
#include "BenchMeasure.h"
#include "app/VelmorineApp.h"
#include "browser/BrowserServices.h"
#include "browser/BrowserState.h"
#include "browser/ContentView.h"
#include "browser/PhotoGridView.h"
#include "platform/core/Settings.h"
#include "workspace/model/CullingWorkspaceServices.h"
#include "workspace/window/CullingWorkspaceView.h"
#include "workspace/filmstrip/FilmstripView.h"
#include "workspace/viewer/WorkspaceViewer.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <vector>

namespace {

constexpr int photos = 5000;
QTemporaryDir* fixtureDir = nullptr;
std::atomic<int> filmstripLoads{0};

QTemporaryDir& fixture() {
    static QTemporaryDir* dir = fixtureDir = [] {
        auto* d = new QTemporaryDir(QDir::currentPath() + "/velmorine-strip-bench-XXXXXX");
        QImage image(480, 320, QImage::Format_RGB32);
        for (int i = 0; i < photos; ++i) {
            image.fill(QColor::fromHsv(i % 360, 160, 90 + i % 120));
            image.save(d->path() + QString("/DSC_%1.JPG").arg(i, 5, 10, QChar('0')), "JPG", 80);
        }
        return d;
    }();
    return *dir;
}

// Notes the first paint of each watched kind of widget after arm().
class PaintWatch : public QObject {
public:
    void arm() {
        strip = viewer = cover = -1;
        clock.start();
    }
    qint64 strip = -1, viewer = -1, cover = -1;
    QElapsedTimer clock;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && clock.isValid()) {
            if (strip < 0 && o->parent() && qobject_cast<FilmstripView*>(o->parent()))
                strip = clock.nsecsElapsed();
            else if (viewer < 0 && qobject_cast<WorkspaceViewer*>(o))
                viewer = clock.nsecsElapsed();
            else if (cover < 0 && o->objectName() == QLatin1String("benchCover"))
                cover = clock.nsecsElapsed();
        }
        return false;
    }
};

struct Window {
    RootView* root = nullptr;
    ContentView* view = nullptr;
};

Window& window() {
    static Window w = [] {
        Settings::setValue(RootView::guideSeenKey, true);
        Settings::setValue("Velmorine.Workspace.OnboardingDismissed", true);
        installBrowserServices();
        BrowserServices::shared().presentInfoAlert = [](const QString&, const QString&) {};
        // Counted: every filmstrip load the workspace starts.
        auto& services = CullingWorkspaceServices::shared();
        auto load = services.loadThumbnailAsync;
        services.loadThumbnailAsync = [load](const QString& path, double size, std::function<bool()> still,
                                             CullingWorkspaceServices::ImageCompletion done) {
            ++filmstripLoads;
            load(path, size, std::move(still), std::move(done));
        };
        Window out;
        out.root = new RootView;
        out.root->resize(1600, 1000);
        out.root->show();
        out.root->activateWindow();
        QElapsedTimer wait;
        wait.start();
        while (!out.root->isActiveWindow() && wait.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        out.view = out.root->contentView();
        out.view->controller().loadFolder(fixture().path(), false);
        while (out.view->state().isLoading() || out.view->grid()->items().size() != size_t(photos))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        out.view->refreshNow();
        spinFor(300, 2);
        return out;
    }();
    return w;
}

CullingWorkspaceView* shownWorkspace(Window& w) {
    for (CullingWorkspaceView* ws : w.root->findChildren<CullingWorkspaceView*>())
        if (ws->isVisible())
            return ws;
    return nullptr;
}

// Space on the grid's current photo, as the person presses it.
CullingWorkspaceView* openWorkspace(Window& w) {
    QElapsedTimer active;
    active.start();
    while (!w.root->isActiveWindow() && active.elapsed() < 5000) {
        w.root->activateWindow();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    w.view->grid()->setFocus();
    w.view->controller().selectSingle(w.view->controller().filteredItems().front()->id());
    QCoreApplication::processEvents();
    sendKey(w.view->grid(), Qt::Key_Space, QStringLiteral(" "));
    CullingWorkspaceView* ws = nullptr;
    QElapsedTimer wait;
    wait.start();
    while (!(ws = shownWorkspace(w)) && wait.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    return ws;
}

void closeWorkspace(Window& w) {
    w.view->state().setShowCullingWorkspace(false);
    QElapsedTimer wait;
    wait.start();
    while ((shownWorkspace(w) || !w.root->isActiveWindow()) && wait.elapsed() < 5000) {
        w.root->activateWindow();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    spinFor(300, 2);
    w.view->grid()->setFocus();
}

void BM_SpaceToFirstPaintedFrame(benchmark::State& state) {
    Window& w = window();
    PaintWatch watch;
    qApp->installEventFilter(&watch);
    std::vector<double> ms;
    for (auto _ : state) {
        watch.arm();
        CullingWorkspaceView* ws = openWorkspace(w);
        while (ws && (watch.strip < 0 || watch.viewer < 0) && watch.clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        const double t = double(std::max(watch.strip, watch.viewer)) / 1e6;
        ms.push_back(t);
        state.SetIterationTime(t / 1000);
        closeWorkspace(w);
    }
    // The floor: a cover of the same size with nothing in it, shown and painted.
    std::vector<double> floorMs;
    for (int i = 0; i < 10; ++i) {
        watch.arm();
        auto* cover = new QDialog(w.root, Qt::FramelessWindowHint);
        cover->setObjectName(QStringLiteral("benchCover"));
        cover->setWindowModality(Qt::WindowModal);
        cover->resize(1600, 1000);
        cover->show();
        while (watch.cover < 0 && watch.clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        floorMs.push_back(double(watch.cover) / 1e6);
        delete cover;
        spinFor(100, 2);
    }
    qApp->removeEventFilter(&watch);
    state.counters["median_ms"] = percentile(ms, 0.5);
    state.counters["max_ms"] = percentile(ms, 1.0);
    state.counters["floor_median_ms"] = percentile(floorMs, 0.5);
    state.counters["ratio_to_floor"] = percentile(ms, 0.5) / std::max(0.001, percentile(floorMs, 0.5));
}
BENCHMARK(BM_SpaceToFirstPaintedFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StripScrollAViewportPerFrame(benchmark::State& state) {
    Window& w = window();
    CullingWorkspaceView* ws = openWorkspace(w);
    spinFor(1500, 2);  // the first cells load and settle
    FilmstripView* strip = ws->findChild<FilmstripView*>();
    QScrollBar* bar = strip->verticalScrollBar();
    std::vector<double> frameMs, floorMs;
    int loads = 0;
    for (auto _ : state) {
        bar->setValue(0);
        spinFor(300, 2);
        const int before = filmstripLoads.load();
        QElapsedTimer frame;
        for (int value = 0; value <= bar->maximum(); value += bar->pageStep()) {
            frame.start();
            bar->setValue(value);
            strip->viewport()->repaint();
            frameMs.push_back(double(frame.nsecsElapsed()) / 1e6);
            spinFor(16, 2);
        }
        // Cells of the last viewport stay: they may load after their 0.08 s.
        loads = filmstripLoads.load() - before;
    }
    // The floor: the same area repainted with nothing to draw.
    QWidget empty;
    empty.resize(strip->viewport()->size());
    empty.show();
    for (int i = 0; i < 200; ++i) {
        QElapsedTimer t;
        t.start();
        empty.repaint();
        floorMs.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    state.counters["frames"] = double(frameMs.size());
    state.counters["frame_median_ms"] = percentile(frameMs, 0.5);
    state.counters["frame_p99_ms"] = percentile(frameMs, 0.99);
    state.counters["frame_max_ms"] = percentile(frameMs, 1.0);
    state.counters["floor_median_ms"] = percentile(floorMs, 0.5);
    state.counters["loads_started_while_passing"] = loads;
    closeWorkspace(w);
}
BENCHMARK(BM_StripScrollAViewportPerFrame)->Iterations(1)->Unit(benchmark::kSecond);

void BM_StripMemory(benchmark::State& state) {
    Window& w = window();
    CullingWorkspaceView* ws = openWorkspace(w);
    spinFor(1500, 2);
    FilmstripView* strip = ws->findChild<FilmstripView*>();
    QScrollBar* bar = strip->verticalScrollBar();
    for (auto _ : state) {
        const double start = residentMiB();
        const int loadsBefore = filmstripLoads.load();
        for (int value = 0; value <= bar->maximum(); value += bar->pageStep()) {
            bar->setValue(value);
            spinFor(100, 2);
        }
        const double afterScroll = residentMiB();
        const int images = int(ws->state().filmstripImages().size());
        spinFor(16000, 2);
        state.counters["rss_start_MiB"] = start;
        state.counters["rss_after_scroll_MiB"] = afterScroll;
        state.counters["rss_16s_after_MiB"] = residentMiB();
        state.counters["rss_growth_16s_MiB"] = residentMiB() - start;
        state.counters["strip_images_after_scroll"] = images;
        state.counters["strip_images_16s_after"] = int(ws->state().filmstripImages().size());
        state.counters["loads"] = filmstripLoads.load() - loadsBefore;
    }
    closeWorkspace(w);
}
BENCHMARK(BM_StripMemory)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) {
    return runWindowBenchmarks(argc, argv, {}, [] { delete fixtureDir; });
}
