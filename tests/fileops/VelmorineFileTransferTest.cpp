/*
 * Exercises copying, moving, overwriting and leftover sweeping on real files, and checks both the
 * returned error and what is left on disk afterwards. The fixture gives each test a fresh source
 * and destination folder inside one temporary directory, and tests that need another file system,
 * a read-only one or a tiny one mount it themselves. A transfer result is true when it holds an
 * error, so ASSERT_FALSE around a call means the transfer succeeded. Where the machine cannot
 * provide a mount, a test skips, drops that one case or falls back to folder permissions. The
 * leftover checks match names by prefix and suffix, so they also catch temporary files with a
 * malformed middle part.
 */
#include "fileops/VelmorineFileTransfer.h"
#include "platform/files/FileLabels.h"
#include "support/ScratchMount.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>
#include "platform/core/TextUtils.h"

#include <atomic>
#include <iostream>
#include <cerrno>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace VFT = VelmorineFileTransfer;
using TestSupport::entryNames;
using TestSupport::readFile;
using TestSupport::writeFile;

namespace {

// Looks at the name alone: ".Velmorine-not-a-uuid.partial" counts here although the sweep leaves
// it in place. An empty result after a transfer means no working file was left behind.
QStringList partials(const QString& folder) {
    QStringList out;
    for (const QString& name : entryNames(folder)) {
        if (name.startsWith(QLatin1String(".Velmorine-")) && name.endsWith(QLatin1String(".partial")))
            out << name;
    }
    return out;
}

// Returns 0 when the lookup fails, so a missing destination does not match the non-zero inode
// remembered from a source.
quint64 inodeOf(const QString& path) {
    FileTransfer::FileInfo info;
    return FileTransfer::linkInfo(path, info) == 0 ? info.inode : 0;
}

// Nanosecond resolution lets the tests notice a copy that kept the time only to the second. A
// failed lookup gives -1.
qint64 mtimeNs(const QString& path) {
    FileTransfer::FileInfo info;
    return FileTransfer::linkInfo(path, info) == 0 ? info.modificationNs : -1;
}

// Uses followedInfo where the two helpers above use linkInfo. A failed lookup gives 0.
quint64 deviceOf(const QString& path) {
    FileTransfer::FileInfo info;
    return FileTransfer::followedInfo(path, info) == 0 ? info.device : 0;
}

// Builds repeatable content in which a lost, doubled or swapped 4096-byte block shows up.
QByteArray pattern(int size) {
    QByteArray bytes(size, Qt::Uninitialized);
    // Multiplying by 131 walks through all 256 byte values, and i / 4096 shifts each block by one.
    // Bytes 0, 1 and 2 are 0, 131 and 6 (262 & 0xff), while byte 4096 is 1, because 4096 * 131 is
    // a multiple of 256 and only the block number remains.
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 131 + i / 4096) & 0xff);
    return bytes;
}

// A folder on another file system than `near`: a tmpfs of our own where we
// may mount, else /dev/shm when it is a file system of its own.
class OtherVolume {
public:
    // Leaves path_ empty when neither choice works, which callers test before using it; reason_
    // then holds both explanations. On success through /dev/shm, reason_ still carries the mount
    // failure, so path() and not reason() tells whether there is a volume.
    explicit OtherVolume(const QString& near) {
        mount_ = std::make_unique<ScratchMount>(QStringLiteral("tmpfs"), QStringLiteral("size=64m"));
        if (mount_->ok()) {
            path_ = mount_->path();
            return;
        }
        reason_ = mount_->reason();
        shm_ = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/velmorine-test-XXXXXX"));
        // Comparing device numbers rejects a /dev/shm that lives on the same file system as the
        // work folder, where a move could be a plain rename and the cross-volume path would go
        // untested.
        if (shm_->isValid() && deviceOf(shm_->path()) != deviceOf(near)) {
            path_ = shm_->path();
            return;
        }
        reason_ += QStringLiteral("; /dev/shm is not a second file system either");
    }
    const QString& path() const { return path_; }
    const QString& reason() const { return reason_; }

private:
    // These two own what path_ points into, so the object has to outlive every use of the path.
    // QTemporaryDir deletes its folder when destroyed.
    std::unique_ptr<ScratchMount> mount_;
    std::unique_ptr<QTemporaryDir> shm_;
    QString path_;
    QString reason_;
};

// GTEST_SKIP returns from the enclosing function, so this belongs directly in a test body; inside
// a helper it would leave only the helper.
#define REQUIRE_MOUNT(m)                                                                                     \
    if (!(m).ok())                                                                                           \
    GTEST_SKIP() << (m).reason().toStdString()

class FileTransferTest : public ::testing::Test {
protected:
    // Both folders sit under one temporary directory, which puts them on the same file system; the
    // rename test depends on that. The directory is removed along with the fixture.
    QTemporaryDir work{QDir::currentPath() + QStringLiteral("/transfer-XXXXXX")};
    QString src() const { return work.path() + QStringLiteral("/src"); }
    QString dst() const { return work.path() + QStringLiteral("/dst"); }
    void SetUp() override {
        // A fatal failure here keeps GoogleTest from running the test body, so no test works with
        // an invalid path.
        ASSERT_TRUE(work.isValid());
        QDir().mkpath(src());
        QDir().mkpath(dst());
    }
};

} // namespace

// "/./" makes the two strings differ while naming one file, so comparing raw paths would miss it.
TEST_F(FileTransferTest, SameFileByStandardizedPathTouchesNothing) {
    const QString a = writeFile(src(), "a.jpg", "photo");
    const QString dotted = src() + "/./a.jpg";
    // The braced list deduces a single function pointer type, so copy and move must keep the same
    // signature for these loops to compile.
    for (auto op : {VFT::copy, VFT::move}) {
        for (bool overwrite : {false, true}) {
            TransferResult error = op(dotted, a, overwrite);
            ASSERT_TRUE(error);
            EXPECT_EQ(error->domain, "Velmorine.Transfer");
            EXPECT_EQ(error->code, 1);
            // The message is compared literally here and in later tests, so rewording it means
            // changing them as well.
            EXPECT_EQ(error->localizedDescription(), "File sumber dan tujuan sama.");
        }
    }
    EXPECT_EQ(entryNames(src()), QStringList{"a.jpg"});
    EXPECT_EQ(readFile(a), "photo");
}

TEST_F(FileTransferTest, SecondNameOfTheSameFileIsRefusedEvenWithOverwrite) {
    // A hard link is another path to the one file: a move that replaced the
    // destination with a copy and removed the source would leave nothing.
    const QString a = writeFile(src(), "a.jpg", "only copy");
    const QString b = src() + "/b.jpg";
    ASSERT_EQ(::link(QFile::encodeName(a).constData(), QFile::encodeName(b).constData()), 0);
    for (auto op : {VFT::copy, VFT::move}) {
        TransferResult error = op(a, b, true);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->localizedDescription(), "File sumber dan tujuan sama.");
    }
    EXPECT_EQ(readFile(a), "only copy");
    EXPECT_EQ(readFile(b), "only copy");
}

// The bind mount shows the same folder under a second path. Unlike a hard link, there is one
// directory entry behind both names, so replacing the destination would also replace the source.
TEST_F(FileTransferTest, BindMountedSourceIsRecognisedAsTheDestinationItself) {
    ScratchMount bound(ScratchMount::Bind{}, src());
    REQUIRE_MOUNT(bound);
    const QString original = writeFile(src(), "wedding.nef", pattern(100000));
    const QString alias = bound.path() + "/wedding.nef";
    TransferResult error = VFT::move(alias, original, true);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->localizedDescription(), "File sumber dan tujuan sama.");
    EXPECT_EQ(readFile(original), pattern(100000));
}

TEST_F(FileTransferTest, CopyCarriesDataPermissionsTimesAndLabel) {
    // The extra 17 bytes keep the size off any power-of-two buffer boundary, so the copy has to
    // handle a short last read.
    const QByteArray bytes = pattern(3 * 1024 * 1024 + 17);
    const QString a = writeFile(src(), "IMG_0001.CR3", bytes);
    ASSERT_EQ(::chmod(QFile::encodeName(a).constData(), 0640), 0);
    // Labels are checked only where user extended attributes work on both sides. Otherwise the
    // data, permission and time checks still run.
    const bool labels = TestSupport::supportsUserXattrs(src());
    if (labels) {
        ASSERT_TRUE(FileLabels::write(a, 6));
    }

    OtherVolume other(work.path());
    QStringList folders{dst()};
    if (!other.path().isEmpty())
        folders << other.path();
    else
        std::cout << "cross-volume case skipped: " << other.reason().toStdString() << "\n";
    for (const QString& folder : folders) {
        // Adds the folder to failure messages, which shows whether the same-volume or the
        // cross-volume pass broke.
        SCOPED_TRACE(folder.toStdString());
        const QString b = folder + "/IMG_0001.CR3";
        ASSERT_FALSE(VFT::copy(a, b, false));
        EXPECT_EQ(readFile(b), bytes);
        EXPECT_EQ(QFileInfo(b).permissions(), QFileInfo(a).permissions());
        EXPECT_EQ(mtimeNs(b), mtimeNs(a));
        if (labels && TestSupport::supportsUserXattrs(folder)) {
            EXPECT_EQ(FileLabels::read(b), 6);
        }
        EXPECT_TRUE(partials(folder).isEmpty());
        EXPECT_EQ(readFile(a), bytes);
    }
}

TEST_F(FileTransferTest, ExistingDestinationIsKeptWithoutOverwriteAndReplacedWithIt) {
    OtherVolume other(work.path());
    QStringList folders{dst()};
    if (!other.path().isEmpty())
        folders << other.path();
    for (const QString& folder : folders) {
        SCOPED_TRACE(folder.toStdString());
        for (auto op : {VFT::copy, VFT::move}) {
            // Both files are written anew in each round, because a successful move consumes the
            // source and an overwrite changes the destination.
            const QString a = writeFile(src(), "a.jpg", "new");
            const QString b = writeFile(folder, "a.jpg", "client's original");
            // The refused attempt must leave both files as they were, since the overwriting call
            // right after it starts from that state.
            TransferResult error = op(a, b, false);
            ASSERT_TRUE(error);
            EXPECT_TRUE(error->isPosix(EEXIST)) << error->message.toStdString();
            EXPECT_EQ(readFile(b), "client's original");
            EXPECT_EQ(readFile(a), "new");
            EXPECT_TRUE(partials(folder).isEmpty());

            ASSERT_FALSE(op(a, b, true));
            EXPECT_EQ(readFile(b), "new");
            // True is expected after a copy and false after a move: the source survives only the
            // former.
            EXPECT_EQ(QFile::exists(a), op == VFT::copy);
            EXPECT_TRUE(partials(folder).isEmpty());
            QFile::remove(a);
            QFile::remove(b);
        }
    }
}

// Overwrite covers files, not folders. With it the caller gets a dedicated message naming the
// folder; without it a POSIX error is enough, and the exact code is left open.
TEST_F(FileTransferTest, FolderAtTheDestinationIsNeverReplaced) {
    const QString a = writeFile(src(), "a.jpg", "photo");
    const QString folder = TestSupport::makeFolder(dst(), "a.jpg");
    writeFile(folder, "inside.jpg", "kept");
    for (auto op : {VFT::copy, VFT::move}) {
        TransferResult error = op(a, folder, true);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->localizedDescription(), "Tujuan adalah folder: a.jpg");
        error = op(a, folder, false);
        ASSERT_TRUE(error);
        EXPECT_TRUE(error->domain == "POSIX") << error->message.toStdString();
    }
    EXPECT_EQ(readFile(a), "photo");
    EXPECT_EQ(readFile(folder + "/inside.jpg"), "kept");
    EXPECT_TRUE(partials(dst()).isEmpty());
}

TEST_F(FileTransferTest, DanglingLinkAtTheDestinationCountsAsExisting) {
    const QString a = writeFile(src(), "a.jpg", "photo");
    const QString b = dst() + "/a.jpg";
    ASSERT_EQ(::symlink("/nonexistent/target", QFile::encodeName(b).constData()), 0);
    // QFile::exists follows links and would report false for this one. The link's own directory
    // entry has to count, or a copy without overwrite would silently replace it.
    EXPECT_TRUE(VFT::exists(b));
    TransferResult error = VFT::copy(a, b, false);
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->isPosix(EEXIST));
    EXPECT_TRUE(QFileInfo(b).isSymLink());
    // Overwriting replaces the link itself rather than writing through it, so the name ends up as
    // a regular file.
    ASSERT_FALSE(VFT::copy(a, b, true));
    EXPECT_FALSE(QFileInfo(b).isSymLink());
    EXPECT_EQ(readFile(b), "photo");
}

TEST_F(FileTransferTest, SymbolicLinkIsCopiedAsTheLinkItself) {
    const QString target = writeFile(src(), "real.jpg", "target bytes");
    const QString link = src() + "/link.jpg";
    ASSERT_EQ(::symlink("real.jpg", QFile::encodeName(link).constData()), 0);
    OtherVolume other(work.path());
    QStringList folders{dst()};
    if (!other.path().isEmpty())
        folders << other.path();
    for (const QString& folder : folders) {
        const QString b = folder + "/link.jpg";
        ASSERT_FALSE(VFT::copy(link, b, false));
        EXPECT_TRUE(QFileInfo(b).isSymLink());
        // symLinkTarget resolves a relative target against the folder holding the link. Getting
        // folder + "/real.jpg", a file that does not exist there, shows that the text "real.jpg"
        // was carried over unchanged instead of being rewritten to the source folder.
        EXPECT_EQ(QFile::symLinkTarget(b), folder + "/real.jpg");
        EXPECT_TRUE(partials(folder).isEmpty());
    }
    EXPECT_EQ(readFile(target), "target bytes");
}

TEST_F(FileTransferTest, MissingSourceOrFolderFailsWithoutTemporaryFiles) {
    TransferResult error = VFT::copy(src() + "/gone.jpg", dst() + "/gone.jpg", false);
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->isPosix(ENOENT));
    const QString a = writeFile(src(), "a.jpg", "photo");
    for (auto op : {VFT::copy, VFT::move}) {
        // Missing parent folders are not created: the call fails with ENOENT, and the empty
        // listing below confirms that dst() gained nothing, not even the first level "no".
        error = op(a, dst() + "/no/such/folder/a.jpg", false);
        ASSERT_TRUE(error);
        EXPECT_TRUE(error->isPosix(ENOENT));
    }
    EXPECT_EQ(readFile(a), "photo");
    EXPECT_TRUE(partials(dst()).isEmpty());
    EXPECT_EQ(entryNames(dst()), QStringList());
}

TEST_F(FileTransferTest, MoveWithinOneVolumeIsARename) {
    const QString a = writeFile(src(), "a.nef", pattern(4096));
    const quint64 inode = inodeOf(a);
    const QString b = dst() + "/a.nef";
    ASSERT_FALSE(VFT::move(a, b, false));
    EXPECT_FALSE(QFile::exists(a));
    // The same inode under the new name means the file was renamed. A copy made while the source
    // still existed would have its own inode.
    EXPECT_EQ(inodeOf(b), inode);
    EXPECT_EQ(readFile(b), pattern(4096));
}

TEST_F(FileTransferTest, MoveAcrossMountsOfOneDeviceFallsBackToACopy) {
    // A bind mount keeps the device number, yet the kernel refuses a rename
    // across it (EXDEV).
    ScratchMount bound(ScratchMount::Bind{}, dst());
    REQUIRE_MOUNT(bound);
    const QString a = writeFile(src(), "a.nef", pattern(70000));
    // Pins down the premise: equal device numbers do not promise that a rename works, so the move
    // has to react to the failed rename rather than decide from the numbers.
    ASSERT_EQ(deviceOf(src()), deviceOf(bound.path()));
    ASSERT_FALSE(VFT::move(a, bound.path() + "/a.nef", false));
    EXPECT_FALSE(QFile::exists(a));
    // Read through dst() instead of the mount, since both paths show the same folder.
    EXPECT_EQ(readFile(dst() + "/a.nef"), pattern(70000));
    EXPECT_TRUE(partials(dst()).isEmpty());
}

TEST_F(FileTransferTest, MoveAcrossVolumesCopiesThenRemovesTheSource) {
    OtherVolume other(work.path());
    if (other.path().isEmpty())
        GTEST_SKIP() << other.reason().toStdString();
    const QString a = writeFile(src(), "DSC_0001.ARW", pattern(2 * 1024 * 1024));
    const bool labels = TestSupport::supportsUserXattrs(src()) && TestSupport::supportsUserXattrs(other.path());
    if (labels) {
        ASSERT_TRUE(FileLabels::write(a, 2));
    }
    const QString b = other.path() + "/DSC_0001.ARW";
    ASSERT_FALSE(VFT::move(a, b, false));
    EXPECT_FALSE(QFile::exists(a));
    EXPECT_EQ(readFile(b), pattern(2 * 1024 * 1024));
    if (labels) {
        EXPECT_EQ(FileLabels::read(b), 2);
    }
    EXPECT_TRUE(partials(other.path()).isEmpty());
}

// The file is written while the tmpfs is still writable, then the mount turns read-only: reading
// and copying work, but removing the source fails with EROFS. The finished copy stays, and the
// error wraps the cause, with the cause's description closing the message.
TEST_F(FileTransferTest, SourceThatCannotBeRemovedIsReportedAndKept) {
    ScratchMount card(QStringLiteral("tmpfs"), QStringLiteral("size=4m"));
    REQUIRE_MOUNT(card);
    const QString a = writeFile(card.path(), "IMG_1.JPG", pattern(50000));
    ASSERT_TRUE(card.remountReadOnly());
    const QString b = dst() + "/IMG_1.JPG";
    TransferResult error = VFT::move(a, b, false);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain, "Velmorine.Transfer");
    EXPECT_TRUE(error->message.startsWith("File tersalin ke tujuan, tetapi sumber tidak dapat dihapus: "));
    ASSERT_TRUE(error->underlying);
    EXPECT_TRUE(error->underlying->isPosix(EROFS));
    EXPECT_TRUE(error->message.endsWith(error->underlying->localizedDescription()));
    EXPECT_EQ(readFile(a), pattern(50000));
    EXPECT_EQ(readFile(b), pattern(50000));
}

// The file needs 1 MiB and the volume holds 256 KiB, so writing runs out of space partway. The
// exact listing rules out both a truncated big.nef and a leftover temporary file, and the source
// must survive the move as well.
TEST_F(FileTransferTest, FullDiskLeavesNothingUnderTheDestinationName) {
    ScratchMount small(QStringLiteral("tmpfs"), QStringLiteral("size=256k"));
    REQUIRE_MOUNT(small);
    const QString a = writeFile(src(), "big.nef", pattern(1024 * 1024));
    writeFile(small.path(), "other.jpg", "already there");
    for (auto op : {VFT::copy, VFT::move}) {
        TransferResult error = op(a, small.path() + "/big.nef", false);
        ASSERT_TRUE(error);
        EXPECT_TRUE(error->isPosix(ENOSPC)) << error->message.toStdString();
        EXPECT_EQ(entryNames(small.path()), QStringList{"other.jpg"});
        EXPECT_EQ(readFile(a), pattern(1024 * 1024));
    }
}

TEST_F(FileTransferTest, ReadOnlyDestinationFails) {
    const QString a = writeFile(src(), "a.jpg", "photo");
    ScratchMount target(QStringLiteral("tmpfs"), QStringLiteral("size=1m"));
    QString folder;
    // The expected code follows from how the folder was made unwritable: a read-only mount gives
    // EROFS, while a folder with mode 0555 gives EACCES. Root bypasses permission bits, so the
    // second way is open to other users only.
    int expected = EROFS;
    if (target.ok() && target.remountReadOnly()) {
        folder = target.path();
    } else if (::geteuid() != 0) {
        folder = dst();
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
        expected = EACCES;
    } else {
        GTEST_SKIP() << target.reason().toStdString() << "; and root ignores folder permissions";
    }
    for (auto op : {VFT::copy, VFT::move}) {
        TransferResult error = op(a, folder + "/a.jpg", false);
        ASSERT_TRUE(error);
        EXPECT_TRUE(error->isPosix(expected)) << error->message.toStdString();
    }
    EXPECT_EQ(entryNames(folder), QStringList());
    EXPECT_EQ(readFile(a), "photo");
    ::chmod(QFile::encodeName(dst()).constData(), 0755);
}

TEST_F(FileTransferTest, SourceChangedWhileCopyingFailsVerification) {
    // 16 MiB keeps the copy busy long enough for several appends, which come about 200
    // microseconds apart.
    const QString a = writeFile(src(), "growing.mov", pattern(16 * 1024 * 1024));
    const QString b = dst() + "/growing.mov";
    std::atomic<bool> done{false};
    std::atomic<bool> started{false};
    // A camera app still writing the clip: it grows all through the copy.
    std::thread writer([&] {
        QFile f(a);
        if (!f.open(QIODevice::Append))
            return;
        while (!done) {
            f.write("more", 4);
            // Without the flush the four bytes could sit in QFile's buffer, and the file on disk
            // would not appear to change.
            f.flush();
            started = true;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    // Waits for the first append to be flushed, so the writer is already active when the copy
    // begins.
    while (!started)
        std::this_thread::yield();
    TransferResult error = VFT::copy(a, b, false);
    done = true;
    // The join has to come before the first ASSERT. A failed ASSERT returns from the test, and
    // destroying a thread that is still joinable terminates the whole program.
    writer.join();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->localizedDescription(), "File sumber berubah saat disalin: growing.mov. Ulangi transfer.");
    EXPECT_EQ(entryNames(dst()), QStringList());
}

// A label that the target cannot store must not fail the transfer. Data and modification time
// still have to arrive, and the checks before the copy make sure that a label exists at the source
// and cannot be kept at the target.
TEST_F(FileTransferTest, TargetWithoutExtendedAttributesStillGetsTheFile) {
    ScratchMount ramfs(QStringLiteral("ramfs"), QString());
    REQUIRE_MOUNT(ramfs);
    if (!TestSupport::supportsUserXattrs(src()))
        GTEST_SKIP() << "the work folder keeps no extended attributes";
    ASSERT_FALSE(TestSupport::supportsUserXattrs(ramfs.path()));
    const QString a = writeFile(src(), "a.jpg", pattern(300000));
    ASSERT_TRUE(FileLabels::write(a, 4));
    ASSERT_FALSE(VFT::copy(a, ramfs.path() + "/a.jpg", false));
    EXPECT_EQ(readFile(ramfs.path() + "/a.jpg"), pattern(300000));
    EXPECT_EQ(mtimeNs(ramfs.path() + "/a.jpg"), mtimeNs(a));
    EXPECT_TRUE(partials(ramfs.path()).isEmpty());
}

TEST_F(FileTransferTest, StaleTemporaryFilesAreSweptAndNothingElse) {
    const QString stale = writeFile(dst(), VFT::temporaryName(), "left by a crash");
    // QUuid::toString writes lowercase hex digits, so the sweep has to accept a lowercase UUID
    // too.
    const QString lower = writeFile(dst(), ".Velmorine-" + QUuid::createUuid().toString(QUuid::WithoutBraces) + ".partial");
    writeFile(dst(), ".Velmorine-not-a-uuid.partial");
    writeFile(dst(), "IMG_0001.partial");
    writeFile(dst(), "IMG_0001.JPG");
    // This folder and the link below carry well-formed temporary names, so what spares them is
    // their type and not their name.
    TestSupport::makeFolder(dst(), VFT::temporaryName());
    ASSERT_EQ(::symlink("IMG_0001.JPG", QFile::encodeName(dst() + "/" + VFT::temporaryName()).constData()), 0);
    const QStringList all = entryNames(dst());

    EXPECT_EQ(VFT::removeStaleTemporaryFiles(dst()), 0);
    // The second argument stands in for the current time, which ages the files without waiting. At
    // 23 hours nothing goes and at 25 hours both regular files go, so the age limit lies between
    // the two.
    EXPECT_EQ(VFT::removeStaleTemporaryFiles(dst(), QDateTime::currentDateTimeUtc().addSecs(23 * 3600)), 0);
    EXPECT_EQ(entryNames(dst()), all);

    EXPECT_EQ(VFT::removeStaleTemporaryFiles(dst(), QDateTime::currentDateTimeUtc().addSecs(25 * 3600)), 2);
    // Removing just the two swept names from the earlier listing checks that everything else is
    // still there, not merely that the count was 2.
    QStringList expected = all;
    expected.removeAll(Text::fileName(stale));
    expected.removeAll(Text::fileName(lower));
    EXPECT_EQ(entryNames(dst()), expected);
}

TEST(FileTransferNames, TemporaryNamesAreHiddenUniqueAndRecognised) {
    const QString a = VFT::temporaryName();
    EXPECT_TRUE(a.startsWith(".Velmorine-"));
    EXPECT_TRUE(a.endsWith(".partial"));
    // 11 characters for ".Velmorine-", 36 for a UUID with its four hyphens and 8 for ".partial",
    // 55 in all.
    EXPECT_EQ(a.size(), 11 + 36 + 8);
    EXPECT_NE(a, VFT::temporaryName());
    EXPECT_TRUE(VFT::isTemporaryName(a));
    // The whole name must match: one extra character at either end is enough to keep a file out of
    // the sweep's reach.
    EXPECT_FALSE(VFT::isTemporaryName(a + "x"));
    EXPECT_FALSE(VFT::isTemporaryName("x" + a));
}
