// Sending groups to the Trash: the home trash of a private data folder, and
// the trash of another file system at its top.
#include "fileops/GroupTrash.h"
#include "platform/files/Trash.h"
#include "support/ScratchMount.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

using TestSupport::entryNames;
using TestSupport::writeFile;

namespace {

// HOME and XDG_DATA_HOME inside a temporary folder on the files' own file
// system, so the home trash is ours alone.
class PrivateHome {
public:
    // The old values are read before the new ones are set, since the destructor can restore just
    // what was saved here. The environment belongs to the whole process, so a value left behind
    // would reach the tests that run later.
    explicit PrivateHome(const QString& root) {
        home_ = TestSupport::makeFolder(root, "home");
        data_ = TestSupport::makeFolder(root, "home/.local/share");
        oldHome_ = qgetenv("HOME");
        oldData_ = qgetenv("XDG_DATA_HOME");
        qputenv("HOME", QFile::encodeName(home_));
        qputenv("XDG_DATA_HOME", QFile::encodeName(data_));
    }
    ~PrivateHome() {
        qputenv("HOME", oldHome_);
        // qgetenv gives an empty array for an unset variable as well as for an empty one. Both are
        // restored as unset, so code that asks whether the variable exists does not find an empty
        // data folder.
        if (oldData_.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", oldData_);
    }
    // A trash folder has two parts: the trashed files themselves and one info entry for each of
    // them.
    QString trashFiles() const { return data_ + "/Trash/files"; }
    QString trashInfo() const { return data_ + "/Trash/info"; }

private:
    QString home_, data_;
    QByteArray oldHome_, oldData_;
};

// The key and name are the same for all groups because these tests use nothing but the file lists.
PhotoGroupPtr group(const QStringList& files) {
    return makePhotoGroup("k", "k", files, 0, 0, CullingFlag::none);
}

} // namespace

TEST(GroupTrash, EveryFileOfEveryGroupGoesToTheHomeTrash) {
    QTemporaryDir root(QDir::currentPath() + "/trash-XXXXXX");
    // Declared after root, so it is destroyed first: the environment is back to its old state
    // before the folder it points to is deleted.
    PrivateHome home(root.path());
    const QString shoot = TestSupport::makeFolder(root.path(), "shoot");
    const PhotoGroupList groups{group({writeFile(shoot, "A.CR3"), writeFile(shoot, "A.JPG")}),
                                group({writeFile(shoot, "B.JPG")})};
    // C.JPG lies beside the others but belongs to no group, so it has to stay.
    writeFile(shoot, "C.JPG");
    // The groups are flattened into one list: two files from the first and one from the second
    // make 3.
    const QStringList files = GroupTrash::files(groups);
    EXPECT_EQ(files.size(), 3);
    EXPECT_EQ(GroupTrash::confirmationMessage(2), "Hapus 2 file?");
    EXPECT_EQ(GroupTrash::moveToTrash(files), 3);
    EXPECT_EQ(entryNames(shoot), QStringList{"C.JPG"});
    EXPECT_EQ(entryNames(home.trashFiles()), (QStringList{"A.CR3", "A.JPG", "B.JPG"}));
    EXPECT_EQ(entryNames(home.trashInfo()).size(), 3);
}

TEST(GroupTrash, AFileThatIsGoneOrRefusedStaysAndTheRestGo) {
    QTemporaryDir root(QDir::currentPath() + "/trash-XXXXXX");
    PrivateHome home(root.path());
    const QString shoot = TestSupport::makeFolder(root.path(), "shoot");
    const QString a = writeFile(shoot, "A.JPG");
    // The missing file comes first, so a result of 1 shows that the failure did not end the loop.
    EXPECT_EQ(GroupTrash::moveToTrash({shoot + "/gone.JPG", a}), 1);
    EXPECT_FALSE(QFile::exists(a));

    ScratchMount card("tmpfs", "size=1m");
    // Mounting may not be possible where the tests run. The skip comes late so that the missing
    // file case above is checked in any event.
    if (!card.ok())
        GTEST_SKIP() << card.reason().toStdString();
    const QString kept = writeFile(card.path(), "DCIM/K.JPG", "card photo");
    // The photo must be written before this step, as the mount takes no more writes afterwards.
    ASSERT_TRUE(card.remountReadOnly());
    QString error;
    // Nothing can be renamed or created on the read-only mount, so the move has to report failure.
    // Copying the photo into the home trash is not an accepted way out.
    EXPECT_FALSE(Trash::move(kept, &error));
    EXPECT_TRUE(QFile::exists(kept)) << "never copied away or deleted";
}

TEST(GroupTrash, AnotherFileSystemUsesTheTrashAtItsTop) {
    QTemporaryDir root(QDir::currentPath() + "/trash-XXXXXX");
    PrivateHome home(root.path());
    ScratchMount card("tmpfs", "size=1m");
    if (!card.ok())
        GTEST_SKIP() << card.reason().toStdString();
    const QString photo = writeFile(card.path(), "DCIM/100/IMG_1.JPG", "card photo");
    EXPECT_EQ(GroupTrash::moveToTrash({photo}), 1);
    // The folder name ends in the numeric user id: user 1000 gets ".Trash-1000" at the top of the
    // mount.
    const QString topTrash = card.path() + QString("/.Trash-%1").arg(::getuid());
    EXPECT_EQ(entryNames(topTrash + "/files"), QStringList{"IMG_1.JPG"});
    // Holds both when the home trash was never made and when it exists but is empty.
    EXPECT_FALSE(QDir(home.trashFiles()).exists() && !entryNames(home.trashFiles()).isEmpty());
}

TEST(GroupTrash, AMissingDataFolderIsMadeAndAnImpossibleOneKeepsTheFile) {
    QTemporaryDir root(QDir::currentPath() + "/trash-XXXXXX");
    const QByteArray oldHome = qgetenv("HOME"), oldData = qgetenv("XDG_DATA_HOME");
    const QString home = TestSupport::makeFolder(root.path(), "fresh");
    // PrivateHome is not used here because it creates the data folder itself, and this test needs
    // one that is missing. The variables are therefore put back by hand at the end.
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home + "/.local/share"));  // not there yet
    const QString shoot = TestSupport::makeFolder(root.path(), "shoot");
    EXPECT_TRUE(Trash::move(writeFile(shoot, "A.JPG")));
    EXPECT_EQ(entryNames(home + "/.local/share/Trash/files"), QStringList{"A.JPG"});

    // A data folder that cannot exist (a file holds its parent's name): the
    // file stays, and nothing appears below the working folder.
    writeFile(root.path(), "blocked", "a file");
    // "blocked" is a plain file, so no folder can be made below it, whatever the permissions are.
    qputenv("XDG_DATA_HOME", QFile::encodeName(root.path() + "/blocked/share"));
    const QString work = TestSupport::makeFolder(root.path(), "work");
    const QString before = QDir::currentPath();
    // The working folder is an empty one for the time of the move, so a trash path that turned out
    // relative would leave "files" or "info" here, where the checks below look for them.
    QDir::setCurrent(work);
    const QString b = writeFile(shoot, "B.JPG", "keep me");
    QString error;
    EXPECT_FALSE(Trash::move(b, &error));
    // Put back right after the call, since the working folder is shared by the whole process.
    QDir::setCurrent(before);
    EXPECT_EQ(TestSupport::readFile(b), "keep me");
    EXPECT_TRUE(entryNames(work + "/files").isEmpty());
    EXPECT_TRUE(entryNames(work + "/info").isEmpty());
    qputenv("HOME", oldHome);
    // As in PrivateHome, an empty old value means that the variable is removed and not set to
    // nothing.
    if (oldData.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", oldData);
}
