// The application's settings: a change reaches the file a moment later
// without sync, at once with it, and at the end of the run if nothing wrote
// it before; several threads change it at once; on a full disk the run
// record of a crashed run is kept and the failure known.
#include "platform/desktop/AppDiagnostics.h"
#include "platform/core/Settings.h"
#include "support/ScratchMount.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <cstdio>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using TestSupport::readFile;
using TestSupport::waitUntil;

namespace {

QString settingsPath() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Velmorine", "Velmorine").fileName();
}

// Run only as the child of the tests below: its settings live in the folder
// the parent names, and it does what the parent asks, then ends normally.
TEST(SettingsChild, DISABLED_ActsAndEnds) {
    qputenv("XDG_CONFIG_HOME", qgetenv("VELMORINE_SETTINGS_HOME"));
    const QByteArray action = qgetenv("VELMORINE_SETTINGS_ACTION");
    if (action == "change")
        Settings::setValue("Velmorine.Test.atExit", "written at the end");
    else if (action == "beginRun") {
        AppDiagnostics::beginRun();
        Settings::sync();  // the start's activity line, at once rather than at the end
    }
    std::printf("previousRunWasClean=%d error=%s\n", AppDiagnostics::previousRunWasClean(),
                qPrintable(Settings::lastWriteError()));
    std::fflush(stdout);
}

QByteArray runChild(const QString& home, const char* action) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VELMORINE_SETTINGS_HOME", home);
    env.insert("VELMORINE_SETTINGS_ACTION", action);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_also_run_disabled_tests", "--gtest_filter=SettingsChild.DISABLED_ActsAndEnds"});
    if (!child.waitForFinished(30000))
        return "child did not finish";
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return "child failed: " + child.readAllStandardError();
    return child.readAllStandardOutput();
}

} // namespace

TEST(Settings, AChangeIsWrittenAMomentLaterWithoutSync) {
    QSignalSpy changed(&Settings::instance(), &Settings::changed);
    Settings::setValue("Velmorine.Test.later", "on its own");
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), "Velmorine.Test.later");
    EXPECT_TRUE(waitUntil([] { return readFile(settingsPath()).contains("Velmorine.Test.later=on its own\n"); }, 5000));
    Settings::remove("Velmorine.Test.later");
    EXPECT_TRUE(waitUntil([] { return !readFile(settingsPath()).contains("Velmorine.Test.later"); }, 5000));
    EXPECT_EQ(changed.count(), 2);
}

TEST(Settings, SyncWritesAtOnce) {
    Settings::setValue("Velmorine.Test.now", true);
    Settings::sync();
    EXPECT_TRUE(readFile(settingsPath()).contains("Velmorine.Test.now=true\n"));
    EXPECT_EQ(Settings::lastWriteError(), QString());
    EXPECT_EQ(Settings::boolValue("Velmorine.Test.now"), true);
    Settings::remove("Velmorine.Test.now");
    Settings::sync();
}

TEST(Settings, SeveralThreadsChangeItAtOnce) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 50; ++i) {
                Settings::setValue(QString("Velmorine.Test.thread%1").arg(t), i);
                (void)Settings::value(QString("Velmorine.Test.thread%1").arg((t + 1) % 4));
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    Settings::sync();
    QSettings back(settingsPath(), QSettings::IniFormat);
    for (int t = 0; t < 4; ++t) {
        const QString key = QString("Velmorine.Test.thread%1").arg(t);
        EXPECT_EQ(back.value(key), QVariant("49")) << key.toStdString();
        Settings::remove(key);
    }
    Settings::sync();
}

TEST(Settings, AChangeNotYetWrittenIsWrittenWhenTheApplicationEnds) {
    QTemporaryDir home;
    const QByteArray output = runChild(home.path(), "change");
    ASSERT_TRUE(output.contains("error=\n")) << output.constData();
    EXPECT_EQ(QSettings(home.path() + "/Velmorine/Velmorine.conf", QSettings::IniFormat).value("Velmorine.Test.atExit"),
              QVariant("written at the end"));
}

// The crash of the run before must not be forgotten because the disk filled
// up: the record stays as it was, the start says why it could not write, and
// the next start with room still learns of the crash.
TEST(Settings, OnAFullDiskTheRecordOfACrashedRunStays) {
    ScratchMount disk("tmpfs", "size=64k");
    if (!disk.ok())
        GTEST_SKIP() << disk.reason().toStdString();
    const QString file = disk.path() + "/Velmorine/Velmorine.conf";
    {
        QSettings crashed(file, QSettings::IniFormat);
        crashed.setValue(AppDiagnostics::kCleanShutdownKey, false);
        crashed.setValue(AppDiagnostics::kLastActivityKey, "Moving 40 photos");
        crashed.setValue("Velmorine.AppLanguage", "en");
    }
    const QByteArray before = readFile(file);
    ASSERT_TRUE(disk.fillUp());
    const QString filler = disk.path() + "/" + ScratchMount::fillerName;
    ASSERT_TRUE(QFile::resize(filler, QFileInfo(filler).size() - 4096)) << "room for a lock file, not for the file";

    const QByteArray full = runChild(disk.path(), "beginRun");
    EXPECT_TRUE(full.contains("previousRunWasClean=0 ")) << full.constData();
    EXPECT_FALSE(full.contains("error=\n")) << "the failure is known: " << full.constData();
    EXPECT_EQ(readFile(file), before);

    disk.freeSpace();
    const QByteArray roomy = runChild(disk.path(), "beginRun");
    EXPECT_TRUE(roomy.contains("previousRunWasClean=0 error=\n")) << roomy.constData();
    QSettings back(file, QSettings::IniFormat);
    EXPECT_EQ(back.value(AppDiagnostics::kLastActivityKey), QVariant("Application started"));
    EXPECT_EQ(back.value("Velmorine.AppLanguage"), QVariant("en"));
}
