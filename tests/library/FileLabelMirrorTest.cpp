/*
 * Follows a photo's label out of the app into XMP sidecars beside RAW files and into file tags.
 * Some tests call the sidecar writer directly; others go through a mirror object that works in the
 * background and reports a failure count on the main thread, or through the metadata store that
 * drives it. A test must therefore wait for a completion, a drain or a flush before it looks at
 * the files. The store keeps its mirror in static state, so a test that sets one also clears it at
 * the end.
 */
#include "library/FileLabelMirror.h"
#include "library/FinderLabel.h"
#include "library/PhotoGroup.h"
#include "library/PhotoMetadataStore.h"
#include "platform/core/Dispatch.h"
#include "platform/files/FileLabels.h"
#include "platform/files/XmpSidecar.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The label stands on a line of its own, which lets the edit test replace or remove exactly that
// piece and compare the rest byte for byte.
const QByteArray yellowSidecar =
    "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
    "  <rdf:Description rdf:about=\"\"\n    xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\"\n    xmp:Label=\"Yellow\"/>\n"
    " </rdf:RDF>\n</x:xmpmeta>\n";

// failures starts at -1, which no real count can be, so a callback that never ran is not taken for
// success. The callback keeps a pointer to this object, which must stay in place until it has been
// called.
struct Completion {
    int calls = 0;
    int failures = -1;
    bool onMain = false;
    std::function<void(int)> callback() {
        return [this](int n) {
            ++calls;
            failures = n;
            onMain = Dispatch::isMainThread();
        };
    }
};

} // namespace

class FileLabelMirrorTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // Writes the file, replacing one of the same name, while path() just builds the name. The
    // default content is no real RAW data, so these tests depend on names alone.
    QString file(const char* name, const QByteArray& bytes = "raw") { return TestSupport::writeFile(dir.path(), name, bytes); }
    QString path(const char* name) const { return dir.path() + "/" + name; }
    QTemporaryDir dir;
};

TEST_F(FileLabelMirrorTest, NewSidecarOnlyForALabelAndOnlyForSidecarRawKinds) {
    const QString cr2 = file("IMG_1.CR2");
    // Clearing a label where no sidecar exists is a success that creates nothing.
    ASSERT_TRUE(FileLabelMirror::writeRawSidecarLabel(0, cr2));
    EXPECT_FALSE(QFile::exists(path("IMG_1.xmp")));
    ASSERT_TRUE(FileLabelMirror::writeRawSidecarLabel(1, cr2));
    const QByteArray written = TestSupport::readFile(path("IMG_1.xmp"));
    EXPECT_EQ(written, XmpSidecar::newSidecar("Red"));
    // The fixed size guards the template itself, which the comparison with newSidecar() alone
    // could not do.
    EXPECT_EQ(written.size(), 297);

    // These kinds take no sidecar, DNG and PEF included. That is not a failure, so the call
    // returns true, and the listing below shows that nothing was added.
    for (const char* name : {"IMG_2.DNG", "IMG_2.JPG", "IMG_2.PEF", "clip.mov", "IMG_2.heic"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(FileLabelMirror::writeRawSidecarLabel(3, file(name)));
    }
    EXPECT_EQ(TestSupport::entryNames(dir.path()),
              (QStringList{"IMG_1.CR2", "IMG_1.xmp", "IMG_2.DNG", "IMG_2.JPG", "IMG_2.PEF", "IMG_2.heic", "clip.mov"}));
    // A missing RAW file cannot take a sidecar.
    EXPECT_FALSE(FileLabelMirror::writeRawSidecarLabel(2, path("gone.NEF")));
    EXPECT_FALSE(QFile::exists(path("gone.xmp")));
}

TEST_F(FileLabelMirrorTest, EditsAnExistingSidecarUnderEitherCase) {
    const QString nef = file("IMG_1.NEF");
    // On a case-sensitive disk, looking just for IMG_1.xmp would miss this file and create a
    // second sidecar.
    file("IMG_1.XMP", yellowSidecar);
    EXPECT_TRUE(FileLabelMirror::writeRawSidecarLabel(3, nef));  // already Yellow
    EXPECT_EQ(TestSupport::readFile(path("IMG_1.XMP")), yellowSidecar);
    ASSERT_TRUE(FileLabelMirror::writeRawSidecarLabel(4, nef));
    EXPECT_FALSE(QFile::exists(path("IMG_1.xmp")));  // no second sidecar
    QByteArray expected = yellowSidecar;
    // Nothing but the value changes; the layout and the namespaces stay as they were.
    expected.replace("\n    xmp:Label=\"Yellow\"", "\n    xmp:Label=\"Green\"");
    EXPECT_EQ(TestSupport::readFile(path("IMG_1.XMP")), expected);
    ASSERT_TRUE(FileLabelMirror::writeRawSidecarLabel(0, nef));
    // Clearing removes the attribute with its line break and indent but keeps the file, which may
    // hold other data.
    expected.replace("\n    xmp:Label=\"Green\"", "");
    EXPECT_EQ(TestSupport::readFile(path("IMG_1.XMP")), expected);
}

TEST_F(FileLabelMirrorTest, ASidecarThatCannotBeUnderstoodIsLeftUntouched) {
    const QString arw = file("IMG_1.ARW");
    // The Description element is never closed, so this is not well-formed XML. The second case
    // below is well-formed but has no Description to carry a label. Both must report failure and
    // keep their bytes.
    const QByteArray broken = "<x:xmpmeta><rdf:Description xmp:Label=\"Red\"></x:xmpmeta>";
    file("IMG_1.xmp", broken);
    EXPECT_FALSE(FileLabelMirror::writeRawSidecarLabel(2, arw));
    EXPECT_EQ(TestSupport::readFile(path("IMG_1.xmp")), broken);
    const QByteArray noDescription = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"/>";
    file("IMG_1.xmp", noDescription);
    EXPECT_FALSE(FileLabelMirror::writeRawSidecarLabel(2, arw));
    EXPECT_EQ(TestSupport::readFile(path("IMG_1.xmp")), noDescription);
}

TEST_F(FileLabelMirrorTest, SynchronisationOncePerScopeWithItsCompletionOnTheMainThread) {
    FileLabelMirror mirror;
    const QString a = file("A.CR2"), b = file("B.CR2"), c = file("C.CR2"), d = file("D.RAF");
    file("D.xmp", "<not-xml");
    const std::vector<ExternalLabelMirror::LabelledFiles> items = {{1, {a}}, {5, {b, c}}, {2, {d}}};

    Completion first;
    mirror.synchronizeLabels(items, QStringLiteral("/shoot\nfolder"), first.callback());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return first.calls > 0; }));
    // Gives a second, unwanted callback time to arrive; otherwise a count of 1 would prove little.
    TestSupport::spin(50);
    EXPECT_EQ(first.calls, 1);
    EXPECT_TRUE(first.onMain);
    EXPECT_EQ(first.failures, 1);  // D's sidecar is not XML
    EXPECT_TRUE(TestSupport::readFile(path("C.xmp")).contains("xmp:Label=\"Blue\""));

    // The same scope again touches no file and answers 0.
    QFile::remove(path("A.xmp"));
    Completion second;
    mirror.synchronizeLabels(items, QStringLiteral("/shoot\nfolder"), second.callback());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return second.calls > 0; }));
    TestSupport::spin(50);
    EXPECT_EQ(second.calls, 1);
    EXPECT_TRUE(second.onMain);
    EXPECT_EQ(second.failures, 0);
    EXPECT_FALSE(QFile::exists(path("A.xmp")));

    // Without a scope it always runs.
    Completion third;
    mirror.synchronizeLabels({{1, {a}}}, std::nullopt, third.callback());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return third.calls > 0; }));
    EXPECT_EQ(third.failures, 0);
    EXPECT_TRUE(QFile::exists(path("A.xmp")));
}

// The 129th scope does not push out the oldest: it empties the memory and is stored alone, so the
// count drops from 128 to 1. The first scope then runs again and makes it 2. The count is right as
// soon as the call returns, even with no items and an empty callback.
TEST_F(FileLabelMirrorTest, AtMost128ScopesAreRemembered) {
    FileLabelMirror mirror;
    for (int i = 0; i < 128; ++i)
        mirror.synchronizeLabels({}, QStringLiteral("/f%1\nfolder").arg(i), {});
    EXPECT_EQ(mirror.synchronizedScopeCount(), 128);
    mirror.synchronizeLabels({}, QStringLiteral("/f128\nfolder"), {});
    EXPECT_EQ(mirror.synchronizedScopeCount(), 1);
    // So the first one runs again.
    const QString a = file("A.ORF");
    Completion again;
    mirror.synchronizeLabels({{6, {a}}}, QStringLiteral("/f0\nfolder"), again.callback());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return again.calls > 0; }));
    EXPECT_TRUE(TestSupport::readFile(path("A.xmp")).contains("xmp:Label=\"Purple\""));
    EXPECT_EQ(mirror.synchronizedScopeCount(), 2);
}

TEST_F(FileLabelMirrorTest, StoreSynchronisesOnlyLabelledGroups) {
    auto mirror = std::make_shared<FileLabelMirror>();
    PhotoMetadataStore::setExternalLabelMirror(mirror);
    const QString a = file("A.CR2"), b = file("B.CR2"), c = file("C.CR2");
    // Labels 1, 0 and 7: the middle group has nothing to mirror, so B must get no sidecar.
    PhotoGroupList groups = {makePhotoGroup("a", "A", {a}, 1, 0, CullingFlag::none),
                             makePhotoGroup("b", "B", {b}, 0, 0, CullingFlag::none),
                             makePhotoGroup("c", "C", {c}, 7, 0, CullingFlag::none)};
    Completion done;
    PhotoMetadataStore::synchronizeExternalLabels(groups, std::nullopt, done.callback());
    groups[1]->setLabelNumber(4);  // read at the call: later changes do not count
    ASSERT_TRUE(TestSupport::waitUntil([&] { return done.calls > 0; }));
    EXPECT_EQ(done.failures, 0);
    EXPECT_TRUE(QFile::exists(path("A.xmp")));
    EXPECT_FALSE(QFile::exists(path("B.xmp")));
    EXPECT_TRUE(TestSupport::readFile(path("C.xmp")).contains("xmp:Label=\"Gray\""));
    PhotoMetadataStore::setExternalLabelMirror(nullptr);

    // No mirror: the completion still comes, once, on the main thread.
    Completion none;
    PhotoMetadataStore::synchronizeExternalLabels(groups, QStringLiteral("x"), none.callback());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return none.calls > 0; }));
    EXPECT_TRUE(none.onMain);
    EXPECT_EQ(none.failures, 0);
}

TEST_F(FileLabelMirrorTest, LabelChangesStillQueuedAtQuitAreWritten) {
    auto mirror = std::make_shared<FileLabelMirror>();
    PhotoMetadataStore::setExternalLabelMirror(mirror);
    const QString raw = file("IMG_7.CR2"), jpg = file("IMG_7.JPG");
    auto store = PhotoMetadataStore::forFolder(dir.path());
    // The RAW path is listed twice and must not upset the write; the JPEG gets no sidecar.
    store->setLabel(3, "img_7", {raw, jpg, raw});
    // What quitting does: the queued mirror writes are waited for.
    EXPECT_TRUE(PhotoMetadataStore::flushAll(3000));
    EXPECT_TRUE(TestSupport::readFile(path("IMG_7.xmp")).contains("xmp:Label=\"Yellow\""));
    PhotoMetadataStore::setExternalLabelMirror(nullptr);
}

TEST_F(FileLabelMirrorTest, FileTagsFollowTheLabel) {
    if (!TestSupport::supportsUserXattrs(dir.path()))
        GTEST_SKIP() << "no user extended attributes on this filesystem, so no file tags to check";
    FileLabelMirror mirror;
    const QString raw = file("IMG_7.CR2"), jpg = file("IMG_7.JPG");
    mirror.writeFinderLabelAsync(3, {raw, jpg, raw});
    ASSERT_TRUE(mirror.drain(3000));
    // The app's label numbers differ from those stored in the file tag, so the expected value goes
    // through the table.
    EXPECT_EQ(FileLabels::read(raw), FinderLabel::finderNumbers[3]);
    EXPECT_EQ(FileLabels::read(jpg), FinderLabel::finderNumbers[3]);

    // A synchronisation fixes a tag that differs and never removes one.
    FileLabels::write(jpg, FinderLabel::finderNumbers[1]);
    Completion done;
    mirror.synchronizeLabels({{3, {raw, jpg}}}, std::nullopt, done.callback());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return done.calls > 0; }));
    EXPECT_EQ(FileLabels::read(jpg), FinderLabel::finderNumbers[3]);

    // An explicit label of 0 does remove the tags, and a file without one reads as 0.
    mirror.writeFinderLabelAsync(0, {raw, jpg});
    ASSERT_TRUE(mirror.drain(3000));
    EXPECT_EQ(FileLabels::read(jpg), 0);
    EXPECT_EQ(FileLabels::read(raw), 0);
}
