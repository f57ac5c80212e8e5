/*
 * Runs the metadata store against real temporary folders and checks both what it answers from
 * memory and what reaches the disk. Changes show in memory at once, and a delayed save later
 * writes the whole state, so tests wait for the file, call flush, or replace the save timer. The
 * fixture installs a recording mirror for label changes, and an inotify watch counts finished
 * writes. Stores are shared per folder, so a test that needs a fresh load uses another folder or
 * lets go of the old store first.
 */
#include "library/ExternalLabelMirror.h"
#include "library/PhotoMetadataStore.h"
#include "platform/files/FileLabels.h"
#include "platform/core/Paths.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <mutex>
#include <poll.h>
#include <sys/inotify.h>
#include <thread>
#include <unistd.h>

using TestSupport::readFile;
using TestSupport::waitUntil;
using TestSupport::writeFile;

namespace {

constexpr const char* kFile = ".zedorozeviv_metadata.json";

// Text that does not parse gives an empty object, so a caller that polls a field sees its default
// value and can try again.
QJsonObject readJson(const QString& folder) {
    return QJsonDocument::fromJson(readFile(folder + "/" + kFile)).object();
}

QJsonObject record(const QJsonObject& root, const QString& key) { return root.value(key).toObject(); }

// Counts completed writes of the metadata file: an atomic write ends in a
// rename (or, for a new file, a link) onto the name.
class WriteCounter {
public:
    // inotify reports only what happens after the watch is added, so the counter must exist before
    // the save it is to count. The non-blocking descriptor lets count return when no event is
    // waiting.
    explicit WriteCounter(const QString& folder) {
        fd_ = inotify_init1(IN_NONBLOCK);
        inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_MOVED_TO | IN_CREATE);
    }
    ~WriteCounter() { close(fd_); }
    // Reads until the queue is empty and adds to a running total, so the result is the number of
    // writes since construction, not since the last call.
    int count() {
        // The buffer is read as inotify_event structures, so it needs their alignment.
        alignas(inotify_event) char buf[4096];
        for (;;) {
            const ssize_t n = read(fd_, buf, sizeof buf);
            if (n <= 0)
                break;
            for (char* p = buf; p < buf + n;) {
                auto* ev = reinterpret_cast<inotify_event*>(p);
                // The kernel pads the name with zero bytes; building the QByteArray from the
                // pointer stops at the first one. Comparing the name leaves out events for other
                // files in the folder.
                if (ev->len && QByteArray(ev->name) == kFile && (ev->mask & (IN_MOVED_TO | IN_CREATE)))
                    ++count_;
                // Events differ in size: a fixed header followed by ev->len bytes of name.
                p += sizeof(inotify_event) + ev->len;
            }
        }
        return count_;
    }

private:
    int fd_ = -1;
    int count_ = 0;
};

// Keeps each label change in memory, in order of arrival, instead of passing it on to the file
// manager.
class RecordingMirror : public ExternalLabelMirror {
public:
    void writeFinderLabelAsync(int label, const QStringList& urls) override {
        std::lock_guard lock(m);
        calls.push_back({label, urls});
    }
    bool drain(int) override { return true; }
    // Guards calls; a test that reads the list takes this lock as well.
    std::mutex m;
    std::vector<std::pair<int, QStringList>> calls;
};

// The mirror is set for the whole process, so TearDown removes it again and no later test reports
// to an earlier fixture's object.
class MetadataStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        mirror = std::make_shared<RecordingMirror>();
        PhotoMetadataStore::setExternalLabelMirror(mirror);
    }
    void TearDown() override { PhotoMetadataStore::setExternalLabelMirror(nullptr); }
    QString path(const QString& name) const { return dir.path() + "/" + name; }
    bool fileExists() const { return QFile::exists(path(kFile)); }

    QTemporaryDir dir;
    std::shared_ptr<RecordingMirror> mirror;
};

} // namespace

TEST_F(MetadataStoreTest, EmptyFolderWritesNothingUntilTheFirstChange) {
    writeFile(dir.path(), "IMG_1.JPG");
    auto store = PhotoMetadataStore::forFolder(dir.path());
    EXPECT_EQ(store->metadata("img_1", {"IMG_1.JPG"}), (PhotoCullingMetadata{0, 0, CullingFlag::none}));
    // Spins for longer than the save delay of 0.15 s, so a save started by the lookup would have
    // shown up by now.
    TestSupport::spin(250);
    EXPECT_FALSE(fileExists());
    EXPECT_EQ(TestSupport::entryNames(dir.path()), QStringList{"IMG_1.JPG"});

    QElapsedTimer t;
    t.start();
    store->setFlag(CullingFlag::pick, "img_1");
    EXPECT_EQ(store->storedRecord("img_1")->flag, CullingFlag::pick);  // in memory at once
    EXPECT_FALSE(fileExists());
    ASSERT_TRUE(waitUntil([&] { return fileExists(); }, 2000));
    // The bound sits a little under the 150 ms delay to allow for timer rounding.
    EXPECT_GE(t.elapsed(), 140);
    EXPECT_EQ(record(readJson(dir.path()), "img_1"),
              (QJsonObject{{"labelNumber", 0}, {"rating", 0}, {"flag", "pick"}}));
}

TEST_F(MetadataStoreTest, LookupFallsBackOnTheFileLabel) {
    if (!TestSupport::supportsUserXattrs(dir.path()))
        GTEST_SKIP() << "no user extended attributes here";
    const QString jpg = writeFile(dir.path(), "IMG_1.JPG");
    ASSERT_TRUE(FileLabels::write(jpg, 6));  // red in the file manager's numbering
    auto store = PhotoMetadataStore::forFolder(dir.path());
    EXPECT_EQ(store->metadata("img_1", {"IMG_1.JPG", "IMG_1.NEF"}).labelNumber, 1);
    // With no file names to ask, there is no label to fall back on and the answer is 0, although
    // the file is still there.
    EXPECT_EQ(store->metadata("img_1", {}).labelNumber, 0);
    // A flag on such a photo keeps the label it shows.
    store->setFlag(CullingFlag::reject, "img_1", {jpg});
    EXPECT_EQ(*store->storedRecord("img_1"), (PhotoCullingMetadata{1, 0, CullingFlag::reject}));
}

// With no metadata file present, the old labels become full records with rating 0 and no flag.
// Keys are kept as written, and 12 is clamped to 7. The save happens without any change by the
// caller.
TEST_F(MetadataStoreTest, LegacyFileIsMigratedOnceAndLeftInPlace) {
    const QByteArray legacy = R"({"img_1":3,"IMG_2.JPG":12})";
    writeFile(dir.path(), ".zedorozeviv_labels.json", legacy);
    auto store = PhotoMetadataStore::forFolder(dir.path());
    EXPECT_EQ(*store->storedRecord("img_1"), (PhotoCullingMetadata{3, 0, CullingFlag::none}));
    EXPECT_EQ(*store->storedRecord("IMG_2.JPG"), (PhotoCullingMetadata{7, 0, CullingFlag::none}));
    ASSERT_TRUE(waitUntil([&] { return fileExists(); }, 2000));
    const QJsonObject root = readJson(dir.path());
    EXPECT_EQ(record(root, "img_1").value("labelNumber").toInt(), 3);
    EXPECT_EQ(record(root, "IMG_2.JPG").value("labelNumber").toInt(), 7);
    EXPECT_EQ(readFile(path(".zedorozeviv_labels.json")), legacy);
}

// An existing metadata file blocks the migration, so old labels serve only as a fallback for
// lookups. They can match by key or by file name, and an answer found this way creates no stored
// record.
TEST_F(MetadataStoreTest, LegacyLabelAnswersLookupsWithoutMigratingOverAnExistingFile) {
    const QByteArray stored = R"({"img_1":{"labelNumber":2,"rating":0,"flag":"none"}})";
    writeFile(dir.path(), kFile, stored);
    writeFile(dir.path(), ".zedorozeviv_labels.json", R"({"img_9":-4,"IMG_8.NEF":5})");
    auto store = PhotoMetadataStore::forFolder(dir.path());
    EXPECT_EQ(store->metadata("img_9", {"IMG_9.JPG"}).labelNumber, 0);  // clamped
    EXPECT_EQ(store->metadata("img_8", {"IMG_8.JPG", "IMG_8.NEF"}).labelNumber, 5);
    EXPECT_EQ(store->metadata("img_8", {"img_8.nef"}).labelNumber, 0);  // names match exactly
    EXPECT_FALSE(store->storedRecord("img_9"));
    TestSupport::spin(250);
    EXPECT_EQ(readFile(path(kFile)), stored);
}

// One bad record makes the whole file count as absent: an unknown flag, a missing rating, a label
// that is text or a fraction. The old label 4 then shows that migration ran; a store that accepted
// the first sample's label would answer 2.
TEST_F(MetadataStoreTest, MalformedFilesCountAsAbsent) {
    struct Case {
        const char* metadata;
    } cases[] = {
        {R"({"img_1":{"labelNumber":2,"rating":0,"flag":"maybe"}})"},
        {R"({"img_1":{"labelNumber":2,"flag":"pick"}})"},
        {R"({"img_1":{"labelNumber":"2","rating":0,"flag":"pick"}})"},
        {R"({"img_1":{"labelNumber":2.5,"rating":0,"flag":"pick"}})"},
        {R"([1,2])"},
        {"not json"},
    };
    for (const auto& c : cases) {
        // Each sample gets its own folder, so no store from an earlier round can be handed out
        // again.
        QTemporaryDir folder;
        writeFile(folder.path(), kFile, c.metadata);
        writeFile(folder.path(), ".zedorozeviv_labels.json", R"({"img_1":4})");
        auto store = PhotoMetadataStore::forFolder(folder.path());
        EXPECT_EQ(store->storedRecord("img_1")->labelNumber, 4) << c.metadata;  // migrated legacy
    }
    // Extra members are ignored, values taken unclamped.
    QTemporaryDir folder;
    writeFile(folder.path(), kFile, R"({"img_1":{"labelNumber":9,"rating":3,"flag":"pick","x":[1]}})");
    auto store = PhotoMetadataStore::forFolder(folder.path());
    EXPECT_EQ(store->metadata("img_1", {}), (PhotoCullingMetadata{9, 3, CullingFlag::pick}));
}

TEST_F(MetadataStoreTest, UnreadableFileIsKeptAsideBeforeTheFirstSave) {
    // Only the flag PICK is invalid, and img_2 is well formed, yet the file as a whole is
    // unreadable. Saving over it without a copy would lose img_2.
    const QByteArray broken = R"({"img_1":{"labelNumber":2,"rating":0,"flag":"PICK"},"img_2":{"labelNumber":5,"rating":0,"flag":"pick"}})";
    writeFile(dir.path(), kFile, broken);
    auto store = PhotoMetadataStore::forFolder(dir.path());
    QSignalSpy kept(store.get(), &PhotoMetadataStore::unreadableFileKept);
    TestSupport::spin(250);
    EXPECT_EQ(readFile(path(kFile)), broken);  // untouched until a change
    const QString firstCopy = path(QString(kFile) + ".unreadable");
    // Takes the first copy name, so the store has to move on to the one ending in -2.
    writeFile(dir.path(), QString(kFile) + ".unreadable", "older copy");
    store->setLabel(3, "img_3", {path("IMG_3.JPG")});
    ASSERT_TRUE(waitUntil([&] { return readFile(path(kFile)) != broken; }, 2000));
    EXPECT_EQ(readFile(firstCopy), "older copy") << "a kept copy is never replaced";
    EXPECT_EQ(readFile(firstCopy + "-2"), broken);
    // The signal may arrive after the new file is in place, so it gets a wait of its own.
    ASSERT_TRUE(waitUntil([&] { return kept.count() == 1; }, 2000));
    EXPECT_EQ(kept.at(0).at(0).toString(), standardizedPath(dir.path()));
    EXPECT_EQ(kept.at(0).at(1).toString(), firstCopy + "-2");
    EXPECT_EQ(record(readJson(dir.path()), "img_3").value("labelNumber").toInt(), 3);
    // Later saves leave the kept copy alone and say nothing more.
    store->setLabel(4, "img_3", {path("IMG_3.JPG")});
    ASSERT_TRUE(waitUntil([&] { return record(readJson(dir.path()), "img_3").value("labelNumber").toInt() == 4; }));
    EXPECT_EQ(readFile(firstCopy + "-2"), broken);
    // Gives a wrongly repeated signal time to arrive before the count is checked.
    TestSupport::spin(20);
    EXPECT_EQ(kept.count(), 1);
}

TEST_F(MetadataStoreTest, EachUnreadableFileInTurnKeepsACopyOfItsOwn) {
    const QByteArray firstBroken = R"({"img_1":{"labelNumber":2,"rating":0,"flag":"pick"},"img_2":)";
    const QByteArray secondBroken = "not json at all {";
    const QString copy = path(QString(kFile) + ".unreadable");
    // The store goes out of scope at the end of each pass, so the second pass loads the folder
    // again and meets the second broken text.
    for (const QByteArray& broken : {firstBroken, secondBroken}) {
        writeFile(dir.path(), kFile, broken);
        auto store = PhotoMetadataStore::forFolder(dir.path());
        store->setFlag(CullingFlag::reject, "img_9");
        ASSERT_TRUE(store->flush(2000));
        ASSERT_TRUE(waitUntil([&] { return readFile(path(kFile)) != broken; }, 2000));
    }
    EXPECT_EQ(readFile(copy), firstBroken);
    EXPECT_EQ(readFile(copy + "-2"), secondBroken);
    EXPECT_EQ(record(readJson(dir.path()), "img_9").value("flag").toString(), "reject");
}

TEST_F(MetadataStoreTest, LabelChangesClampAndReachTheMirror) {
    writeFile(dir.path(), kFile, R"({"img_1":{"labelNumber":9,"rating":0,"flag":"none"}})");
    auto store = PhotoMetadataStore::forFolder(dir.path());
    // A label read from the file is not clamped, and setting a flag leaves it at 9. Only setting a
    // label brings it into the range 0 to 7.
    EXPECT_EQ(store->metadata("img_1", {}).labelNumber, 9);
    store->setFlag(CullingFlag::pick, "img_1");
    EXPECT_EQ(store->storedRecord("img_1")->labelNumber, 9);
    store->setLabel(9, "img_1", {"/x/IMG_1.NEF", "/x/IMG_1.JPG"});
    EXPECT_EQ(*store->storedRecord("img_1"), (PhotoCullingMetadata{7, 0, CullingFlag::pick}));
    store->setLabel(-2, "img_1", {"/x/IMG_1.NEF"});
    EXPECT_EQ(store->storedRecord("img_1")->labelNumber, 0);
    // An empty batch changes nothing and must not reach the mirror.
    store->setLabels(5, {});
    store->setLabels(12, {{"a", {"/x/A.JPG"}}, {"b", {"/x/B.JPG", "/x/B.NEF"}}});
    EXPECT_EQ(store->storedRecord("a")->labelNumber, 7);
    EXPECT_EQ(store->storedRecord("b")->labelNumber, 7);
    std::lock_guard lock(mirror->m);
    // Two single label changes and one batch make three calls; the flag change and the empty batch
    // add none. The batch sends the files of both groups in one call, in the order given.
    ASSERT_EQ(mirror->calls.size(), 3u);
    EXPECT_EQ(mirror->calls[0], (std::pair<int, QStringList>{7, {"/x/IMG_1.NEF", "/x/IMG_1.JPG"}}));
    EXPECT_EQ(mirror->calls[1].first, 0);
    EXPECT_EQ(mirror->calls[2], (std::pair<int, QStringList>{7, {"/x/A.JPG", "/x/B.JPG", "/x/B.NEF"}}));
}

TEST_F(MetadataStoreTest, BurstOfChangesGivesOneWriteWithTheLastState) {
    // The test decides when the save delay is over, so a busy machine cannot
    // spread the burst over two delays.
    std::vector<std::function<void()>> started;
    // Each save hands its continuation to this hook, which stores it instead of starting a timer.
    PhotoMetadataStore::setSaveTimer([&](std::function<void()> start) { started.push_back(std::move(start)); });
    // Locals are destroyed in reverse order, so the normal timer is back before the captured list
    // goes away, even when an assertion ends the test early.
    struct Restore {
        ~Restore() { PhotoMetadataStore::setSaveTimer({}); }
    } restore;
    WriteCounter writes(dir.path());
    auto store = PhotoMetadataStore::forFolder(dir.path());
    for (int i = 0; i < 100; ++i)
        store->setLabel(i % 8, QString("img_%1").arg(i % 10), {path(QString("IMG_%1.JPG").arg(i % 10))});
    ASSERT_EQ(started.size(), 1u) << "one save for the whole burst";
    // While the delay is still pending, flush returns true and the folder stays unwritten.
    ASSERT_TRUE(store->flush(2000));
    EXPECT_EQ(writes.count(), 0) << "nothing is written before the delay is over";
    // Runs the stored continuation, as if the delay had just ended.
    started.front()();
    ASSERT_TRUE(store->flush(2000));
    ASSERT_TRUE(waitUntil([&] { return writes.count() >= 1; }, 2000));
    TestSupport::spin(50);
    EXPECT_EQ(writes.count(), 1);
    EXPECT_EQ(started.size(), 1u);
    const QJsonObject root = readJson(dir.path());
    // The last change to key k comes at i = 90 + k. For img_9 that is i = 99, and 99 % 8 leaves
    // label 3.
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(record(root, QString("img_%1").arg(k)).value("labelNumber").toInt(), (90 + k) % 8);
}

TEST_F(MetadataStoreTest, ChangeAfterAWriteStartedGivesASecondWrite) {
    WriteCounter writes(dir.path());
    auto store = PhotoMetadataStore::forFolder(dir.path());
    store->setFlag(CullingFlag::pick, "img_1");
    // The first write must be finished before the next change, or both changes could share one
    // save.
    ASSERT_TRUE(waitUntil([&] { return writes.count() >= 1; }, 2000));
    store->setFlag(CullingFlag::reject, "img_1");
    ASSERT_TRUE(waitUntil([&] { return writes.count() >= 2; }, 2000));
    EXPECT_EQ(record(readJson(dir.path()), "img_1").value("flag").toString(), "reject");
    // Waits past another full delay to show that no third write follows.
    TestSupport::spin(250);
    EXPECT_EQ(writes.count(), 2);
}

TEST_F(MetadataStoreTest, FailedSavesAreReportedOncePerFailureRun) {
    const QString folder = dir.path() + "/card";
    auto store = PhotoMetadataStore::forFolder(folder);  // does not exist: saves fail
    QSignalSpy failed(store.get(), &PhotoMetadataStore::saveFailed);
    QSignalSpy recovered(store.get(), &PhotoMetadataStore::saveRecovered);
    store->setFlag(CullingFlag::pick, "a");
    ASSERT_TRUE(waitUntil([&] { return failed.count() == 1; }, 2000));
    EXPECT_EQ(failed.at(0).at(0).toString(), standardizedPath(folder));
    EXPECT_FALSE(failed.at(0).at(1).toString().isEmpty());
    // This save fails too, but it belongs to the same run of failures, so the count stays at 1.
    store->setFlag(CullingFlag::reject, "a");
    ASSERT_TRUE(store->flush(2000));
    TestSupport::spin(50);
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(store->storedRecord("a")->flag, CullingFlag::reject);  // kept in memory

    QDir().mkpath(folder);
    // Creating the folder is not enough; recovery is announced only when a save succeeds.
    EXPECT_EQ(recovered.count(), 0);
    store->setFlag(CullingFlag::pick, "a");
    ASSERT_TRUE(store->flush(2000));
    EXPECT_TRUE(QFile::exists(folder + "/" + kFile));
    ASSERT_TRUE(waitUntil([&] { return recovered.count() == 1; }, 2000));
    EXPECT_EQ(recovered.at(0).at(0).toString(), standardizedPath(folder));
    store->setFlag(CullingFlag::reject, "a");
    ASSERT_TRUE(store->flush(2000));
    TestSupport::spin(50);
    EXPECT_EQ(recovered.count(), 1) << "only the save that ends a failure run says so";
    // Removing the folder after a good save starts a new run of failures, which is reported again.
    QDir(folder).removeRecursively();
    store->setFlag(CullingFlag::none, "a");
    ASSERT_TRUE(waitUntil([&] { return failed.count() == 2; }, 2000));
}

TEST_F(MetadataStoreTest, OneStorePerFolderForEveryCaller) {
    auto a = PhotoMetadataStore::forFolder(dir.path());
    // The folder sub does not exist, so the two spellings must be matched by cleaning up the path
    // text.
    auto b = PhotoMetadataStore::forFolder(dir.path() + "/sub/../");
    EXPECT_EQ(a.get(), b.get());

    // Opened from many scanning threads at once: still one object.
    QTemporaryDir other;
    // The vector has its full size before the threads start, so each thread writes only its own
    // slot and needs no lock. The slots are compared after all the joins.
    std::vector<std::shared_ptr<PhotoMetadataStore>> seen(8);
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] { seen[i] = PhotoMetadataStore::forFolder(other.path()); });
    for (auto& t : threads)
        t.join();
    for (const auto& s : seen)
        EXPECT_EQ(s.get(), seen[0].get());

    // The window's change is what a scan sees, and no save of one undoes the other.
    a->setLabel(2, "img_1", {path("IMG_1.JPG")});
    b->setFlag(CullingFlag::pick, "img_2");
    ASSERT_TRUE(a->flush(2000));
    const QJsonObject root = readJson(dir.path());
    EXPECT_EQ(record(root, "img_1").value("labelNumber").toInt(), 2);
    EXPECT_EQ(record(root, "img_2").value("flag").toString(), "pick");
}

TEST_F(MetadataStoreTest, DroppedStoreStillWritesItsLastChangeThenReopensFromDisk) {
    const void* first = nullptr;
    {
        auto store = PhotoMetadataStore::forFolder(dir.path());
        first = store.get();
        // The only owner goes away right after this change, long before the delay is over, so the
        // pending save has to finish without it.
        store->setFlag(CullingFlag::reject, "img_5");
    }
    ASSERT_TRUE(waitUntil([&] { return fileExists(); }, 2000));
    TestSupport::spin(20);  // the store's destruction is posted to this thread
    auto reopened = PhotoMetadataStore::forFolder(dir.path());
    EXPECT_EQ(reopened->storedRecord("img_5")->flag, CullingFlag::reject);
    (void)first;
}

TEST_F(MetadataStoreTest, FlushAllWritesPendingSavesAtOnce) {
    auto store = PhotoMetadataStore::forFolder(dir.path());
    store->setLabel(6, "img_1", {path("IMG_1.JPG")});
    ASSERT_TRUE(PhotoMetadataStore::flushAll(2000));
    EXPECT_TRUE(fileExists());  // written now, not 0.15 s later
}

TEST_F(MetadataStoreTest, CanonicallyEquivalentKeysAreOneRecord) {
    // In the raw string the escape stays as text and is decoded by the JSON parser, giving e
    // followed by a combining accent. The lookup below uses the single accented letter and must
    // still find the record.
    writeFile(dir.path(), kFile, QString(R"({"cafe\u0301":{"labelNumber":4,"rating":0,"flag":"none"}})").toUtf8());
    auto store = PhotoMetadataStore::forFolder(dir.path());
    EXPECT_EQ(store->metadata(QString::fromUtf8("caf\xC3\xA9"), {}).labelNumber, 4);
    store->setFlag(CullingFlag::pick, QString::fromUtf8("cafe\xCC\x81"));
    // A separate record for either spelling would make this 2.
    EXPECT_EQ(store->snapshot().size(), 1);
}
