/*
 * Checks the two atomic writers on ordinary folders, a full disk, a read-only disk and a folder
 * that is gone. writeFileAtomically may replace an existing file, while writeNewFileAtomically
 * refuses a name that is taken. After a failure the tests compare the old bytes and list the
 * folder, so both damage and stray temporary files show. The disk cases run on a scratch tmpfs and
 * are skipped where it cannot be mounted.
 */
#include "platform/core/AtomicFile.h"
#include "support/ScratchMount.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using TestSupport::entryNames;
using TestSupport::readFile;
using TestSupport::writeFile;

namespace {

// Both contents are 200 bytes long, so size alone cannot tell them apart; a partly overwritten
// file would show as a mix of the two letters.
const QByteArray oldBytes = QByteArray(200, 'o');
const QByteArray newBytes = QByteArray(200, 'n');

// Nothing but what the test put there: no temporary left behind.
QStringList namesBesides(const QString& folder) {
    // Hidden entries are included because a temporary file may start with a dot.
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    names.removeAll(QString::fromLatin1(ScratchMount::fillerName));
    names.sort();
    return names;
}

} // namespace

TEST(AtomicFile, WritesAndReplacesKeepingThePermissions) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/data.json";
    ASSERT_TRUE(writeFileAtomically(path, oldBytes));
    // Mode 0640 is set by hand, so a replacement written as a new file has to take the mode over
    // from the old one.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    QString error;
    ASSERT_TRUE(writeFileAtomically(path, newBytes, &error)) << error.toStdString();
    EXPECT_EQ(readFile(path), newBytes);
    // On Unix, Qt also reports what the current user may do as separate flags. The mask leaves
    // only the owner, group and other bits, so the comparison is exact.
    const QFile::Permissions modeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                        QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                                        QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(path) & modeBits, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    EXPECT_EQ(namesBesides(dir.path()), QStringList{"data.json"});
}

TEST(AtomicFile, AFullFileSystemLeavesTheOldFileAndSaysSo) {
    ScratchMount disk("tmpfs", "size=64k");
    if (!disk.ok())
        GTEST_SKIP() << disk.reason().toStdString();
    const QString path = writeFile(disk.path(), ".zedorozeviv_metadata.json", oldBytes);
    const QString fresh = disk.path() + "/IMG_1.xmp";
    ASSERT_TRUE(disk.fillUp());

    QString error;
    EXPECT_FALSE(writeFileAtomically(path, newBytes, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readFile(path), oldBytes) << "the old file byte for byte";
    // The same full disk with no old file to fall back on: the name must not appear at all.
    EXPECT_FALSE(writeFileAtomically(fresh, newBytes));
    EXPECT_FALSE(QFile::exists(fresh)) << "a new file appears only whole";
    EXPECT_EQ(namesBesides(disk.path()), QStringList{".zedorozeviv_metadata.json"});

    disk.freeSpace();
    // Retries the same path to show that the failed attempt left nothing behind that blocks a
    // later write.
    ASSERT_TRUE(writeFileAtomically(path, newBytes, &error)) << error.toStdString();
    EXPECT_EQ(readFile(path), newBytes);
    ASSERT_TRUE(writeFileAtomically(fresh, newBytes));
    EXPECT_EQ(readFile(fresh), newBytes);
}

TEST(AtomicFile, AReadOnlyOrVanishedFolderLeavesEverythingAsItWas) {
    // Far more room than the 200 bytes need, so a failure here cannot come from lack of space.
    ScratchMount disk("tmpfs", "size=1m");
    if (!disk.ok())
        GTEST_SKIP() << disk.reason().toStdString();
    const QString path = writeFile(disk.path(), "data.json", oldBytes);
    ASSERT_TRUE(disk.remountReadOnly());
    QString error;
    EXPECT_FALSE(writeFileAtomically(path, newBytes, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readFile(path), oldBytes);
    ASSERT_TRUE(disk.remountReadWrite());

    const QString gone = disk.path() + "/card";
    QDir().mkpath(gone);
    QDir(gone).removeRecursively();
    // Cleared so that the text checked next can only come from the write into the removed folder.
    error.clear();
    EXPECT_FALSE(writeFileAtomically(gone + "/data.json", newBytes, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(namesBesides(disk.path()), QStringList{"data.json"});
}

TEST(AtomicFile, ANewFileNeverReplacesOne) {
    QTemporaryDir dir;
    const QString taken = writeFile(dir.path(), "copy", oldBytes);
    // A taken name has its own result, apart from failed, so a caller can tell it from a real
    // error and try another name, as the next write does.
    EXPECT_EQ(writeNewFileAtomically(taken, newBytes), AtomicWrite::nameTaken);
    EXPECT_EQ(readFile(taken), oldBytes);
    EXPECT_EQ(writeNewFileAtomically(dir.path() + "/copy-2", newBytes), AtomicWrite::written);
    EXPECT_EQ(readFile(dir.path() + "/copy-2"), newBytes);
    QString error;
    EXPECT_EQ(writeNewFileAtomically(dir.path() + "/gone/copy", newBytes, &error), AtomicWrite::failed);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(namesBesides(dir.path()), (QStringList{"copy", "copy-2"}));
}
