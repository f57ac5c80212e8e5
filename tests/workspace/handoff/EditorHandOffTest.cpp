// Handing photos to an editor from the workspace: the merge of found
// editors, which files go, an application picked by hand, the ship sheet's
// confirmation, and real launches of a fake editor whose script writes the
// arguments it was given.
#include "workspace/WorkspaceFakes.h"
#include "platform/core/Log.h"
#include "support/TestSupport.h"
#include "workspace/handoff/WorkspaceEditors.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <mutex>
#include "platform/core/Dispatch.h"

using namespace WorkspaceEditors;

namespace {

EditorAppOption app(const QString& path, const QString& name) { return {path, name}; }

// Keeps the list's order, so comparing the result checks the sorting as well as the content.
QStringList names(const std::vector<EditorAppOption>& list) {
    QStringList out;
    for (const auto& e : list)
        out << e.name;
    return out;
}
QStringList paths(const std::vector<EditorAppOption>& list) {
    QStringList out;
    for (const auto& e : list)
        out << e.url;
    return out;
}

// One call to the fake launcher: the files handed over together and the application path they were
// meant for.
struct OpenCall {
    QStringList files;
    QString app;
};

// A model over fake services whose editor search and launcher are replaced by recorders. The
// lambdas capture this, so an instance has to stay where it was built.
struct Workspace {
    WorkspaceFakes fakes;
    std::vector<OpenCall> opens;
    QString openError;  // what the fake launcher reports
    // Read when the search actually runs, not when the workspace is built. A test can therefore
    // fill it after construction, as long as it does so before drain().
    std::vector<EditorAppOption> found;
    std::unique_ptr<CullingWorkspaceModel> model;

    explicit Workspace(PhotoGroupList items) {
        CullingWorkspaceServices s = fakes.services();
        s.installedEditors = [this](const QStringList&) { return found; };
        // Calls done before returning, so whatever the code under test does with the launcher's
        // answer has happened by the time openInEditor or confirmShip returns.
        s.openFiles = [this](const QStringList& files, const QString& appPath, std::function<void(QString)> done) {
            opens.push_back({files, appPath});
            done(openError);
        };
        model = std::make_unique<CullingWorkspaceModel>(fakes.inputs(std::move(items)), s);
        // The model reaches the sheet and the search through these two hooks. They are tied to the
        // real functions under test, so a key press or appear() runs the same code as a direct
        // call.
        model->presentShipPreEdit = [this](const PhotoGroupList& g) { presentShipPreEdit(*model, g); };
        model->findInstalledEditors = [this] { findInstalledEditors(*model); };
        // Has to come after the hooks are set, since appearing is what starts the editor search.
        // From here until drain() the state reports that the search is running.
        model->appear();
    }
    CullingWorkspaceState& s() { return model->state(); }
};

} // namespace

TEST(EditorMerge, KeptEntriesFirstThenFoundSortedStablyByName) {
    // "Alpha" picked by hand, "Gimp" listed before and found again (replaced
    // by the found entry), two found editors of equal name keep their order.
    const std::vector<EditorAppOption> current{app("/h/alpha.desktop", "Alpha"), app("/a/gimp.desktop", "Gimp old")};
    const std::vector<EditorAppOption> found{app("/a/gimp.desktop", "Gimp"), app("/a/rt2.desktop", "Photo"),
                                             app("/a/rt1.desktop", "Photo"), app("/a/dt.desktop", "darktable")};
    // Entries are matched by path: "/a/gimp.desktop" is on both sides, so "Gimp old" gives way to
    // "Gimp". Sorting ignores case, which puts darktable before Gimp although a lower-case d has a
    // higher character code than G.
    const auto merged = mergeFound(current, found);
    EXPECT_EQ(names(merged), (QStringList{"Alpha", "darktable", "Gimp", "Photo", "Photo"}));
    // rt2 was found before rt1 and both are called "Photo". A sort that fell back on the path
    // would put rt1 at this index.
    EXPECT_EQ(paths(merged)[3], "/a/rt2.desktop");
    // Equal names across kept and found: the kept one first (it comes first in the merge).
    const auto tie = mergeFound({app("/h/x.desktop", "Editor")}, {app("/a/y.desktop", "Editor")});
    // Here too the path does not decide: "/a/y.desktop" would come first if it did.
    EXPECT_EQ(paths(tie), (QStringList{"/h/x.desktop", "/a/y.desktop"}));
    // Numbers by value, letter case folded.
    EXPECT_EQ(names(sortedByName({app("/1", "Editor 10"), app("/2", "editor 9"), app("/3", "Editor 9b")})),
              (QStringList{"editor 9", "Editor 9b", "Editor 10"}));
    // A search that finds nothing keeps what is there.
    EXPECT_EQ(names(mergeFound(current, {})), (QStringList{"Alpha", "Gimp old"}));
    // Picked by hand: added once, in name order.
    auto list = withPickedByHand(merged, app("/a/dt.desktop", "darktable (again)"));
    // The path is already listed, so the different name does not make it a new entry and the count
    // stays at five.
    EXPECT_EQ(list.size(), merged.size());
    list = withPickedByHand(list, app("/h/b.desktop", "Beta"));
    // Beta lands at index 1, between Alpha and darktable, instead of at the end where a plain
    // append would leave it.
    EXPECT_EQ(names(list).mid(0, 3), (QStringList{"Alpha", "Beta", "darktable"}));
}

TEST(EditorFiles, PickedPrimaryFilesElseThePhotoOnScreen) {
    const auto a = testGroup("a", {"a.NEF", "a.JPG"}, 0, CullingFlag::pick);
    const auto b = testGroup("b", {"b.NEF"});
    const auto c = testGroup("c", {"c.jpg"}, 0, CullingFlag::pick);
    const auto d = testGroup("d", {"d.jpg"}, 0, CullingFlag::reject);
    // Picks win over the photo on screen: b is passed as current but is not picked, so it stays
    // behind. The rejected d does not go either, and the order is that of the groups.
    EXPECT_EQ(editorURLs({a, b, c, d}, b), (QStringList{"/photos/a.JPG", "/photos/c.jpg"}));  // the JPEG of a pair
    // With no pick, only the current photo goes. A group holding just a RAW file sends that file,
    // as there is no JPEG to prefer.
    EXPECT_EQ(editorURLs({b, d}, b), QStringList{"/photos/b.NEF"});
    // A null current photo is allowed and, without picks, yields an empty list.
    EXPECT_TRUE(editorURLs({b, d}, nullptr).isEmpty());

    const auto pair = testGroup("p", {"p.CR3", "p.jpg"});
    const auto clip = testGroup("v", {"v.MOV"});
    // A group without a file of the wanted kind is left out and no other file of it goes instead:
    // the clip adds nothing here, and the pair adds nothing under videoOnly.
    EXPECT_EQ(shipFiles({pair, clip}, MoveFileHandling::rawOnly), QStringList{"/photos/p.CR3"});
    EXPECT_EQ(shipFiles({pair, clip}, MoveFileHandling::jpegOnly), QStringList{"/photos/p.jpg"});
    EXPECT_EQ(shipFiles({pair, clip}, MoveFileHandling::videoOnly), QStringList{"/photos/v.MOV"});
    // "both" means RAW and JPEG, yet the video goes along as well. Files come group by group, in
    // the order each group lists them.
    EXPECT_EQ(shipFiles({pair, clip}, MoveFileHandling::both),
              (QStringList{"/photos/p.CR3", "/photos/p.jpg", "/photos/v.MOV"}));
}

TEST(EditorHandOff, DiscoveryOnAppearKeepsAnApplicationPickedMeanwhile) {
    Workspace w({testGroup("a"), testGroup("b")});
    // appear() has started the search in the constructor, but the fakes hold its work back until
    // drain(). That leaves a window in which the list can change.
    EXPECT_TRUE(w.s().findingEditorApps());
    w.found = {app("/a/gimp.desktop", "GIMP"), app("/a/dt.desktop", "darktable")};
    // picked by hand while the search runs
    w.s().setDetectedEditorApps({app("/h/zz.desktop", "Zoner")});
    // Now the search runs and delivers. The result must be merged into the list as it stands at
    // this moment; merging into the list from the start of the search would lose Zoner.
    w.fakes.drain();
    EXPECT_FALSE(w.s().findingEditorApps());
    // The one entry set by hand and the two found ones are sorted together by name, ignoring case.
    EXPECT_EQ(names(w.s().detectedEditorApps()), (QStringList{"darktable", "GIMP", "Zoner"}));
}

TEST(EditorHandOff, OpenInEditorAndTheChooser) {
    const auto a = testGroup("a"), b = testGroup("b", {}, 0, CullingFlag::pick), c = testGroup("c");
    // Only b is picked, so it is the one file expected from the first launch even though a comes
    // first in the list.
    Workspace w({a, b, c});
    w.fakes.drain();
    w.s().setFilter(WorkspaceFilter::rejected);  // the picked photo is hidden: it still goes
    openInEditor(*w.model, "/a/gimp.desktop");
    ASSERT_EQ(w.opens.size(), 1u);
    EXPECT_EQ(w.opens[0].files, QStringList{"/photos/b.jpg"});
    EXPECT_EQ(w.opens[0].app, "/a/gimp.desktop");

    // Nothing picked, nothing on screen: nothing opens and no chooser shows.
    b->setFlag(CullingFlag::none);
    int asked = 0;
    // The chooser would return a valid path, but it must not even be called: the check for files
    // to send comes before the question to the user.
    chooseEditorApplication(*w.model, [&] { ++asked; return std::optional<QString>("/h/x.desktop"); });
    openInEditor(*w.model, "/a/gimp.desktop");
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(w.opens.size(), 1u);

    // Back on all photos: the photo on screen; a new application is added once.
    w.s().setFilter(WorkspaceFilter::all);
    QTemporaryDir dir;
    // The entry is a real file on disk because the name shown in the list, "Zoner Studio", comes
    // from its Name line and not from the file name.
    const QString entry = TestSupport::writeFile(dir.path(), "zoner.desktop",
                                                 "[Desktop Entry]\nType=Application\nName=Zoner Studio\nExec=zps %F\n");
    chooseEditorApplication(*w.model, [&] { ++asked; return std::optional<QString>(entry); });
    chooseEditorApplication(*w.model, [&] { ++asked; return std::optional<QString>(entry); });
    chooseEditorApplication(*w.model, [&] { ++asked; return std::optional<QString>(); });  // cancelled
    // Three questions give two launches, since the cancelled one opens nothing. With the earlier
    // launch of b that makes three recorded calls.
    EXPECT_EQ(asked, 3);
    ASSERT_EQ(w.opens.size(), 3u);
    EXPECT_EQ(w.opens[1].files, QStringList{"/photos/a.jpg"});
    EXPECT_EQ(w.opens[2].app, entry);
    // Chosen twice but listed once, because an entry with a known path is not added again.
    EXPECT_EQ(names(w.s().detectedEditorApps()), QStringList{"Zoner Studio"});
}

TEST(EditorHandOff, FailedOpenIsOneLogLine) {
    QStringList lines;
    // Installed before the workspace is built, so any line logged on the way would be caught and
    // break the exact comparison below.
    Log::setSystemSink([&](const QString& line) { lines << line; });
    Workspace w({testGroup("a")});
    w.openError = QStringLiteral("cannot start zps");
    openInEditor(*w.model, "/a/zps.desktop");
    // Put back before the checks, because the sink writes into a local list that ends with this
    // test.
    Log::setSystemSink({});
    // The line names the entry's path and then carries the launcher's own text unchanged.
    // Comparing the whole list also proves that it was logged only once.
    EXPECT_EQ(lines, QStringList{"Velmorine: gagal membuka foto di /a/zps.desktop: cannot start zps"});
    EXPECT_FALSE(w.s().showShipPreEdit());
}

TEST(EditorHandOff, ShipActionAndConfirmation) {
    const auto pair = testGroup("p", {"p.NEF", "p.JPG"}, 0, CullingFlag::pick);
    const auto other = testGroup("o", {"o.NEF", "o.JPG"});
    const auto picked = testGroup("q", {"q.ARW"}, 0, CullingFlag::pick);
    Workspace w({pair, other, picked});
    w.s().setFilter(WorkspaceFilter::rejected);
    // Ctrl+E: the picked groups of all items, whatever is on show.
    ASSERT_TRUE(w.model->handleKey(Qt::Key_E, Qt::ControlModifier, "e"));
    EXPECT_TRUE(w.s().showShipPreEdit());
    EXPECT_TRUE(w.s().didOpenShip());
    // Both picked groups are there although the rejected filter shows neither, and the unpicked
    // "o" is left out.
    EXPECT_EQ(ids(w.s().shipInitialGroups()), (QStringList{"p", "q"}));

    MoveOptions rawOnly;
    rawOnly.fileType = MoveFileHandling::rawOnly;
    // The groups passed in decide what is sent, not the flags or the sheet's initial selection:
    // "o" is not picked and still goes, while the picked "q" was not passed and stays behind.
    confirmShip(*w.model, rawOnly, {pair, other}, "/a/dt.desktop");
    EXPECT_FALSE(w.s().showShipPreEdit());
    ASSERT_EQ(w.opens.size(), 1u);
    EXPECT_EQ(w.opens[0].files, (QStringList{"/photos/p.NEF", "/photos/o.NEF"}));  // RAW twins only

    // No application: the sheet only closes. Nothing of the kind: nothing opens.
    w.s().setShowShipPreEdit(true);
    confirmShip(*w.model, rawOnly, {pair}, QString());
    EXPECT_FALSE(w.s().showShipPreEdit());
    MoveOptions video;
    video.fileType = MoveFileHandling::videoOnly;
    confirmShip(*w.model, video, {pair}, "/a/dt.desktop");
    // Still the one launch from before: the first confirmation had no application, and the second
    // asked for videos from a RAW and JPEG pair, which leaves no files.
    EXPECT_EQ(w.opens.size(), 1u);

    // None picked: all items.
    pair->setFlag(CullingFlag::none);
    picked->setFlag(CullingFlag::none);
    w.model->presentShipPreEdit(w.model->pickedOrAllItems());
    // With the flags cleared, pickedOrAllItems() falls back to the full list in its original
    // order.
    EXPECT_EQ(ids(w.s().shipInitialGroups()), (QStringList{"p", "o", "q"}));
}

namespace {

// A desktop entry whose program writes each argument it gets, NUL-ended,
// into a file.
struct FakeEditor {
    QTemporaryDir dir;
    QString entry, out;

    explicit FakeEditor(const QByteArray& field = "%F") {
        out = dir.path() + "/args";
        // The first argument is the output file and is shifted away, leaving only what the
        // launcher passed. Each one ends in NUL because that byte cannot occur inside an argument,
        // whereas spaces, quotes and line breaks can.
        const QString script = TestSupport::writeFile(
            dir.path(), "bin/fake-editor",
            "#!/bin/sh\nout=\"$1\"; shift\nfor a in \"$@\"; do printf '%s\\0' \"$a\" >> \"$out\"; done\n");
        // The script is started as a program, so it needs the execute permission.
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The output path stands before the field code, which is why the script finds it in $1. %F
        // stands for all files at once, so one launch gets the whole list.
        entry = TestSupport::writeFile(dir.path(), "applications/fake-editor.desktop",
                                       "[Desktop Entry]\nType=Application\nName=Fake Editor\nExec=" +
                                           script.toUtf8() + " " + out.toUtf8() + " " + field + "\n");
    }
    // Waits up to ten seconds for the output file and returns an empty list if it never appears,
    // so the caller's comparison fails instead of hanging.
    QStringList received() const {
        if (!TestSupport::waitUntil([&] { return QFile::exists(out); }, 10000))
            return {};
        QByteArray bytes;
        // the script may still be writing
        for (int i = 0; i < 50; ++i) {
            // Reads the file every 50 ms until two reads in a row are equal and not empty. At most
            // 50 rounds are made, about 2.5 seconds, after which the last read is used.
            TestSupport::spin(50);
            const QByteArray now = TestSupport::readFile(out);
            if (!now.isEmpty() && now == bytes)
                break;
            bytes = now;
        }
        QStringList args = QString::fromUtf8(bytes).split(QChar(0));
        // The text ends in NUL, so the split leaves an empty piece at the end: "a", NUL, "b", NUL
        // gives a, b and an empty string. Only that last piece is dropped.
        args.removeLast();
        return args;
    }
};

} // namespace

TEST(EditorLaunch, AwkwardNamesReachTheEditorAsWholeArguments) {
    FakeEditor editor;
    QTemporaryDir shoot;
    // Each name would break in its own way if it were pasted into a command line: a space splits
    // it, quotes unbalance it, $(...) runs a command, a leading dash looks like an option, and a
    // newline ends the line.
    const QStringList awkward{"Wedding 01.jpg", "it's \"quoted\".jpg", "$(touch pwned).jpg", "-rf.jpg",
                              "line\nbreak.jpg"};
    PhotoGroupList items;
    for (const QString& name : awkward) {
        const QString path = TestSupport::writeFile(shoot.path(), name);
        items.push_back(makePhotoGroup(name, name, {path}, 0, 0, CullingFlag::pick));
    }
    WorkspaceFakes fakes;
    CullingWorkspaceServices s = fakes.services();
    s.openFiles = CullingWorkspaceServices::standard().openFiles;  // the real launcher
    // Every group is picked, so a single call to openInEditor has to carry all five files, in the
    // order of the items.
    CullingWorkspaceModel model(fakes.inputs(items), s);
    openInEditor(model, editor.entry);
    QStringList expected;
    for (const auto& g : items)
        expected << g->primaryURL();
    EXPECT_EQ(editor.received(), expected);
    // A shell that expanded the third name would have created this file in the working folder, so
    // its absence shows the name was passed as plain text.
    EXPECT_FALSE(QFile::exists(QDir::current().filePath("pwned")));
}

TEST(EditorLaunch, ShipConfirmationSendsOnlyTheRawTwin) {
    FakeEditor editor;
    QTemporaryDir shoot;
    const QString raw = TestSupport::writeFile(shoot.path(), "IMG_1.CR3");
    const QString jpeg = TestSupport::writeFile(shoot.path(), "IMG_1.JPG");
    // The pair is not picked. Confirming the sheet sends the groups it is given, so no flag is
    // needed.
    const auto pair = makePhotoGroup("img_1", "IMG_1", {raw, jpeg}, 0, 0, CullingFlag::none);
    WorkspaceFakes fakes;
    CullingWorkspaceServices s = fakes.services();
    s.openFiles = CullingWorkspaceServices::standard().openFiles;
    CullingWorkspaceModel model(fakes.inputs({pair}), s);
    MoveOptions options;
    options.fileType = MoveFileHandling::rawOnly;
    confirmShip(model, options, {pair}, editor.entry);
    EXPECT_EQ(editor.received(), QStringList{raw});
}

TEST(EditorLaunch, AnEntryThatCannotStartIsOneLogLine) {
    QStringList lines;
    std::mutex lock;
    // The line may be logged from another thread while the test reads the list, so both sides take
    // the same lock.
    Log::setSystemSink([&](const QString& line) {
        std::lock_guard<std::mutex> l(lock);
        lines << line;
    });
    QTemporaryDir dir;
    // The entry itself is valid and readable; only the program named in Exec does not exist. The
    // failure therefore comes from starting it, not from reading the entry.
    const QString entry = TestSupport::writeFile(dir.path(), "gone.desktop",
                                                 "[Desktop Entry]\nType=Application\nName=Gone\nExec=" +
                                                     dir.path().toUtf8() + "/no-such-program %F\n");
    WorkspaceFakes fakes;
    CullingWorkspaceServices s = fakes.services();
    s.openFiles = CullingWorkspaceServices::standard().openFiles;
    CullingWorkspaceModel model(fakes.inputs({testGroup("a", {}, 0, CullingFlag::pick)}), s);
    openInEditor(model, entry);
    EXPECT_TRUE(TestSupport::waitUntil([&] {
        std::lock_guard<std::mutex> l(lock);
        return !lines.isEmpty();
    }));
    // Lets background work finish before the sink is removed. A second line would then still be
    // counted, and no late call would reach the local list and lock.
    Dispatch::waitForGlobalQueues(5000);
    Log::setSystemSink({});
    ASSERT_EQ(lines.size(), 1);
    // Only the beginning is compared, as the reason after the colon is the launcher's own wording.
    EXPECT_TRUE(lines[0].startsWith("Velmorine: gagal membuka foto di " + entry + ": ")) << lines[0].toStdString();
}
