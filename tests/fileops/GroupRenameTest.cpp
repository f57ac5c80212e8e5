// Renaming one photo group on a real folder: the pair keeps one name, its
// sidecar and its decisions follow, and nothing changes when any part of the
// rename cannot happen.
#include "fileops/GroupRename.h"
#include "library/FileLabelMirror.h"
#include "library/PhotoMetadataStore.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using TestSupport::entryNames;
using TestSupport::readFile;
using TestSupport::writeFile;
using Status = GroupRename::Outcome::Status;

namespace {

// Each test works on a fresh temporary folder of real files, so what a rename did is read back
// from the directory itself and not from the group object.
class GroupRenameTest : public ::testing::Test {
protected:
    // A fatal check in SetUp keeps the test body from running, so no test goes on to write files
    // when the temporary folder could not be made.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path();
    }
    // Writes both files and groups them RAW first, so urls()[0] is the CR3 and urls()[1] the JPG.
    // The key is the stem in lower case: "IMG_1" gets the key "img_1", and the metadata store is
    // addressed by that same form. The bytes hold the old stem, so a file's origin can still be
    // told after its name has changed.
    PhotoGroupPtr pair(const QString& stem) {
        return makePhotoGroup(stem.toLower(), stem, {writeFile(folder, stem + ".CR3", "raw " + stem.toUtf8()),
                                                     writeFile(folder, stem + ".JPG", "jpg " + stem.toUtf8())},
                              0, 0, CullingFlag::none);
    }
    // The store's own file is left out, so a test that passes a store can compare the folder with
    // the same kind of list as one that passes nullptr.
    QStringList names() {
        QStringList all = entryNames(folder);
        all.removeAll(PhotoMetadataStore::fileName);
        return all;
    }
    // The flush has to come before the read: the check is about what reached the disk, not about
    // what the store holds in memory.
    QJsonObject savedRecords(const std::shared_ptr<PhotoMetadataStore>& store) {
        store->flush(3000);
        return QJsonDocument::fromJson(readFile(folder + "/" + PhotoMetadataStore::fileName)).object();
    }

    QTemporaryDir dir;
    QString folder;
};

} // namespace

TEST_F(GroupRenameTest, PairTakesTheNewNameTogetherKeepingExtensionsAndInnerSpaces) {
    const PhotoGroupPtr g = pair("IMG_1");
    writeFile(folder, "IMG_1.wav", "sound");
    // White space is cut at both ends while the inner space stays: "  Wedding 01 \n" becomes
    // "Wedding 01".
    const auto outcome = GroupRename::rename(*g, "  Wedding 01 \n", nullptr);
    EXPECT_EQ(outcome.status, Status::done);
    // The count covers the CR3 and the JPG. The WAV is not part of the group and keeps its old
    // name, as the listing below shows.
    EXPECT_EQ(outcome.renamedFiles, 2);
    EXPECT_EQ(names(), (QStringList{"IMG_1.wav", "Wedding 01.CR3", "Wedding 01.JPG"}));
    EXPECT_EQ(readFile(folder + "/Wedding 01.JPG"), "jpg IMG_1");
}

TEST_F(GroupRenameTest, TakenNamesRenameNothing) {
    struct Case {
        const char* name;
        QStringList existing;  // files of the folder besides the pair A
        const char* newName;
    };
    // Each row puts a different kind of rival in the folder: the exact target of one twin, an
    // unrelated extension with the same stem, a stem that differs in letter case, and a second
    // sidecar.
    const Case cases[] = {
        {"a twin's target exists", {"B.JPG"}, "B"},
        // b.png would join the renamed pair as one item on the next scan.
        {"another file has the new key", {"b.png"}, "B"},
        {"a key in another letter case", {"WEDDING.tif"}, "wedding"},
        {"the sidecar's target exists", {"A.xmp", "B.xmp"}, "B"},
    };
    for (const Case& c : cases) {
        // All rows share one fixture folder, so it is emptied and made again. Otherwise the rival
        // of one row, such as B.JPG, would also refuse the next.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        const PhotoGroupPtr g = pair("A");
        for (const QString& name : c.existing)
            writeFile(folder, name, "other");
        // Taken after the rivals are written. Equality with the later listing shows that not even
        // the first file of the pair was renamed before the clash was noticed.
        const QStringList before = names();
        const auto outcome = GroupRename::rename(*g, c.newName, nullptr);
        EXPECT_EQ(outcome.status, Status::refused) << c.name;
        EXPECT_EQ(outcome.alertTitle, "Ganti nama");
        // The message repeats the name as it was typed: in the letter case row it says "wedding",
        // not the "WEDDING" that is on disk.
        EXPECT_EQ(outcome.alertMessage, QString("Nama “%1” sudah dipakai di folder ini. Tidak ada file yang diganti "
                                                "namanya.").arg(c.newName))
            << c.name;
        EXPECT_EQ(names(), before) << c.name;
    }
}

TEST_F(GroupRenameTest, SameNameChangesNothingAndStillRefreshes) {
    const PhotoGroupPtr g = pair("A");
    writeFile(folder, "A.wav", "sound");  // the group's own companion is no rival
    writeFile(folder, "A.xmp", "<x/>");
    const auto outcome = GroupRename::rename(*g, "A", nullptr);
    // The same name counts as done with no files renamed, while a blank name gives unchanged.
    EXPECT_EQ(outcome.status, Status::done);
    EXPECT_EQ(outcome.renamedFiles, 0);
    EXPECT_EQ(names(), (QStringList{"A.CR3", "A.JPG", "A.wav", "A.xmp"}));
}

TEST_F(GroupRenameTest, EmptyAndBadNames) {
    const PhotoGroupPtr g = pair("A");
    // Input of nothing but white space is trimmed down to an empty name, which is no error and
    // leaves the group as it is.
    EXPECT_EQ(GroupRename::rename(*g, " \n\t", nullptr).status, Status::unchanged);
    // With the folder "sub" present, a rename to "sub/B" would be possible for the file system, so
    // the refusal has to come from the check of the name.
    TestSupport::makeFolder(folder, "sub");
    // The null character is joined on as a QChar because a plain C string literal would end there
    // and the name would arrive as just "B". It gets the same message as a slash.
    for (const QString& bad : {QString("sub/B"), QString("../B"), QString("B") + QChar(u'\0') + QString("x")}) {
        const auto outcome = GroupRename::rename(*g, bad, nullptr);
        EXPECT_EQ(outcome.status, Status::refused);
        EXPECT_EQ(outcome.alertMessage, "Nama baru tidak boleh memuat “/”.");
    }
    EXPECT_EQ(names(), (QStringList{"A.CR3", "A.JPG", "sub"}));
    EXPECT_TRUE(entryNames(folder + "/sub").isEmpty());
}

TEST_F(GroupRenameTest, RecordAndSidecarFollowTheGroup) {
    const PhotoGroupPtr g = pair("A");
    writeFile(folder, "A.xmp", "<x:xmpmeta/>");
    auto store = PhotoMetadataStore::forFolder(folder);
    // The store is keyed by the lower-case key, so "a" here is the record of the group whose files
    // are A.CR3 and A.JPG.
    store->setFlag(CullingFlag::pick, "a");
    store->setLabel(4, "a", g->urls());
    // A stale record of a file that once had the new name must not attach.
    store->setFlag(CullingFlag::reject, "b");

    const auto outcome = GroupRename::rename(*g, "B", store);
    EXPECT_EQ(outcome.status, Status::done);
    // Three files: the CR3, the JPG and the sidecar. Unlike a WAV, the sidecar is renamed with the
    // group and counted.
    EXPECT_EQ(outcome.renamedFiles, 3);
    EXPECT_EQ(names(), (QStringList{"B.CR3", "B.JPG", "B.xmp"}));
    EXPECT_EQ(readFile(folder + "/B.xmp"), "<x:xmpmeta/>");
    EXPECT_FALSE(store->storedRecord("a"));
    ASSERT_TRUE(store->storedRecord("b"));
    // The record under "b" equals the old "a" record in full. The stale reject flag is replaced,
    // not merged with the label 4 and the pick.
    EXPECT_EQ(*store->storedRecord("b"), (PhotoCullingMetadata{4, 0, CullingFlag::pick}));
    // Checks the saved file as well, since a record moved only in memory would be back under its
    // old key at the next load.
    const QJsonObject saved = savedRecords(store);
    EXPECT_FALSE(saved.contains("a"));
    EXPECT_EQ(saved.value("b").toObject().value("flag").toString(), "pick");
}

TEST_F(GroupRenameTest, AGroupWithoutARecordClearsAStaleOneUnderTheNewName) {
    const PhotoGroupPtr g = pair("A");
    auto store = PhotoMetadataStore::forFolder(folder);
    store->setFlag(CullingFlag::reject, "b");  // left by a file once called B
    EXPECT_EQ(GroupRename::rename(*g, "B", store).status, Status::done);
    // With no record under "a" to carry over, the one under "b" still has to go, or the renamed
    // photos would show up as rejected.
    EXPECT_FALSE(store->storedRecord("b"));
    EXPECT_FALSE(savedRecords(store).contains("b"));
}

TEST_F(GroupRenameTest, UpperCaseSidecarKeepsItsExtensionCase) {
    const PhotoGroupPtr g = pair("A");
    writeFile(folder, "A.XMP", "<x/>");
    EXPECT_EQ(GroupRename::rename(*g, "C", nullptr).status, Status::done);
    // The stem changes and the extension is carried over as it stands, so A.XMP becomes C.XMP and
    // not C.xmp.
    EXPECT_EQ(names(), (QStringList{"C.CR3", "C.JPG", "C.XMP"}));
}

TEST_F(GroupRenameTest, FailureMidwayPutsTheEarlierNamesBack) {
    // The twin vanished after the scan: its rename fails, so the RAW file
    // goes back to the old name rather than leave the pair split.
    const PhotoGroupPtr g = pair("A");
    // The path is kept in a variable so that the old location can be read again after the attempt.
    const QString raw = g->urls()[0];
    ASSERT_TRUE(QFile::remove(g->urls()[1]));
    auto store = PhotoMetadataStore::forFolder(folder);
    store->setFlag(CullingFlag::pick, "a");
    const auto outcome = GroupRename::rename(*g, "B", store);
    // A rename that was rolled back still ends as done. The zero in renamedFiles is what tells it
    // from a success.
    EXPECT_EQ(outcome.status, Status::done);
    EXPECT_EQ(outcome.renamedFiles, 0);
    EXPECT_EQ(names(), QStringList{"A.CR3"});
    EXPECT_EQ(readFile(raw), "raw A");
    // The decisions stay with the files: once the RAW file has its old name back, the record must
    // still be under "a" and none may appear under "b".
    ASSERT_TRUE(store->storedRecord("a"));
    EXPECT_FALSE(store->storedRecord("b"));
}

TEST_F(GroupRenameTest, VideoKeepsItsOwnKeyBesideAPhotoOfTheSameStem) {
    // A video never joins a photo, so b.JPG does not stand in the way of b.mov.
    const PhotoGroupPtr clip =
        makePhotoGroup("a.mov", "a", {writeFile(folder, "a.mov", "clip")}, 0, 0, CullingFlag::none);
    writeFile(folder, "b.JPG", "photo");
    EXPECT_EQ(GroupRename::rename(*clip, "b", nullptr).status, Status::done);
    EXPECT_EQ(names(), (QStringList{"b.JPG", "b.mov"}));
}
