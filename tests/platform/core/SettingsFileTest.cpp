// The settings file as QSettings keeps it: a file Qt wrote is read and kept
// whole, another program's changes between our writes survive, and a disk
// that is full or read-only leaves the file as it was, says so once, and
// takes the change once it can.
#include "platform/core/Log.h"
#include "platform/core/SettingsFile.h"
#include "support/ScratchMount.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRect>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <ctime>

using TestSupport::readFile;
using TestSupport::writeFile;

namespace {

QVariant readByQt(const QString& path, const QString& key) { return QSettings(path, QSettings::IniFormat).value(key); }

// The log lines written while it lives.
struct LogLines {
    QStringList lines;
    Log::Sink previous;
    LogLines() {
        previous = Log::setSystemSink([this](const QString& line) { lines << line; });
    }
    ~LogLines() { Log::setSystemSink(previous); }
};

// Nothing in the folder but what is expected: no temporary, no lock left.
QStringList namesBesides(const QString& folder) {
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    names.removeAll(QString::fromLatin1(ScratchMount::fillerName));
    names.sort();
    return names;
}

class SettingsFileTest : public ::testing::Test {
protected:
    QString path() const { return dir.path() + "/Velmorine/Velmorine.conf"; }
    QTemporaryDir dir;
};

} // namespace

TEST_F(SettingsFileTest, AFileQtWroteIsReadAndEverythingInItKept) {
    {
        QSettings qt(path(), QSettings::IniFormat);
        qt.setValue("Velmorine.AppLanguage", "en");
        qt.setValue("Velmorine.Guide.Seen.v1", true);
        qt.setValue("Velmorine.Diagnostics.lastActivity", "Opened \"DCIM\"; 12 = photos");
        qt.setValue("Someone.Elses.key", QStringList{"a", "b"});
        qt.setValue("Window/geometry", QRect(10, 20, 1200, 800));
    }
    // Written a while ago, as a real settings file is: Qt's reader keeps the
    // files it read in a cache that a same-size write within the same clock
    // tick would not invalidate, and "en" and "id" are the same size.
    const struct timespec earlier[2] = {{time(nullptr) - 60, 0}, {time(nullptr) - 60, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path()).constData(), earlier, 0), 0);
    SettingsFile file(path());
    EXPECT_EQ(file.value("Velmorine.AppLanguage"), QVariant("en"));
    EXPECT_EQ(file.value("Velmorine.Guide.Seen.v1"), QVariant("true")) << "a Boolean reads back as its text";
    EXPECT_EQ(file.value("Velmorine.Diagnostics.lastActivity"), QVariant("Opened \"DCIM\"; 12 = photos"));
    EXPECT_FALSE(file.contains("Velmorine.Nothing"));

    file.setValue("Velmorine.AppLanguage", "id");
    ASSERT_TRUE(file.write()) << file.lastError().toStdString();
    EXPECT_FALSE(file.hasPendingChanges());

    QSettings back(path(), QSettings::IniFormat);
    EXPECT_EQ(back.value("Velmorine.AppLanguage"), QVariant("id"));
    EXPECT_EQ(back.value("Velmorine.Guide.Seen.v1"), QVariant("true"));
    EXPECT_EQ(back.value("Velmorine.Diagnostics.lastActivity"), QVariant("Opened \"DCIM\"; 12 = photos"));
    EXPECT_EQ(back.value("Someone.Elses.key"), QVariant(QStringList{"a", "b"}));
    EXPECT_EQ(back.value("Window/geometry"), QVariant(QRect(10, 20, 1200, 800)));
    EXPECT_EQ(back.allKeys().size(), 5);
}

TEST_F(SettingsFileTest, ANewFileAndItsFolderAreMadeAndRemovalsWritten) {
    SettingsFile file(path());
    file.setValue("Velmorine.Diagnostics.cleanShutdown", false);
    file.setValue("Velmorine.Browser.subfolderLayout", "vertical");
    file.setValue("Group/a", "1");
    file.setValue("Group/b/c", "2");
    ASSERT_TRUE(file.write()) << file.lastError().toStdString();
    EXPECT_EQ(readByQt(path(), "Velmorine.Diagnostics.cleanShutdown"), QVariant("false"));

    file.remove("Velmorine.Browser.subfolderLayout");
    file.remove("Group");
    EXPECT_FALSE(file.contains("Group/b/c")) << "a removed key takes the keys below it";
    ASSERT_TRUE(file.write());
    EXPECT_EQ(QSettings(path(), QSettings::IniFormat).allKeys(), QStringList{"Velmorine.Diagnostics.cleanShutdown"});
    EXPECT_EQ(namesBesides(QFileInfo(path()).path()), QStringList{"Velmorine.conf"});

    // Removing what is not there changes nothing on disk: no new file.
    const auto inode = [this] {
        struct stat info {};
        ::stat(QFile::encodeName(path()).constData(), &info);
        return info.st_ino;
    };
    const ino_t before = inode();
    file.remove("Velmorine.Never.set");
    file.setValue("Velmorine.Diagnostics.cleanShutdown", false);
    ASSERT_TRUE(file.write());
    EXPECT_FALSE(file.hasPendingChanges());
    EXPECT_EQ(inode(), before);
}

// Another program (another copy of the application, an older one writing
// through QSettings) changes the file between two writes of ours.
TEST_F(SettingsFileTest, AnotherProgramsChangesBetweenOurWritesAreKept) {
    SettingsFile file(path());
    file.setValue("mine", "1");
    file.setValue("both", "mine first");
    file.setValue("theirs to remove", "x");
    ASSERT_TRUE(file.write());

    {
        QSettings other(path(), QSettings::IniFormat);
        other.setValue("theirs", "2");
        other.setValue("both", "theirs");
        other.remove("theirs to remove");
    }
    file.setValue("mine later", "3");
    file.setValue("both", "mine again");
    ASSERT_TRUE(file.write());

    QSettings back(path(), QSettings::IniFormat);
    EXPECT_EQ(back.value("mine"), QVariant("1"));
    EXPECT_EQ(back.value("theirs"), QVariant("2"));
    EXPECT_EQ(back.value("mine later"), QVariant("3"));
    EXPECT_EQ(back.value("both"), QVariant("mine again")) << "the later change wins";
    EXPECT_FALSE(back.contains("theirs to remove")) << "a key they removed and we left alone stays removed";
    EXPECT_EQ(file.value("theirs"), QVariant("2")) << "their change is seen here after the write";
    EXPECT_FALSE(file.contains("theirs to remove"));

    // A program that writes the file whole by other means, as a person
    // with an editor does; sync takes it in with nothing of ours waiting.
    writeFile(QFileInfo(path()).path(), "Velmorine.conf", "[General]\nmine=1\nedited=by hand\n");
    ASSERT_TRUE(file.sync());
    EXPECT_EQ(file.value("edited"), QVariant("by hand"));
    EXPECT_FALSE(file.contains("theirs"));
}

TEST_F(SettingsFileTest, ALinkedFileStaysALinkAndItsTargetIsWritten) {
    const QString real = writeFile(dir.path(), "dotfiles/Velmorine.conf", "[General]\nkept=yes\n");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path()).path()));
    ASSERT_TRUE(QFile::link(real, path()));
    SettingsFile file(path());
    EXPECT_EQ(file.value("kept"), QVariant("yes"));
    file.setValue("added", "1");
    ASSERT_TRUE(file.write()) << file.lastError().toStdString();
    EXPECT_TRUE(QFileInfo(path()).isSymLink());
    EXPECT_EQ(readByQt(real, "added"), QVariant("1"));
    EXPECT_EQ(readByQt(real, "kept"), QVariant("yes"));
}

namespace {

class SettingsFileOnAScratchDiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!disk.ok())
            GTEST_SKIP() << disk.reason().toStdString();
    }
    QString path() const { return disk.path() + "/Velmorine.conf"; }
    ScratchMount disk{"tmpfs", "size=64k"};
    LogLines log;
};

} // namespace

// Full to the last byte, and with one page left: room for the lock file but
// not for the new file, where Qt's own writer left an empty file and said
// nothing.
TEST_F(SettingsFileOnAScratchDiskTest, AFullDiskKeepsTheOldFileSaysSoOnceAndWritesWhenThereIsRoom) {
    for (const qint64 left : {qint64(0), qint64(4096)}) {
        SCOPED_TRACE(left);
        log.lines.clear();
        {
            SettingsFile first(path());
            first.setValue("Velmorine.Diagnostics.cleanShutdown", true);
            first.setValue("Velmorine.Diagnostics.lastActivity", "Application terminated normally");
            first.setValue("Velmorine.AppLanguage", "en");
            ASSERT_TRUE(first.write());
        }
        const QByteArray before = readFile(path());
        SettingsFile file(path());
        ASSERT_TRUE(disk.fillUp());
        const QString filler = disk.path() + "/" + ScratchMount::fillerName;
        ASSERT_TRUE(QFile::resize(filler, QFileInfo(filler).size() - left));

        file.setValue("Velmorine.Diagnostics.cleanShutdown", false);
        file.setValue("Velmorine.Diagnostics.lastActivity", "Application started");
        EXPECT_FALSE(file.write());
        EXPECT_FALSE(file.lastError().isEmpty());
        EXPECT_EQ(readFile(path()), before) << "the old file byte for byte";
        EXPECT_EQ(namesBesides(disk.path()), QStringList{"Velmorine.conf"});
        EXPECT_TRUE(file.hasPendingChanges());
        EXPECT_EQ(file.value("Velmorine.Diagnostics.cleanShutdown"), QVariant(false));
        ASSERT_EQ(log.lines.size(), 1);
        EXPECT_TRUE(log.lines[0].contains(path())) << log.lines[0].toStdString();

        file.setValue("Velmorine.Diagnostics.lastActivity", "Opened folder");
        EXPECT_FALSE(file.sync());
        EXPECT_EQ(readFile(path()), before);
        EXPECT_EQ(log.lines.size(), 1) << "one line for the whole run of failures";

        disk.freeSpace();
        ASSERT_TRUE(file.sync()) << file.lastError().toStdString();
        EXPECT_TRUE(file.lastError().isEmpty());
        EXPECT_FALSE(file.hasPendingChanges());
        EXPECT_EQ(readByQt(path(), "Velmorine.Diagnostics.cleanShutdown"), QVariant("false"));
        EXPECT_EQ(readByQt(path(), "Velmorine.Diagnostics.lastActivity"), QVariant("Opened folder"));
        EXPECT_EQ(readByQt(path(), "Velmorine.AppLanguage"), QVariant("en"));
        EXPECT_EQ(namesBesides(disk.path()), QStringList{"Velmorine.conf"});

        ASSERT_TRUE(disk.fillUp());
        file.setValue("Velmorine.AppLanguage", "id");
        EXPECT_FALSE(file.write());
        EXPECT_EQ(log.lines.size(), 2) << "a new run of failures is said again";
        disk.freeSpace();
    }
}

TEST_F(SettingsFileOnAScratchDiskTest, AReadOnlyDiskKeepsTheOldFileAndWritesOnceWritable) {
    SettingsFile file(path());
    file.setValue("Velmorine.Browser.subfolderLayout", "vertical");
    ASSERT_TRUE(file.write());
    const QByteArray before = readFile(path());
    ASSERT_TRUE(disk.remountReadOnly());

    file.setValue("Velmorine.Browser.subfolderLayout", "horizontal");
    EXPECT_FALSE(file.write());
    EXPECT_FALSE(file.lastError().isEmpty());
    EXPECT_EQ(readFile(path()), before);
    EXPECT_EQ(log.lines.size(), 1);

    ASSERT_TRUE(disk.remountReadWrite());
    ASSERT_TRUE(file.write()) << file.lastError().toStdString();
    EXPECT_EQ(readByQt(path(), "Velmorine.Browser.subfolderLayout"), QVariant("horizontal"));
    EXPECT_EQ(namesBesides(disk.path()), QStringList{"Velmorine.conf"});
}
