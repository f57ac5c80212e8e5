/*
 * Checks how the list of editor apps and the stored choice change when a discovery ends or an
 * entry is chosen by hand. Results reach a ShipSelectionModel directly through completeDiscovery,
 * or through startDiscovery, which runs the finder on another thread and asks a predicate whether
 * the sheet is still shown. The choice lives in Settings under one key shared by all models, so
 * the fixture removes it before and after each test. Within a test, a later model does see what an
 * earlier one stored.
 */
#include "drives/ShipEditorChoice.h"
#include "platform/desktop/Applications.h"
#include "platform/core/Settings.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using TestSupport::waitUntil;

namespace {

EditorAppOption app(const QString& file, const QString& name) { return {"/apps/" + file + ".desktop", name}; }

QStringList ids(const std::vector<EditorAppOption>& apps) {
    QStringList out;
    for (const auto& a : apps)
        out << a.id();
    return out;
}

class ShipEditorChoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::remove(ShipSelectionModel::lastUsedAppKey);
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override { Settings::remove(ShipSelectionModel::lastUsedAppKey); }

    std::unique_ptr<ShipSelectionModel> make() {
        return std::make_unique<ShipSelectionModel>(
            PhotoGroupList{makePhotoGroup("/s\na", "A", {"/s/A.CR3", "/s/A.JPG"}, 0, 0, CullingFlag::none)},
            PhotoGroupList{}, [] {}, [](const MoveOptions&, const PhotoGroupList&, std::optional<bool>, const QString&) {});
    }
    // extra lands after Exec inside the [Desktop Entry] group, so it can hold further keys. The
    // app's name is the file name up to its first dot: "mine" for mine.desktop.
    QString entry(const QString& name, const QByteArray& extra = {}) {
        return TestSupport::writeFile(dir.path(), "apps/" + name,
                                      "[Desktop Entry]\nType=Application\nName=" + name.section('.', 0, 0).toUtf8() +
                                          "\nExec=true %F\n" + extra);
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(ShipEditorChoiceTest, DiscoveryMergesKeptEntriesAndFixesTheStoredChoice) {
    struct Case {
        const char* what;
        std::vector<EditorAppOption> before;
        QString stored;
        std::vector<EditorAppOption> found;
        QStringList listed;
        QString storedAfter;
    };
    const auto gimp = app("gimp", "GIMP"), dark = app("darktable", "darktable"), manual = app("mine", "My Editor");
    const auto gimp2 = app("gimp-flatpak", "GIMP");
    // A byte-wise sort would put GIMP before darktable, as capital letters come first. The
    // expected lists start with darktable, so case must not count.
    const std::vector<Case> cases = {
        {"first use: the first in name order is chosen", {}, "", {gimp, dark}, {dark.id(), gimp.id()}, dark.id()},
        {"a stored app still found stays", {}, gimp.id(), {dark, gimp}, {dark.id(), gimp.id()}, gimp.id()},
        {"a stored app gone moves to the first", {}, "/apps/gone.desktop", {gimp}, {gimp.id()}, gimp.id()},
        {"nothing found empties the choice", {}, gimp.id(), {}, {}, ""},
        {"an app picked by hand while it ran is kept", {manual}, manual.id(), {gimp, dark},
         {dark.id(), gimp.id(), manual.id()}, manual.id()},
        {"a found entry takes the place of a kept one with its id", {{manual.url, "Old Name"}}, manual.id(), {manual},
         {manual.id()}, manual.id()},
        {"equal names keep discovery's order", {}, "", {gimp2, gimp}, {gimp2.id(), gimp.id()}, gimp2.id()},
    };
    for (const Case& c : cases) {
        auto model = make();
        model->setCandidateApps(c.before);
        model->setLastUsedAppPath(c.stored);
        // Set by hand because completeDiscovery is called here without startDiscovery, and it must
        // be seen to clear the flag.
        model->setFindingApps(true);
        ShipEditorChoice::completeDiscovery(*model, c.found);
        EXPECT_EQ(ids(model->candidateApps()), c.listed) << c.what;
        EXPECT_EQ(model->lastUsedAppPath(), c.storedAfter) << c.what;
        EXPECT_FALSE(model->findingApps()) << c.what;
    }
    // Both entries have the same id, so the ids compared in the table cannot tell which one
    // survived; the name can.
    auto model = make();
    model->setCandidateApps({{manual.url, "Old Name"}});
    ShipEditorChoice::completeDiscovery(*model, {manual});
    EXPECT_EQ(model->candidateApps().front().name, "My Editor") << "the found entry, not the kept one";
}

TEST_F(ShipEditorChoiceTest, ALateDiscoveryOfAClosedSheetChangesNothing) {
    const auto gimp = app("gimp", "GIMP"), dark = app("darktable", "darktable");
    std::atomic<bool> release{false};
    QStringList askedFiles;
    std::optional<QString> askedIncluding;
    // Stands in for the real finder and blocks until released. It uses the test's locals by
    // reference, so it must have returned before the test ends.
    auto slow = [&](const QStringList& files, const std::optional<QString>& including) {
        askedFiles = files;
        askedIncluding = including;
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return std::vector<EditorAppOption>{dark};
    };
    // The older sheet is closed while its discovery runs; a newer one has chosen GIMP.
    auto older = make();
    bool olderShown = true;
    older->setLastUsedAppPath(gimp.id());
    ShipEditorChoice::startDiscovery(*older, slow, [&] { return olderShown; });
    EXPECT_TRUE(older->findingApps());
    // Cleared before the release, so the predicate already answers false when the result comes in.
    olderShown = false;
    release = true;
    // Nothing should change, so there is no condition to wait for; a fixed time lets a wrong
    // update show itself.
    TestSupport::spin(300);
    EXPECT_EQ(older->lastUsedAppPath(), gimp.id()) << "the stale result does not replace the newer choice";
    EXPECT_TRUE(older->candidateApps().empty());
    EXPECT_EQ(askedFiles, (QStringList{"/s/A.CR3", "/s/A.JPG"}));
    EXPECT_EQ(askedIncluding, gimp.id());

    // A sheet still shown takes its result.
    auto shown = make();
    // release is still true, so slow returns at once. The stored GIMP is not among its results,
    // and the choice moves to darktable.
    ShipEditorChoice::startDiscovery(*shown, slow, [] { return true; });
    ASSERT_TRUE(waitUntil([&] { return !shown->findingApps(); }));
    EXPECT_EQ(ids(shown->candidateApps()), QStringList{dark.id()});
    EXPECT_EQ(shown->lastUsedAppPath(), dark.id());

    // A sheet destroyed before its result: dropped without touching anything.
    release = false;
    auto gone = make();
    ShipEditorChoice::startDiscovery(*gone, slow, [] { return true; });
    gone.reset();
    // The sheet before this one left darktable stored. Writing GIMP makes a late update visible,
    // since it would put darktable back.
    Settings::setValue(ShipSelectionModel::lastUsedAppKey, gimp.id());
    release = true;
    TestSupport::spin(300);
    EXPECT_EQ(Settings::stringValue(ShipSelectionModel::lastUsedAppKey), gimp.id());
}

TEST_F(ShipEditorChoiceTest, AnEntryChosenByHandIsListedOnceAndStored) {
    const QString mine = entry("mine.desktop");
    auto model = make();
    model->setCandidateApps({app("zz", "Zeta")});
    ASSERT_TRUE(ShipEditorChoice::chooseManually(*model, mine));
    EXPECT_EQ(ids(model->candidateApps()), (QStringList{mine, "/apps/zz.desktop"})) << "sorted by name";
    EXPECT_EQ(model->lastUsedAppPath(), mine);
    // Moves the choice away, so the check below proves that the second call stored it again.
    model->setLastUsedAppPath("/apps/zz.desktop");
    // The detour through ".." names the same file, and the path must be reduced to the same id for
    // the existing entry to be recognised.
    ASSERT_TRUE(ShipEditorChoice::chooseManually(*model, dir.path() + "/apps/../apps/mine.desktop"));
    EXPECT_EQ(model->candidateApps().size(), 2u) << "no second entry";
    EXPECT_EQ(model->lastUsedAppPath(), mine);

    const QString junk = TestSupport::writeFile(dir.path(), "apps/junk.desktop", "#!/bin/sh\nrm -rf ~\n");
    // The # bytes form a comment line, so the entry is well formed and its size alone has to get
    // it refused.
    const QString huge = entry("huge.desktop", QByteArray(Applications::maximumEntrySize, '#'));
    // Here %f stands inside a quoted argument, which the desktop entry format does not allow.
    const QString quoted = TestSupport::writeFile(dir.path(), "apps/quoted.desktop",
                                                  "[Desktop Entry]\nType=Application\nName=Q\nExec=sh -c \"x %f\"\n");
    const QString hidden = entry("hidden.desktop", "Hidden=true\n");
    for (const QString& refused : {junk, huge, quoted, hidden, dir.path() + "/apps/absent.desktop"}) {
        EXPECT_FALSE(ShipEditorChoice::chooseManually(*model, refused)) << refused.toStdString();
        EXPECT_EQ(model->candidateApps().size(), 2u);
        EXPECT_EQ(model->lastUsedAppPath(), mine);
    }
}
