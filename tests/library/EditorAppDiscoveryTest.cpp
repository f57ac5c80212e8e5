/*
 * Checks how photo editors are found among desktop entries for a selection of photos. The
 * selection is first reduced to one file per extension; candidates then come from what opens those
 * files and from a scan of the application folders, and are filtered by editor words, merged and
 * sorted by name. The fixture builds a private user and system folder and places entries in them,
 * so the result does not depend on what the machine has installed.
 */
#include "library/EditorAppDiscovery.h"
#include "platform/desktop/Applications.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

PhotoGroupPtr group(const QStringList& urls) {
    return makePhotoGroup(urls.first(), urls.first(), urls, 0, 0, CullingFlag::none);
}

// The least an entry needs to be accepted here. extra goes at the end, so it can add keys such as
// MimeType or NoDisplay and must bring its own line break.
QByteArray entry(const QByteArray& name, const QByteArray& extra = {}) {
    return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=run %F\n" + extra;
}

QStringList names(const std::vector<EditorAppOption>& options) {
    QStringList out;
    for (const EditorAppOption& o : options)
        out.append(o.name);
    return out;
}

class EditorAppDiscoveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        user = TestSupport::makeFolder(dir.path(), "user");
        system = TestSupport::makeFolder(dir.path(), "system");
        TestSupport::makeFolder(dir.path(), "config");
        photo = TestSupport::writeFile(dir.path(), "shoot/IMG_1.JPG");
    }
    // Built anew at each call, so it sees the entries added up to then. The user folder stands
    // before the system one, and that order decides which copy of an id wins.
    Applications apps() const { return Applications({{user, system}, {dir.path() + "/config"}, "en_US", {}}); }
    // Returns the full path, which is also what an option's url is compared with.
    QString add(const QString& root, const QString& relative, const QByteArray& text) {
        return TestSupport::writeFile(root, "applications/" + relative, text);
    }

    QTemporaryDir dir;
    QString user, system, photo;
};

} // namespace

// The first file met with an extension represents it, so twenty RAW and JPEG pairs shrink to two
// paths, both from pair 0. Case does not make a new kind.
TEST(EditorAppRepresentativeFiles, OneFilePerKind) {
    PhotoGroupList pairs;
    for (int i = 0; i < 20; ++i)
        pairs.push_back(group({QString("/s/IMG_%1.NEF").arg(i), QString("/s/IMG_%1.jpg").arg(i)}));
    EXPECT_EQ(EditorAppDiscovery::representativeFiles(pairs), (QStringList{"/s/IMG_0.NEF", "/s/IMG_0.jpg"}));

    EXPECT_EQ(EditorAppDiscovery::representativeFiles({group({"/s/A.JPG"}), group({"/s/b.jpg", "/s/b"})}),
              (QStringList{"/s/A.JPG", "/s/b"}));  // A.JPG and b.jpg are one kind; no extension is another

    PhotoGroupList many;
    for (int i = 0; i < 17; ++i)
        many.push_back(group({QString("/s/f.e%1").arg(i)}));
    // Seventeen different extensions exceed the limit of sixteen. The list keeps the first ones in
    // order, so it ends at e15 and e16 is dropped.
    const QStringList sixteen = EditorAppDiscovery::representativeFiles(many);
    ASSERT_EQ(sixteen.size(), 16);
    EXPECT_EQ(sixteen.last(), "/s/f.e15");
    EXPECT_TRUE(EditorAppDiscovery::representativeFiles({}).isEmpty());
}

TEST_F(EditorAppDiscoveryTest, CandidatesFilteredByEditorWordsAndSorted) {
    // darktable: opens the photo, has a well-known id and sits in the scan.
    const QString darktable =
        add(system, "org.darktable.darktable.desktop", entry("darktable", "MimeType=image/jpeg;\n"));
    // Its Name holds no editor word; its id does.
    const QString gimp = add(system, "gimp.desktop", entry("GNU Image Manipulation Program"));
    // It opens the photo, but neither its name nor its id holds an editor word, so it stays out
    // until it is passed in as the chosen app below.
    const QString viewer = add(system, "viewer.desktop", entry("Image Viewer", "MimeType=image/jpeg;\n"));
    const QString nested = add(system, "vendor/Adobe Photoshop 2024.desktop", entry("Adobe Photoshop 2024"));
    // Two folders down is too deep for the scan, although one level, as for the entry above, is
    // still searched.
    add(system, "vendor/deeper/luminar.desktop", entry("Luminar Neo"));
    // Has a fitting name but the wrong suffix. The following entries drop out for being marked as
    // not displayed, for lacking Exec and for a file name that starts with a dot.
    add(system, "capture one.txt", "[Desktop Entry]\nType=Application\nName=Capture One\nExec=c1\n");
    add(system, "rawtherapee.desktop", entry("RawTherapee", "NoDisplay=true\n"));
    add(system, "lightroom.desktop", "[Desktop Entry]\nType=Application\nName=Lightroom\n");  // no Exec
    add(system, ".pixelmator.desktop", entry("Pixelmator"));
    // The user's copy of an id shadows the system entry.
    add(system, "acdsee.desktop", entry("ACDSee Old"));
    const QString acdsee = add(user, "acdsee.desktop", entry("ACDSee"));

    const auto found = EditorAppDiscovery::installedEditors({photo}, std::nullopt, apps());
    // The order ignores case: byte order would put the lower-case darktable after GNU.
    EXPECT_EQ(names(found), (QStringList{"ACDSee", "Adobe Photoshop 2024", "darktable", "GNU Image Manipulation Program"}));
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found[0].url, acdsee);
    EXPECT_EQ(found[1].url, nested);
    // Several routes lead to darktable, yet it appears once, and its id is the path of its entry.
    EXPECT_EQ(found[2], (EditorAppOption{darktable, "darktable"}));
    EXPECT_EQ(found[2].id(), darktable);
    EXPECT_EQ(found[3].url, gimp);

    // The chosen app skips the word filter but is still sorted in by name, so it lands after GNU.
    const auto withViewer = EditorAppDiscovery::installedEditors({photo}, viewer, apps());
    EXPECT_EQ(names(withViewer), (QStringList{"ACDSee", "Adobe Photoshop 2024", "darktable",
                                              "GNU Image Manipulation Program", "Image Viewer"}));
}

TEST_F(EditorAppDiscoveryTest, NothingInstalledGivesNothing) {
    EXPECT_TRUE(EditorAppDiscovery::installedEditors({}, std::nullopt, apps()).empty());
    // A photo given as the chosen app is not a desktop entry, so it adds nothing.
    EXPECT_TRUE(EditorAppDiscovery::installedEditors({photo}, photo, apps()).empty());
}

TEST_F(EditorAppDiscoveryTest, ManuallySelectedTakesTheEntryName) {
    const QString path = TestSupport::writeFile(dir.path(), "picked/tool.desktop", entry("My Tool"));
    // The picked file lies outside the application folders. Its path is cleaned of the ".." step,
    // and the name comes from the entry, not from the file name.
    const EditorAppOption option = EditorAppDiscovery::manuallySelected(dir.path() + "/picked/../picked/tool.desktop");
    EXPECT_EQ(option.url, path);
    EXPECT_EQ(option.name, "My Tool");
}
