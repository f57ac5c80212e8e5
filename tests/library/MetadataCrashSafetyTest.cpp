#include "support/TestSupport.h"

#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <gtest/gtest.h>

// The metadata file is replaced in one step, so a process killed at any
// moment leaves either the old or the new file, never a torn one.
TEST(MetadataCrashSafety, FileIsAlwaysValidJsonAfterAKill) {
    QTemporaryDir dir;
    const QString file = dir.path() + "/.zedorozeviv_metadata.json";
    int sawFile = 0;
    for (int round = 0; round < 12; ++round) {
        QProcess child;
        child.start(METADATA_SAVE_CHILD, {dir.path()});
        ASSERT_TRUE(child.waitForStarted(5000));
        QThread::msleep(60 + QRandomGenerator::global()->bounded(140));
        child.kill();
        child.waitForFinished(5000);
        if (!QFile::exists(file))
            continue;
        ++sawFile;
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(TestSupport::readFile(file), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << "round " << round;
        ASSERT_TRUE(doc.isObject());
    }
    EXPECT_GT(sawFile, 0);
}
