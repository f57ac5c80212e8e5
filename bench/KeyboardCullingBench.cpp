// 1,000 flag and label key presses sent to the main window on a folder of
// 1,100 RAW+JPEG pairs, as fast as the event loop takes them: each key is
// a press (offered first as a ShortcutOverride) and a release,
// followed by one turn of the event loop (the grid's refresh and repaint).
// Reported: the main-thread time of the key itself and of the key with its
// loop turn (median and 99th percentile), the number of metadata-file writes
// seen by inotify during the run against the one-per-0.15 s bound, and how
// long the label mirror needs afterwards to finish the tags and sidecars;
// beside them, the cost of one full grid repaint with no key at all. A second
// row sends the keys 33 ms apart, as a held key repeats, with the event loop
// running between them, and reports the longest of its turns too.
#include "BenchMain.h"
#include "BenchMeasure.h"
#include "app/VelmorineApp.h"
#include "browser/BrowserServices.h"
#include "browser/ContentView.h"
#include "browser/PhotoGridView.h"
#include "library/FileLabelMirror.h"
#include "library/PhotoMetadataStore.h"
#include "platform/core/Settings.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int pairs = 1100;
constexpr int presses = 1000;

void fillFixture(const QString& folder) {
    for (int i = 0; i < pairs; ++i) {
        for (const char* ext : {".NEF", ".JPG"}) {
            QFile f(folder + QString("/DSC_%1").arg(i, 5, 10, QChar('0')) + ext);
            f.open(QIODevice::WriteOnly);
        }
    }
}

// Counts renames onto the metadata file: every save is one atomic replace.
class SaveCounter {
public:
    explicit SaveCounter(const QString& folder) {
        fd_ = inotify_init1(IN_NONBLOCK);
        if (fd_ >= 0)
            inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_MOVED_TO | IN_CLOSE_WRITE);
    }
    ~SaveCounter() {
        if (fd_ >= 0)
            close(fd_);
    }
    int drain() {
        alignas(inotify_event) char buffer[64 * 1024];
        for (;;) {
            const ssize_t n = read(fd_, buffer, sizeof buffer);
            if (n <= 0)
                break;
            for (char* p = buffer; p < buffer + n;) {
                auto* e = reinterpret_cast<inotify_event*>(p);
                if (e->len > 0 && std::strcmp(e->name, PhotoMetadataStore::fileName) == 0 && (e->mask & IN_MOVED_TO))
                    ++count_;
                p += sizeof(inotify_event) + e->len;
            }
        }
        return count_;
    }

private:
    int fd_ = -1;
    int count_ = 0;
};

// What the grid's viewport paints: events, and those covering most of it.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* viewport) : viewport_(viewport) { viewport->installEventFilter(this); }
    int events = 0;
    int full = 0;
    qint64 pixels = 0;
    void reset() { events = full = 0, pixels = 0; }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            const QRegion region = static_cast<QPaintEvent*>(event)->region();
            ++events;
            qint64 area = 0;
            for (const QRect& r : region)
                area += qint64(r.width()) * r.height();
            pixels += area;
            if (area * 2 > qint64(viewport_->width()) * viewport_->height())
                ++full;
        }
        return false;
    }

private:
    QWidget* viewport_;
};

// Keys sent back to back (intervalMs 0: the event loop turns once after each)
// or at a held key's repeat rate, with the loop running between them.
void cullingKeys(benchmark::State& state, int intervalMs) {
    PhotoMetadataStore::setExternalLabelMirror(std::make_shared<FileLabelMirror>());
    BrowserServices::shared().loadThumbnailAsync = nullptr;
    BrowserServices::shared().presentInfoAlert = [](const QString&, const QString&) {};
    // Removed with its files when the run ends; the window goes first.
    QTemporaryDir dir(QDir::currentPath() + "/velmorine-keys-bench-XXXXXX");
    const QString folder = dir.path();
    fillFixture(folder);
    RootView window;
    window.resize(1200, 800);
    window.show();
    window.activateWindow();
    QElapsedTimer wait;
    wait.start();
    while (!window.isActiveWindow() && wait.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ContentView* view = window.contentView();
    view->controller().loadFolder(folder, false);
    while (view->state().isLoading() || view->grid()->items().size() != size_t(pairs))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    view->refreshNow();

    // P, X and the seven labels: each decides and moves on.
    const std::pair<int, const char*> keys[] = {{Qt::Key_P, "p"}, {Qt::Key_X, "x"}, {Qt::Key_1, "1"},
                                                {Qt::Key_2, "2"}, {Qt::Key_3, "3"}, {Qt::Key_4, "4"},
                                                {Qt::Key_5, "5"}, {Qt::Key_6, "6"}, {Qt::Key_7, "7"}};
    PaintCounter paints(view->grid()->viewport());
    for (auto _ : state) {
        view->controller().selectSingle(view->controller().filteredItems().front()->id());
        QCoreApplication::processEvents();
        paints.reset();
        SaveCounter saves(folder);
        std::vector<double> keyMs, turnMs;
        keyMs.reserve(presses);
        turnMs.reserve(presses);
        int slowTurns = 0, slowWithFull = 0, slowWithPaint = 0;
        std::vector<double> frameMs;
        QElapsedTimer run;
        run.start();
        for (int i = 0; i < presses; ++i) {
            // Between paced keys the loop runs as it would: timers, the
            // scroll's frames, paints. Each pass is one frame's work.
            while (intervalMs > 0 && run.elapsed() < qint64(i) * intervalMs) {
                QElapsedTimer f;
                f.start();
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
                frameMs.push_back(double(f.nsecsElapsed()) / 1e6);
            }
            const auto& [key, text] = keys[i % std::size(keys)];
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : view->grid();
            QElapsedTimer t;
            t.start();
            const int fullBefore = paints.full, paintsBefore = paints.events;
            sendKey(target, key, QString::fromLatin1(text));
            keyMs.push_back(double(t.nsecsElapsed()) / 1e6);
            QCoreApplication::processEvents();
            turnMs.push_back(double(t.nsecsElapsed()) / 1e6);
            if (turnMs.back() > 4) {
                ++slowTurns;
                slowWithFull += paints.full > fullBefore ? 1 : 0;
                slowWithPaint += paints.events > paintsBefore ? 1 : 0;
            }
        }
        const double seconds = double(run.nsecsElapsed()) / 1e9;
        const int keyPaints = paints.events, keyFullPaints = paints.full;
        state.counters["turns_over_4ms"] = slowTurns;
        state.counters["of_them_full_repaints"] = slowWithFull;
        state.counters["of_them_any_paint"] = slowWithPaint;
        // One idle second with every cell loading (no loader here), once the
        // last scroll has settled: only the spinners may be repainted.
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 400)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        paints.reset();
        QElapsedTimer idle;
        idle.start();
        while (idle.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        state.counters["idle_paints"] = paints.events;
        state.counters["idle_full_repaints"] = paints.full;
        state.counters["idle_painted_px"] = double(paints.pixels);
        state.counters["spinners_on_screen"] = double(view->grid()->visibleIDs().size());
        state.counters["key_paints"] = keyPaints;
        state.counters["key_full_repaints"] = keyFullPaints;
        QElapsedTimer drain;
        drain.start();
        PhotoMetadataStore::flushAll(60000);
        const double drainMs = double(drain.nsecsElapsed()) / 1e6;
        const int writes = saves.drain();
        state.SetIterationTime(seconds);

        const QString current = view->state().selectedID().value_or(QString());
        if (current != QString("dsc_%1").arg(presses, 5, 10, QChar('0')))
            state.SkipWithError("the selection did not move once per key");
        // What a turn costs without any key: one full repaint of the grid.
        std::vector<double> paintMs;
        for (int i = 0; i < 50; ++i) {
            QElapsedTimer t;
            t.start();
            view->grid()->viewport()->repaint();
            paintMs.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        state.counters["grid_repaint_median_ms"] = percentile(paintMs, 0.5);
        state.counters["key_median_ms"] = percentile(keyMs, 0.5);
        state.counters["key_p99_ms"] = percentile(keyMs, 0.99);
        state.counters["key+turn_median_ms"] = percentile(turnMs, 0.5);
        state.counters["key+turn_p99_ms"] = percentile(turnMs, 0.99);
        state.counters["run_s"] = seconds;
        if (intervalMs > 0) {
            state.counters["frame_p99_ms"] = percentile(frameMs, 0.99);
            state.counters["frame_max_ms"] = frameMs.empty() ? 0 : *std::max_element(frameMs.begin(), frameMs.end());
        }
        state.counters["metadata_writes"] = writes;
        state.counters["write_bound"] = seconds / 0.15 + 1;
        state.counters["mirror_drain_ms"] = drainMs;
    }
}
void BM_ThousandCullingKeys(benchmark::State& state) { cullingKeys(state, 0); }
// 30 keys a second, as a held key repeats.
void BM_ThousandCullingKeysHeld(benchmark::State& state) { cullingKeys(state, 33); }
BENCHMARK(BM_ThousandCullingKeys)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ThousandCullingKeysHeld)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    return runWindowBenchmarks(argc, argv, [] { Settings::setValue(RootView::guideSeenKey, true); });
}
