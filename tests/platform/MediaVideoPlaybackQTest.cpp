// Letting go of a player is what the workspace does on every step past a
// clip. It must not wait on the GStreamer pipeline: a clip the person steps
// past at once, or one that cannot play at all (random bytes under .MP4),
// used to hold the main thread for the pipeline's one-second state timeout.
#include "platform/MediaVideoPlayback.h"
#include "support/DecodingFixtures.h"
#include "support/TestSupport.h"

#include <QElapsedTimer>
#include <QMediaPlayer>
#include <QRandomGenerator>
#include <QTemporaryDir>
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

private slots:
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
