// 1,000 flag and label key presses sent to the main window on a folder of
// 1,100 RAW+JPEG pairs, as fast as the event loop takes them: each key is
// a press (offered first as a ShortcutOverride) and a release,
// followed by one turn of the event loop (the grid's refresh and repaint).
// Reported: the main-thread time of the key itself and of the key with its
// loop turn (median and 99th percentile), the number of metadata-file writes
// seen by inotify during the run against the one-per-0.15 s bound, and how
// long the label mirror needs afterwards to finish the tags and sidecars;
// beside them, the cost of one full grid repaint with no key at all.
#include "app/VelmorineApp.h"
#include "browser/BrowserServices.h"
#include "browser/ContentView.h"
#include "browser/PhotoGridView.h"
#include "library/FileLabelMirror.h"
#include "library/PhotoMetadataStore.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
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

double percentile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(q * double(v.size())))];
}

// A key press that does not come from the window system is first offered as a
// ShortcutOverride by Qt itself, as the window system's key would be.
void sendKey(QWidget* target, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

void BM_ThousandCullingKeys(benchmark::State& state) {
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
    view->loadFolder(folder, false);
    while (view->state().isLoading() || view->grid()->items().size() != size_t(pairs))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    view->refreshNow();

    // P, X and the seven labels: each decides and moves on.
    const std::pair<int, const char*> keys[] = {{Qt::Key_P, "p"}, {Qt::Key_X, "x"}, {Qt::Key_1, "1"},
                                                {Qt::Key_2, "2"}, {Qt::Key_3, "3"}, {Qt::Key_4, "4"},
                                                {Qt::Key_5, "5"}, {Qt::Key_6, "6"}, {Qt::Key_7, "7"}};
    for (auto _ : state) {
        view->selectSingle(view->filteredItems().front()->id());
        QCoreApplication::processEvents();
        SaveCounter saves(folder);
        std::vector<double> keyMs, turnMs;
        keyMs.reserve(presses);
        turnMs.reserve(presses);
        QElapsedTimer run;
        run.start();
        for (int i = 0; i < presses; ++i) {
            const auto& [key, text] = keys[i % std::size(keys)];
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : view->grid();
            QElapsedTimer t;
            t.start();
            sendKey(target, key, QString::fromLatin1(text));
            keyMs.push_back(double(t.nsecsElapsed()) / 1e6);
            QCoreApplication::processEvents();
            turnMs.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        const double seconds = double(run.nsecsElapsed()) / 1e9;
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
        state.counters["metadata_writes"] = writes;
        state.counters["write_bound"] = seconds / 0.15 + 1;
        state.counters["mirror_drain_ms"] = drainMs;
    }
}
BENCHMARK(BM_ThousandCullingKeys)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication app(argc, argv);
    Settings::setValue(RootView::guideSeenKey, true);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
