// The workspace's cover and its parts on real widgets, with fake services:
// the frame of the cover, the viewer's notices, the decision bar, the bottom
// bar and a video played through Qt Multimedia. With VELMORINE_SHOTS set to
// a folder, it also leaves screenshots there (run under a real X server).
#include "support/DecodingFixtures.h"
#include "workspace/WorkspaceFakes.h"
#include "platform/video/MediaVideoPlayback.h"
#include "platform/core/Settings.h"
#include "ui/VideoPlayerWidget.h"
#include "workspace/window/CullingWorkspaceView.h"
#include "workspace/viewer/DecisionBarText.h"
#include "workspace/viewer/DecisionBarView.h"
#include "workspace/viewer/VelmorineVideoPlayerView.h"
#include "workspace/window/WorkspaceBottomBar.h"
#include "workspace/window/WorkspaceTopBar.h"
#include "workspace/viewer/WorkspaceViewer.h"
#include "workspace/viewer/WorkspaceViewerGeometry.h"

#include <QLabel>
#include <QPainter>
#include <QMediaPlayer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QVideoFrame>
#include <QVideoSink>
#include <QtTest>

namespace {

// Drives the real workspace widgets from outside and reads back what they show. A workspace test
// builds its own fakes, hands their inputs and services to the view, answers image requests by
// hand with pictures painted here, then clicks buttons or changes the state and checks texts,
// visibility and recorded flags. The first slot prepares the settings for all later ones. The clip
// tests write their files into a shared temporary folder and play them through the real media
// player.
QImage photo(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, QColor(40, 90, 150));
    g.setColorAt(1, QColor(220, 170, 90));
    p.fillRect(image.rect(), g);
    p.setPen(QPen(Qt::white, w / 100.0));
    p.drawEllipse(QPointF(w / 2.0, h / 2.0), w / 5.0, w / 5.0);
    return image;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with initTestCase before the
// rest. The screenshot helper stands outside the slots section, so it is not run as a test.
class CullingWorkspaceViewQTest : public QObject {
    Q_OBJECT
    QTemporaryDir config_;
    // Holds the clips the tests write; the folder is deleted together with the test object. File
    // names must differ between tests.
    QTemporaryDir media_;

    // Does nothing unless the folder is set, so a normal run neither waits nor writes.
    void shoot(QWidget* w, const QString& name) {
        const QString dir = qEnvironmentVariable("VELMORINE_SHOTS");
        if (dir.isEmpty())
            return;
        // Lets the event loop show and paint the latest changes before the picture is taken.
        QTest::qWait(150);
        // From the screen, so the video's own surface shows as well.
        const QRect r = w->frameGeometry();
        // Window 0 means the whole screen, cut to the window's frame. Where the platform does not
        // allow this the pixmap is null, and the widget paints itself into one instead.
        QPixmap shot = w->screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height());
        if (shot.isNull())
            shot = w->grab();
        shot.save(dir + "/" + name + ".png");
    }

private slots:
    // The config folder is redirected before the first settings call, so that the value below is
    // meant for the temporary folder and not for the user's own settings.
    void initTestCase() {
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
        // Marks the onboarding as dismissed for every view built later in this run.
        Settings::setValue(QString::fromLatin1(CullingWorkspaceState::onboardingDismissedKey), true);
    }

    void theCoverFillsTheScreenStaysDarkAndClosesOnlyOnRequest() {
        WorkspaceFakes fakes;
        // A smaller parent window: the cover must take the screen's available area, not the
        // parent's 800 x 600.
        QWidget main;
        main.resize(800, 600);
        main.show();
        CullingWorkspaceView view(fakes.inputs({testGroup("a")}), fakes.services(), &main);
        QVERIFY(view.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(view.geometry(), QGuiApplication::primaryScreen()->availableGeometry());
        QVERIFY(view.palette().color(QPalette::Window).lightness() < 20);
        // The spy has to exist before the key press, since it records only signals sent after its
        // creation.
        QSignalSpy finished(&view, &QDialog::finished);
        view.show();
        // A plain QDialog would reject itself on Escape, hide and emit finished. Both checks that
        // follow would then fail.
        QTest::keyClick(&view, Qt::Key_Escape); // straight to the dialog: ignored
        QVERIFY(view.isVisible());
        QCOMPARE(finished.count(), 0);
        view.topBar()->closeButton()->click();
        // Exactly one signal in total: the key added none, and the click does not close the dialog
        // twice.
        QCOMPARE(finished.count(), 1);
        QVERIFY(!view.isVisible());
    }

    // One long walk through three photos. Each part relies on the selection and flags left by the
    // part before, so the order of the steps matters.
    void viewerNoticesAndTheDecisionBar() {
        WorkspaceFakes fakes;
        PhotoGroupList items{testGroup("land", {"land.jpg", "land.nef"}, 0, CullingFlag::none, 0),
                             testGroup("port", {}, 0, CullingFlag::pick, 10), testGroup("last", {}, 0, CullingFlag::none, 500)};
        CullingWorkspaceView view(fakes.inputs(items), fakes.services(), nullptr);
        view.resize(1400, 860);
        view.show();
        // Visibility and repaint checks mean little until the window system has really shown the
        // window.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        WorkspaceViewer* viewer = view.viewer();
        // The fake loader answers only when told to, so the loading notice can be read before the
        // picture arrives.
        QCOMPARE(viewer->noticeText(), QString("Memuat foto…"));
        QVERIFY(fakes.loader.answer("/photos/land.jpg", photo(3000, 2000)));
        QVERIFY(viewer->noticeText().isEmpty());
        // The scaled copy is made once, not per paint.
        viewer->repaint();
        // Counted after a first repaint, so a copy made on demand by that paint is already
        // included. Two more paints at the same size must not add another.
        const int copies = viewer->scaledCopies();
        viewer->repaint();
        viewer->repaint();
        QCOMPARE(viewer->scaledCopies(), copies);
        QCOMPARE(viewer->findChild<QLabel*>()->text(), QString("land"));

        auto* bar = view.findChild<DecisionBarView*>();
        QVERIFY(bar && bar->isVisible());
        QVERIFY(bar->promptRow()->isVisible());
        QVERIFY(!bar->resultRow()->isVisible());
        // The photo carries no flag yet, and that state lights the consider button.
        QVERIFY(DecisionBarView::isActive(bar->considerButton()));
        // The cover installs the batch run: its button shows from the first photo.
        QVERIFY(bar->runButton()->isVisible());
        BlurPhotoResult r;
        r.id = "land";
        r.verdict = BlurVerdict::review;
        r.sharpness = 0.574;
        r.focusKind = BlurFocusKind::face;
        // Works on a copy of the map; passing it back through the setter is what makes the bar
        // switch to its result row.
        auto results = view.state().focusResults();
        results.insert("land", r);
        view.state().setFocusResults(results);
        QVERIFY(bar->resultRow()->isVisible());
        QCOMPARE(bar->pillTitle()->text(), QString("Perlu Dilihat"));
        // 0.574 is shown as a rounded whole percentage.
        QCOMPARE(bar->pillValue()->text(), QString("Fokus 57%"));
        QCOMPARE(bar->kindLabel()->text(), QString("Wajah"));
        shoot(&view, "workspace-landscape");

        bar->rejectButton()->click();
        // The decision is recorded for the photo it was made on, before the selection moves to the
        // next one.
        QCOMPARE(fakes.flags.back(), (std::pair<QString, CullingFlag>{"land", CullingFlag::reject}));
        QCOMPARE(view.model().currentGroup()->id(), QString("port"));
        // The second photo came in flagged as a pick, so the bar must now light the keep button
        // and not the reject button just clicked.
        QVERIFY(DecisionBarView::isActive(bar->keepButton()));
        QVERIFY(!DecisionBarView::isActive(bar->rejectButton()));
        fakes.clock.advance(0.1);
        QVERIFY(fakes.loader.answer("/photos/port.jpg", photo(1600, 2400)));
        shoot(&view, "workspace-portrait");

        // The last photo: the decision stays on it; its preview fails.
        view.model().moveNext();
        fakes.clock.advance(0.1);
        // A null image stands for a preview that could not be loaded; it replaces the loading
        // notice with the failure text.
        QVERIFY(fakes.loader.answer("/photos/last.jpg", QImage()));
        QCOMPARE(viewer->noticeText(), QString("Preview tidak tersedia"));
        bar->keepButton()->click();
        // There is no next photo to go to, so the selection stays where it is.
        QCOMPARE(view.model().currentGroup()->id(), QString("last"));
        QVERIFY(view.state().didChangePhoto());

        // Nothing on show: no bar, position 1 / 1, no hints.
        view.state().setActiveLabelFilters({7});
        // No photo carries label 7, so the filter empties the list although the groups still
        // exist.
        QVERIFY(!bar->isVisible());
        QVERIFY(!view.bottomBar()->hintStrip()->isVisible());
        QCOMPARE(viewer->noticeText(), QString("Preview tidak tersedia"));
        shoot(&view, "workspace-empty");
    }

    // The hints are a flat list of keys, labels and separators. Position 1 and position 17 are the
    // labels that change between photo and video, and the last entry is the file's extension in
    // capitals.
    void bottomBarHintsFollowTheItem() {
        const QStringList photoHints = WorkspaceBottomBar::hintItems(testGroup("a", {"a.nef"}));
        QCOMPARE(photoHints.size(), 20);
        QCOMPARE(photoHints[1], QString("pindah"));
        QCOMPARE(photoHints[17], QString("zoom"));
        QCOMPARE(photoHints.last(), QString("NEF"));
        QCOMPARE(photoHints.count("|"), 4);
        const QStringList videoHints = WorkspaceBottomBar::hintItems(testGroup("v", {"v.MOV"}));
        QCOMPARE(videoHints[1], QString("±2 detik"));
        QCOMPARE(videoHints[17], QString("putar/jeda"));
        QCOMPARE(videoHints.last(), QString("MOV"));
        // A file without an extension still gets its last entry, as an empty string; only a
        // missing item gives an empty list.
        QCOMPARE(WorkspaceBottomBar::hintItems(testGroup("x", {"noext"})).last(), QString());
        QVERIFY(WorkspaceBottomBar::hintItems(nullptr).isEmpty());

        WorkspaceFakes fakes;
        CullingWorkspaceView view(fakes.inputs({testGroup("a"), testGroup("b")}), fakes.services(), nullptr);
        view.show();
        view.bottomBar()->previousButton()->click();
        // Going back from the first photo does not wrap round to the last one.
        QCOMPARE(view.state().currentIndex(), 0);
        // The button press counts as a change of photo even though the index stayed at 0.
        QVERIFY(view.state().didChangePhoto());
        view.bottomBar()->nextButton()->click();
        QCOMPARE(view.state().currentIndex(), 1);
    }

    void geometryAndTexts() {
        using WorkspaceViewerGeometry::fittedImageRect;
        // The scale is the smaller of the two side ratios and the rest is split evenly. Here it is
        // 0.25, giving 1000 x 750 with (1000 - 750) / 2 = 125 above. In the next case it is 500 /
        // 4000 = 0.125, giving 375 x 500 with 312.5 at the left.
        QCOMPARE(fittedImageRect({4000, 3000}, {1000, 1000}), QRectF(0, 125, 1000, 750));
        QCOMPARE(fittedImageRect({3000, 4000}, {1000, 500}), QRectF(312.5, 0, 375, 500));
        // A size that is zero or not a number has no usable ratio, so the whole view is returned.
        QCOMPARE(fittedImageRect({0, 3000}, {1000, 500}), QRectF(0, 0, 1000, 500));
        QCOMPARE(fittedImageRect({std::nan(""), 3}, {10, 5}), QRectF(0, 0, 10, 5));
        // The index counts from zero and the text from one. An empty list reads 1 / 1 rather than
        // 1 / 0.
        QCOMPARE(WorkspaceViewerGeometry::positionText(2, 120), QString("3 / 120"));
        QCOMPARE(WorkspaceViewerGeometry::positionText(0, 0), QString("1 / 1"));
        // Photo 1 belongs to scene 1, the second of two scenes. An index past the end, such as 9,
        // falls back to the first scene, and without scenes there is no text.
        QCOMPARE(WorkspaceViewerGeometry::sceneText(1, {0, 1, 1}, {0, 1}), QString("• Scene 2/2"));
        QCOMPARE(WorkspaceViewerGeometry::sceneText(9, {0, 1, 1}, {0, 1}), QString("• Scene 1/2"));
        QCOMPARE(WorkspaceViewerGeometry::sceneText(0, {}, {}), QString());
        QCOMPARE(DecisionBarText::focusValue(0.574), QString("Fokus 57%"));
        QCOMPARE(DecisionBarText::focusValue(0.125), QString("Fokus 13%"));
        QCOMPARE(DecisionBarText::focusValue(-0.001), QString("Fokus 0%"));
        QCOMPARE(DecisionBarText::focusValue(1.5), QString("Fokus 150%"));
        // A huge finite value is written out in full, about 300 digits, which a conversion through
        // an integer type could not do.
        QCOMPARE(DecisionBarText::focusValue(1e300), QString("Fokus ") + QString::number(1e302, 'f', 0) + "%");
        QCOMPARE(DecisionBarText::focusValue(std::nan("")), QString("Fokus –"));
        QCOMPARE(DecisionBarText::focusValue(INFINITY), QString("Fokus –"));
        QCOMPARE(DecisionBarText::verdictText(BlurVerdict::blur), QString("Kurang Tajam"));
    }

    // Uses the real backend, so each result is waited for with a limit instead of being read at
    // once.
    void aClipPlaysThroughQtMultimedia() {
        const QString clip = media_.path() + "/clip.mp4";
        if (!ImageFixtures::writeVideo(clip, 320, 240))
            QSKIP("ffmpeg is not available to write the clip");
        // Played without sound: no audio output at all.
        MediaVideoPlayback playback(clip, false);
        QVERIFY(!playback.audioOutput());
        QVideoSink sink;
        QVideoFrame frame;
        // Keeps the latest valid frame; an empty frame sent by the player must not overwrite it.
        connect(&sink, &QVideoSink::videoFrameChanged, this, [&](const QVideoFrame& f) {
            if (f.isValid())
                frame = f;
        });
        // The sink is attached before playback starts, so no early frame is missed.
        playback.mediaPlayer()->setVideoSink(&sink);
        playback.play();
        QTRY_VERIFY_WITH_TIMEOUT(frame.isValid(), 10000);
        QCOMPARE(frame.size(), QSize(320, 240));
        QVERIFY(playback.rate() > 0);
        // The duration is not finite until the player has read the file, so it must be awaited
        // before it is compared with one second.
        QTRY_VERIFY_WITH_TIMEOUT(std::isfinite(playback.duration()), 5000);
        QVERIFY(std::abs(playback.duration() - 1.0) < 0.2);
        playback.pause();
        QTRY_COMPARE(playback.rate(), 0.0);
    }

    // 4096 equal bytes form no video container, so loading has to fail whatever the file's name
    // promises.
    void aBrokenClipGivesAnEmptyPlayerAndTheViewSwapsPlayers() {
        const QString broken = media_.path() + "/broken.mov";
        QFile f(broken);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, '\x17'));
        f.close();
        auto playback = std::make_shared<MediaVideoPlayback>(broken, false);
        playback->play();
        // Either sign of failure is accepted, because the player may report an error or an invalid
        // status first.
        QTRY_VERIFY_WITH_TIMEOUT(playback->mediaPlayer()->error() != QMediaPlayer::NoError ||
                                     playback->mediaPlayer()->mediaStatus() == QMediaPlayer::InvalidMedia,
                                 10000);
        // A failed load leaves the duration unknown, which the time label further down shows as
        // --:--.
        QVERIFY(!std::isfinite(playback->duration()));
        playback->seek(2); // harmless

        VelmorineVideoPlayerView view;
        view.update(playback);
        QCOMPARE(view.playerWidget()->player(), playback.get());
        QCOMPARE(view.playerWidget()->timeLabel()->text(), QString("0:00 / --:--"));
        view.update(playback); // same object: nothing changes
        QCOMPARE(view.playerWidget()->player(), playback.get());
        // Same path but a new object: the view compares the player objects, not the files they
        // play.
        auto other = std::make_shared<MediaVideoPlayback>(broken, false);
        view.update(other);
        QCOMPARE(view.playerWidget()->player(), other.get());
        // The replaced player must have let go of its video output and sink. The test still holds
        // its own pointer, so the old player is alive and can be asked.
        QCOMPARE(playback->mediaPlayer()->videoOutput(), nullptr);
        QCOMPARE(playback->mediaPlayer()->videoSink(), nullptr);
        view.dismantle();
        QCOMPARE(view.playerWidget()->player(), nullptr);
        // Both arguments are milliseconds: 62000 is 62 seconds, written as 1:02.
        QCOMPARE(VideoPlayerWidget::timeText(7000, 62000), QString("0:07 / 1:02"));
    }

    void aVideoInTheWorkspace() {
        const QString clip = media_.path() + "/shot.mp4";
        if (!ImageFixtures::writeVideo(clip, 640, 360))
            QSKIP("ffmpeg is not available to write the clip");
        WorkspaceFakes fakes;
        CullingWorkspaceServices services = fakes.services();
        // Replaces the fake factory with real players, created without sound. The change is made
        // on the copy before the view receives it.
        services.makeVideoPlayer = [](const QString& path) -> std::shared_ptr<VideoPlayback> {
            return std::make_shared<MediaVideoPlayback>(path, false);
        };
        PhotoGroupPtr video = makePhotoGroup("shot", "shot.mp4", {clip}, 0, 0, CullingFlag::none);
        CullingWorkspaceView view(fakes.inputs({video, testGroup("after")}), services, nullptr);
        view.resize(1400, 860);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // The video is the first item, so its player already exists without any click.
        QVERIFY(view.state().videoPlayer());
        QVERIFY(view.viewer()->videoView());
        QVERIFY(view.viewer()->noticeText().isEmpty());
        QCOMPARE(view.bottomBar()->shownHints().last(), QString("MP4"));
        // Gives the player time to put a picture on screen before the screenshot.
        QTest::qWait(600);
        shoot(&view, "workspace-video");
        // Taken before the move, so the player can still be asked afterwards. Its rate of 0 shows
        // that it was stopped and not merely hidden.
        auto player = view.state().videoPlayer();
        view.model().moveNext();
        QVERIFY(!view.viewer()->videoView());
        QCOMPARE(player->rate(), 0.0);
    }
};

// Provides main with a QApplication. The moc file included after it is needed because the Q_OBJECT
// class is defined in a .cpp file and not in a header.
QTEST_MAIN(CullingWorkspaceViewQTest)
#include "CullingWorkspaceViewQTest.moc"
