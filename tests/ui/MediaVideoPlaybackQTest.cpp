// Letting go of a player is what the workspace does on every step past a
// clip. It must not wait on the GStreamer pipeline: a clip the person steps
// past at once, or one that cannot play at all (random bytes under .MP4),
// used to hold the main thread for the pipeline's one-second state timeout.
//
// A clip must also play to its end in the player view when the view appears
// as the clip starts. On a real screen the picture sets up its GPU renderer
// at its first paint, and Qt 6.4 then rebuilds the video sink inside the
// running pipeline: small clips stopped at 0:00 or failed with "Internal
// data stream error". The offscreen platform has no GPU renderer, so that
// part runs again in a child process on a private Xvfb when there is one.
#include "platform/video/MediaVideoPlayback.h"
#include "ui/VideoPlayerWidget.h"
#include "support/DecodingFixtures.h"
#include "support/TestSupport.h"

#include <QElapsedTimer>
#include <QMediaPlayer>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>
#include <QtTest>

class MediaVideoPlaybackQTest : public QObject {
    Q_OBJECT

    // Milliseconds spent releasing a player that played `path` for `playedMs`.
    static qint64 releaseAfter(const QString& path, int playedMs) {
        QVideoWidget surface;
        auto* player = new MediaVideoPlayback(path, false);
        player->mediaPlayer()->setVideoOutput(&surface);
        player->play();
        QTest::qWait(playedMs);
        player->pause();
        QElapsedTimer timer;
        timer.start();
        delete player;
        return timer.elapsed();
    }

    // Starts the clip, then shows it in a new player view, as the workspace
    // does on stepping onto a video; empty when it played to its end with a
    // moving picture.
    static QString playInAViewAppearing(const QString& path) {
        MediaVideoPlayback player(path, false);
        QMediaPlayer* media = player.mediaPlayer();
        player.play();
        VideoPlayerWidget view;
        view.resize(480, 640);
        int frames = 0;
        connect(view.videoWidget()->videoSink(), &QVideoSink::videoFrameChanged, &view, [&](const QVideoFrame& f) {
            if (f.isValid())
                ++frames;
        });
        view.setPlayer(&player);
        view.show();
        // Generous: only a stuck or failed clip comes near it.
        TestSupport::waitUntil([&] { return media->mediaStatus() == QMediaPlayer::EndOfMedia || media->error(); }, 60000);
        if (media->mediaStatus() != QMediaPlayer::EndOfMedia || frames < 2)
            return QStringLiteral("stopped at %1 ms, %2 frames shown, status %3, error \"%4\"")
                .arg(media->position()).arg(frames).arg(int(media->mediaStatus())).arg(media->errorString());
        return {};
    }

    // Runs this test's `function` in a child on a private X server with the
    // real xcb platform; a reason when that cannot be done here.
    static QString runOnAPrivateScreen(const char* function, QString* failure) {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return QStringLiteral("Xvfb is not installed");
        QProcess server;
        server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                            QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QByteArray number;
        QElapsedTimer waited;
        waited.start();
        while (!number.contains('\n') && waited.elapsed() < 30000 && server.state() != QProcess::NotRunning) {
            server.waitForReadyRead(1000);
            number += server.readAllStandardOutput();
        }
        if (!number.contains('\n')) {
            server.kill();
            server.waitForFinished(5000);
            return QStringLiteral("Xvfb did not start: ") + QString::fromLocal8Bit(server.readAllStandardError());
        }
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromLatin1(number.trimmed()));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(function)});
        QString notRun;
        const bool finished = child.waitForFinished(240000);
        if (!finished)
            child.kill();
        child.waitForFinished(5000);
        const QString output = QString::fromLocal8Bit(child.readAll());
        if (!finished || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
            *failure = output;
        else if (output.contains(QLatin1String("SKIP   :")))
            notRun = QStringLiteral("the private display gives the picture no GPU renderer");
        server.terminate();
        if (!server.waitForFinished(10000)) {
            server.kill();
            server.waitForFinished(5000);
        }
        return notRun;
    }

private slots:
    void aSmallClipPlaysToItsEndInAViewAppearingAsItStarts() {
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            // A picture already on screen once, as in the running application:
            // the first renderer of a fresh display is set up too slowly to
            // meet a starting clip.
            QVideoWidget first;
            first.show();
            QVERIFY(QTest::qWaitForWindowExposed(&first));
            if (!TestSupport::waitUntil([&] { return first.videoSink()->rhi() != nullptr; }, 15000))
                QSKIP("this display gives the picture no GPU renderer");
        }
        QTemporaryDir dir;
        const QList<QSize> sizes{{216, 384}, {200, 384}, {384, 216}};
        for (const QSize& size : sizes) {
            const QString path = dir.path() + QStringLiteral("/VID_%1x%2.MP4").arg(size.width()).arg(size.height());
            // A phone's rate, long enough that the clip is still being read as it starts.
            if (!ImageFixtures::writeEncodedVideo(path, size.width(), size.height(), "libx264", "yuv420p", 30, 2))
                QSKIP("ffmpeg cannot write the clip here");
            const QString failure = playInAViewAppearing(path);
            QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("%1x%2 on %3: %4")
                                                       .arg(size.width()).arg(size.height())
                                                       .arg(QGuiApplication::platformName(), failure)));
        }
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            return;
        QString failure;
        const QString notRun = runOnAPrivateScreen("aSmallClipPlaysToItsEndInAViewAppearingAsItStarts", &failure);
        QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("on a real screen:\n") + failure));
        if (!notRun.isEmpty())
            QSKIP(qPrintable(QStringLiteral("played offscreen only: ") + notRun));
    }

    void steppingPastAClipDoesNotWaitOnThePipeline_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("playedMs");
        QTest::newRow("broken clip, at once") << "broken" << 0;
        QTest::newRow("broken clip, after a moment") << "broken" << 60;
        QTest::newRow("good clip, at once") << "good" << 0;
    }
    void steppingPastAClipDoesNotWaitOnThePipeline() {
        QFETCH(QString, kind);
        QFETCH(int, playedMs);
        QTemporaryDir dir;
        QString path = dir.path() + "/CLIP_0001.MP4";
        if (kind == "good") {
            if (!ImageFixtures::writeEncodedVideo(path, 216, 384, "libx264", "yuv420p"))
                QSKIP("ffmpeg cannot write the clip here");
        } else {
            QByteArray noise(30000, Qt::Uninitialized);
            for (char& c : noise)
                c = char(QRandomGenerator::global()->bounded(256));
            path = TestSupport::writeFile(dir.path(), "R_007.MP4", noise);
        }
        // Far below the pipeline's one-second timeout, far above a release.
        QVERIFY2(releaseAfter(path, playedMs) < 600, "the main thread waited on the pipeline");
    }
};

QTEST_MAIN(MediaVideoPlaybackQTest)
#include "MediaVideoPlaybackQTest.moc"
