// The culling workspace on 1,000 names hard-linked to 20 generated
// 24-megapixel JPEGs, previews at 2000 points and scale 2, the real loader,
// keys sent as the window system's are (a press offered first as a
// ShortcutOverride, then a release):
// - key to painted cached neighbour: Right, 0.3 s after the next photo's
//   preview reached the cache, until the viewer has painted it; beside it
//   the floor, a repaint of the photo already shown;
// - the arrow held at 30 a second over 200 photos: main-thread time per key
//   (the key, and the key with its loop turn) and the preview loads asked for
//   during the hold and at the stop;
// - paging all 1,000: Right, then wait until the preview is on screen; the
//   resident size after 100 photos, at the end and at its highest.
#include "BenchMain.h"
#include "BenchMeasure.h"
#include "library/ThumbnailLoader.h"
#include "platform/core/Settings.h"
#include "workspace/window/CullingWorkspaceView.h"
#include "workspace/viewer/WorkspaceViewer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <unistd.h>
#include <vector>

namespace {

// Name i points at source i % 20, so any twenty neighbouring names show different pictures: name
// 23 uses source 3.
constexpr int distinct = 20;
constexpr int names = 1000;

// The second field of statm is the number of resident pages, so 51,200 pages of 4096 bytes give
// 200. A result of 0 means there was no reading: the file did not open or held too few fields.
double residentMB() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

// A 6000 × 4000 photo-like image: gradients, shapes and grain, so the JPEG
// is as large and as slow to decode as a camera's.
QImage cameraImage(int seed) {
    QImage image(6000, 4000, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 6000, 4000);
    g.setColorAt(0, QColor::fromHsv((seed * 37) % 360, 120, 200));
    g.setColorAt(1, QColor::fromHsv((seed * 37 + 140) % 360, 160, 90));
    p.fillRect(image.rect(), g);
    // A fixed seed makes the same build draw the same picture on each run, which keeps file size
    // and decoding time comparable between runs.
    QRandomGenerator rng(quint32(seed + 1));
    for (int i = 0; i < 400; ++i) {
        p.setPen(QPen(QColor::fromHsv(rng.bounded(360), 200, rng.bounded(256)), rng.bounded(2, 30)));
        p.drawEllipse(QPointF(rng.bounded(6000), rng.bounded(4000)), rng.bounded(20, 600), rng.bounded(20, 600));
    }
    // The painter must let go of the image before the loop below writes its pixels directly.
    p.end();
    for (int y = 0; y < 4000; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < 6000; ++x) {
            // One offset from -12 to 11 goes to all three channels, so the grain changes
            // brightness rather than hue. The clamp keeps a channel from wrapping: 250 + 11
            // becomes 255, not 5.
            const int n = int(rng.bounded(24)) - 12;
            const QRgb c = line[x];
            line[x] = qRgb(std::clamp(qRed(c) + n, 0, 255), std::clamp(qGreen(c) + n, 0, 255),
                           std::clamp(qBlue(c) + n, 0, 255));
        }
    }
    return image;
}

// Owns the temporary directory that the photo paths lead into. Destroying it removes the files, so
// it has to outlive each Workspace built on its groups.
struct Fixture {
    QTemporaryDir dir{QDir::currentPath() + "/velmorine-workspace-bench-XXXXXX"};
    PhotoGroupList groups;

    Fixture() {
        for (int i = 0; i < distinct; ++i)
            cameraImage(i).save(dir.path() + QStringLiteral("/source_%1.jpg").arg(i), "JPG", 90);
        for (int i = 0; i < names; ++i) {
            // Padding to five digits makes name order equal number order: 7 becomes DSC_00007.JPG
            // and sorts before DSC_00010.JPG.
            const QString name = QStringLiteral("DSC_%1.JPG").arg(i, 5, 10, QLatin1Char('0'));
            const QString source = dir.path() + QStringLiteral("/source_%1.jpg").arg(i % distinct);
            // Where linking fails, a full copy is made instead, so the name exists either way but
            // takes its own disk space.
            if (::link(QFile::encodeName(source).constData(), QFile::encodeName(dir.path() + "/" + name).constData()) != 0)
                QFile::copy(source, dir.path() + "/" + name);
            // One scene per ten photos.
            const QDateTime date = QDateTime(QDate(2026, 5, 1), QTime(9, 0), Qt::UTC).addSecs(i * 2 + (i / 10) * 100);
            // Photos lie 2 s apart inside a scene and 102 s apart across its edge: photo 9 is at
            // 18 s, photo 10 at 20 + 100 = 120 s.
            groups.push_back(makePhotoGroup(name.toLower(), name, {dir.path() + "/" + name}, 0, 0, CullingFlag::none, date));
        }
    }
};

Fixture* madeFixture = nullptr;

// Built on the first call and then shared, so the slow drawing and encoding is paid once per
// process. The benchmarks call it before their timed loops.
Fixture& fixture() {
    if (!madeFixture)
        madeFixture = new Fixture;
    return *madeFixture;
}

// Counts the preview loads the workspace asks for.
std::atomic<int> previewRequests{0};

// A real, visible view driven from outside. Its services are the shared ones except for two:
// preview loads are counted and passed on, and the focus check answers with no result.
struct Workspace {
    CullingWorkspaceView view;

    static CullingWorkspaceServices services() {
        CullingWorkspaceServices s = CullingWorkspaceServices::shared();
        // The original function is copied out before the member is replaced. Were the wrapper to
        // look it up through the member, it would call itself.
        auto load = s.loadPreviewAsync;
        s.loadPreviewAsync = [load](const QString& path, double maxSize, double scale,
                                    CullingWorkspaceServices::StillNeeded still,
                                    CullingWorkspaceServices::ImageCompletion done) {
            // Counted when asked for, not when finished, so a load that is later dropped still
            // counts.
            previewRequests.fetch_add(1);
            load(path, maxSize, scale, std::move(still), std::move(done));
        };
        // The focus check is not what these figures measure.
        s.detectCurrentFocus = [](const PhotoGroupPtr&, const QImage&) { return std::optional<BlurPhotoResult>(); };
        return s;
    }
    static CullingWorkspaceInputs inputs(PhotoGroupList items) {
        CullingWorkspaceInputs in;
        in.items = std::move(items);
        in.onSetFlag = [](const PhotoGroupPtr& g, CullingFlag f) { g->setFlag(f); };
        in.onSetLabel = [](const PhotoGroupPtr& g, int n) { g->setLabelNumber(n); };
        return in;
    }

    // The window must be shown before it can become active, and an active window is what gives
    // sendRight a focus widget. The result of the wait is ignored: after 5 s the run goes on, and
    // keys go to the view itself if nothing has focus.
    explicit Workspace(PhotoGroupList items) : view(inputs(std::move(items)), services(), nullptr) {
        view.resize(1600, 1000);
        view.show();
        view.activateWindow();
        waitUntil([&] { return QApplication::activeWindow() == &view; }, 5000);
    }

    // Runs the event loop in slices of at most 5 ms until the condition holds, testing it first,
    // so one that is already true costs no loop turn. With a condition that is never true it
    // serves as a pause during which loads and paints go on.
    static bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
        QElapsedTimer t;
        t.start();
        while (!done()) {
            if (t.elapsed() > timeoutMs)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return true;
    }

    // Having an image is not enough; the state must also have stopped loading. The cast only
    // reaches state(), and nothing is changed through it.
    bool shown() const {
        const auto& s = const_cast<CullingWorkspaceView&>(view).state();
        return s.fullImage() && !s.loadingImage();
    }
    // The lookup uses the workspace's own point size and scale, so that it asks for the very
    // preview the next key needs. On the last photo next equals the list size and the answer is
    // false, with no access past the end.
    bool nextCached() {
        const PhotoGroupList& list = view.model().displayItems();
        const int next = view.state().currentIndex() + 1;
        return size_t(next) < list.size() &&
               !ThumbnailLoader::cachedPreview(list[size_t(next)]->primaryURL(), CullingWorkspaceState::previewPointSize,
                                               CullingWorkspaceState::previewScale)
                    .isNull();
    }
    // sendEvent returns only when the event has been handled, so a timer around this call measures
    // the whole handling. The target is chosen once, so the release follows the press even if the
    // press moves the focus.
    void sendRight() {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &view;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    }
};

void BM_KeyToPaintedCachedNeighbour(benchmark::State& state) {
    Fixture& f = fixture();
    // Emptied before the view exists, so previews kept from an earlier benchmark cannot stand in
    // for this view's own loading.
    ThumbnailLoader::clearMemoryCache();
    // 60 photos for 40 keys leave a neighbour to wait for at every step.
    Workspace w(PhotoGroupList(f.groups.begin(), f.groups.begin() + 60));
    WorkspaceViewer* viewer = w.view.viewer();
    for (auto _ : state) {
        std::vector<double> keyMs, floorMs, handleMs;
        for (int i = 0; i < 40; ++i) {
            if (!Workspace::waitUntil([&] { return w.shown() && w.nextCached(); }, 20000)) {
                state.SkipWithError("the neighbour's preview never reached the cache");
                return;
            }
            // A person looks at a photo for a moment before the next key.
            Workspace::waitUntil([] { return false; }, 300);
            QElapsedTimer floor;
            floor.start();
            // repaint() paints before it returns, whereas update() would only queue the work, so
            // the timer holds the painting itself.
            viewer->repaint();
            floorMs.push_back(double(floor.nsecsElapsed()) / 1e6);
            const int before = w.view.state().currentIndex();
            QElapsedTimer t;
            t.start();
            w.sendRight();
            handleMs.push_back(double(t.nsecsElapsed()) / 1e6);
            // The same timer runs on: the reading above holds the key alone, the next one the key
            // and its painting.
            viewer->repaint();
            keyMs.push_back(double(t.nsecsElapsed()) / 1e6);
            // No loop turn has run since the key, so this proves that the photo came straight from
            // the cache. Without it, the time of painting a placeholder could pass as a good
            // figure.
            if (w.view.state().currentIndex() != before + 1 || !w.shown()) {
                state.SkipWithError("the key did not show the cached neighbour at once");
                return;
            }
        }
        // The reported time is the median of one key, in seconds, not the length of the 40-key
        // run.
        state.SetIterationTime(percentile(keyMs, 0.5) / 1000.0);
        state.counters["key_to_paint_median_ms"] = percentile(keyMs, 0.5);
        state.counters["key_to_paint_p90_ms"] = percentile(keyMs, 0.9);
        state.counters["floor_repaint_median_ms"] = percentile(floorMs, 0.5);
        state.counters["key_handling_median_ms"] = percentile(handleMs, 0.5);
        // The lower bound of 1 avoids dividing by zero when no scaled copy was counted.
        state.counters["prescaled_share"] = double(viewer->prescaledCopies()) / double(std::max(1, viewer->scaledCopies()));
    }
}
// One iteration only, because the loop moves through the photos and does not go back to the first.
BENCHMARK(BM_KeyToPaintedCachedNeighbour)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ArrowHeldThirtyASecond(benchmark::State& state) {
    Fixture& f = fixture();
    ThumbnailLoader::clearMemoryCache();
    // 201 photos for 200 keys: from index 0 the last key lands on index 200, the last photo, so no
    // key is spent at the end of the list.
    Workspace w(PhotoGroupList(f.groups.begin() + 100, f.groups.begin() + 301));
    for (auto _ : state) {
        Workspace::waitUntil([&] { return w.shown(); }, 20000);
        Workspace::waitUntil([] { return false; }, 1500); // let the first prefetch settle
        // Reset only after the pause, so the first photo's load and its prefetch are not counted
        // as part of the hold.
        previewRequests = 0;
        std::vector<double> keyMs, turnMs;
        QElapsedTimer run;
        run.start();
        for (int i = 0; i < 200; ++i) {
            // Due times count from the start of the run, so delays do not add up: key 1 is due at
            // 33 ms, key 30 at 1000 ms. After a slow key the next ones follow without waiting
            // until the schedule is met again.
            const qint64 due = qint64(i) * 1000 / 30;
            while (run.elapsed() < due)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            QElapsedTimer t;
            t.start();
            w.sendRight();
            keyMs.push_back(double(t.nsecsElapsed()) / 1e6);
            // Runs what the key has queued. The timer is not restarted, so the second figure
            // includes the first.
            QCoreApplication::processEvents();
            turnMs.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        // Read before any further waiting, which splits the loads of the hold from those that the
        // last photo and the pause bring.
        const int duringHold = previewRequests.load();
        Workspace::waitUntil([&] { return w.shown(); }, 20000);
        Workspace::waitUntil([] { return false; }, 1000);
        const int afterStop = previewRequests.load() - duringHold;
        // This spans the hold, the wait and the one-second pause, so it is at least about 7.6 s
        // however fast the keys are; the counters below hold the figures per key.
        state.SetIterationTime(double(run.nsecsElapsed()) / 1e9);
        if (w.view.state().currentIndex() != 200)
            state.SkipWithError("the index did not move once per key");
        state.counters["key_median_ms"] = percentile(keyMs, 0.5);
        state.counters["key_p99_ms"] = percentile(keyMs, 0.99);
        state.counters["key+turn_median_ms"] = percentile(turnMs, 0.5);
        state.counters["key+turn_p99_ms"] = percentile(turnMs, 0.99);
        state.counters["loads_during_hold"] = duringHold;
        state.counters["loads_at_stop"] = afterStop;
    }
}
BENCHMARK(BM_ArrowHeldThirtyASecond)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PagingAllThousand(benchmark::State& state) {
    Fixture& f = fixture();
    ThumbnailLoader::clearMemoryCache();
    Workspace w(f.groups);
    for (auto _ : state) {
        double after100 = 0, highest = 0;
        std::vector<double> stepMs;
        QElapsedTimer run;
        run.start();
        Workspace::waitUntil([&] { return w.shown(); }, 20000);
        // Starts at 1 because the first photo is already on screen: 999 keys reach all 1,000.
        for (int i = 1; i < names; ++i) {
            QElapsedTimer t;
            t.start();
            w.sendRight();
            // A photo found in the cache ends the wait at once, so a step is then little more than
            // the key handling; otherwise it includes the load.
            if (!Workspace::waitUntil([&] { return w.shown(); }, 20000)) {
                state.SkipWithError("a preview never came");
                return;
            }
            stepMs.push_back(double(t.nsecsElapsed()) / 1e6);
            const double rss = residentMB();
            // Sampled once per key from the first key on, so a peak between two samples goes
            // unseen.
            highest = std::max(highest, rss);
            // The baseline for the growth figure: what the first hundred keys add to memory is not
            // counted as growth.
            if (i == 100)
                after100 = rss;
        }
        const double end = residentMB();
        state.SetIterationTime(double(run.nsecsElapsed()) / 1e9);
        state.counters["rss_after_100_MB"] = after100;
        state.counters["rss_end_MB"] = end;
        state.counters["rss_max_after_100_MB"] = highest;
        // Negative when memory was given back after the baseline.
        state.counters["growth_after_100_MB"] = end - after100;
        state.counters["step_median_ms"] = percentile(stepMs, 0.5);
        state.counters["step_p90_ms"] = percentile(stepMs, 0.9);
    }
}
BENCHMARK(BM_PagingAllThousand)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

// The first function marks onboarding as dismissed. The second deletes the fixture, and with it
// the temporary directory; if no benchmark asked for one, the pointer is null and the delete does
// nothing.
int main(int argc, char** argv) {
    return runWindowBenchmarks(
        argc, argv,
        [] { Settings::setValue(QString::fromLatin1(CullingWorkspaceState::onboardingDismissedKey), true); },
        [] { delete madeFixture; });
}
