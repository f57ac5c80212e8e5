// Selection by click, the groups that commands act on, flags and labels
// through the folders' stores, the key handler and the grid's context menu,
// on real folders with the label mirror replaced where calls are counted.
#include "browser/BrowserServices.h"
#include "browser/ContentView.h"
#include "library/ExternalLabelMirror.h"
#include "library/FileLabelMirror.h"
#include "library/PhotoMetadataStore.h"
#include "platform/files/FileLabels.h"
#include "support/TestSupport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QMenu>
#include <gtest/gtest.h>
#include <mutex>

using TestSupport::waitUntil;

namespace {

// Records each hand-off of a label with its files and touches no file. The tests read the calls
// straight after setting a label, so they rely on the hand-off happening within that call.
class CountingMirror : public ExternalLabelMirror {
public:
    void writeFinderLabelAsync(int labelNumber, const QStringList& urls) override {
        std::lock_guard lock(mutex);
        calls.push_back({labelNumber, urls});
    }
    // Nothing is queued here, so there is nothing to wait for.
    bool drain(int) override { return true; }
    std::mutex mutex;
    std::vector<LabelledFiles> calls;
};

// Opens real folders in a ContentView. Both the services and the label mirror are shared by the
// whole program, so both are saved and put back. A test that needs a particular mirror installs it
// before it opens its folder.
class GridCullingTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = BrowserServices::shared();
        savedMirror_ = PhotoMetadataStore::externalLabelMirror();
        BrowserServices& s = BrowserServices::shared();
        s.loadThumbnailAsync = nullptr;
        s.mark = [](const QString&) {};
        s.presentInfoAlert = [](const QString&, const QString&) {};
        // Reports completion at once, so a caller waiting for the synchronisation is not held up.
        s.synchronizeExternalLabels = [](const PhotoGroupList&, const std::optional<QString>&, std::function<void(int)> done) {
            done(0);
        };
        // Keeps every request as its own entry, so a test can tell one request for many files from
        // many requests.
        s.revealInFileManager = [this](const QStringList& paths) { revealed.push_back(paths); };
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override {
        view.reset();
        // Pending saves are written while the test's own mirror is still installed and the
        // temporary folder still exists. Restoring the mirror first could send a test's labels to
        // the saved one.
        PhotoMetadataStore::flushAll(3000);
        PhotoMetadataStore::setExternalLabelMirror(savedMirror_);
        BrowserServices::shared() = saved_;
    }

    // Creates the folder with the named files directly in it and returns its path.
    QString folderWith(const QString& name, const QStringList& files) {
        const QString folder = TestSupport::makeFolder(dir.path(), name);
        for (const QString& f : files)
            TestSupport::writeFile(folder, f);
        return folder;
    }

    ContentView& open(const QString& folder) {
        view = std::make_unique<ContentView>();
        view->controller().loadFolder(folder, true);
        // Waits for the load, because group() and the selection need the items. It is an EXPECT
        // since the function returns a value.
        EXPECT_TRUE(waitUntil([&] { return !view->state().isLoading(); }));
        return *view;
    }

    PhotoGroupPtr group(const QString& id) const {
        // Looks through the full item list and not the filtered one, so a group hidden by a filter
        // is still found. An unknown id is recorded as a test failure.
        for (const auto& g : view->state().items())
            if (g->id() == id)
                return g;
        ADD_FAILURE() << "no group " << id.toStdString();
        return nullptr;
    }

    bool key(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = QString(),
             bool autoRepeat = false) {
        // Hands the event straight to the window's handler, so neither keyboard focus nor the
        // event queue plays a part. The result tells whether the window took the key; false leaves
        // it to others.
        const QKeyEvent event(QEvent::KeyPress, qtKey, modifiers, text, autoRepeat);
        return view->handleKeyDownEvent(event);
    }

    QSet<QString> selected() const { return view->state().selectedIDs(); }
    std::optional<QString> current() const { return view->state().selectedID(); }
    std::optional<QString> anchor() const { return view->state().selectionAnchorID(); }

    QTemporaryDir dir;
    std::unique_ptr<ContentView> view;
    std::vector<QStringList> revealed;
    BrowserServices saved_;
    std::shared_ptr<ExternalLabelMirror> savedMirror_;
};

// Keeps the order of the list, so tests can check the order on show as well as the content.
QStringList ids(const PhotoGroupList& list) {
    QStringList out;
    for (const auto& g : list)
        out << g->id();
    return out;
}

QJsonObject metadataFile(const QString& folder) {
    // Call it after a flush, since saves are delayed. Text that is not valid JSON gives an empty
    // object, whose lookups yield 0 or an empty string, so a check fails instead of crashing.
    return QJsonDocument::fromJson(TestSupport::readFile(folder + "/" + PhotoMetadataStore::fileName)).object();
}

} // namespace

TEST_F(GridCullingTest, ClicksWithShiftAndCtrl) {
    open(folderWith("s", {"a.JPG", "b.JPG", "c.JPG", "d.JPG", "e.JPG", "f.JPG"}));
    constexpr auto shift = Qt::ShiftModifier;
    constexpr auto ctrl = Qt::ControlModifier;
    // One click and the state expected after it.
    struct Step {
        const char* what;
        const char* click;
        Qt::KeyboardModifiers modifiers;
        QSet<QString> selection;
        QString current, anchor;
    };
    // The steps build on each other, so their order matters. After "c" and shift on "e" the anchor
    // is still "c", which is why shift on "a" gives a to c. Ctrl on "b" then deselects it but
    // makes it the anchor, so the next range runs from b to d and drops a and e.
    const Step steps[] = {
        {"plain click", "c", Qt::NoModifier, {"c"}, "c", "c"},
        {"shift extends from the anchor", "e", shift, {"c", "d", "e"}, "e", "c"},
        {"a second shift range replaces the first", "a", shift, {"a", "b", "c"}, "a", "c"},
        {"ctrl adds", "e", ctrl, {"a", "b", "c", "e"}, "e", "e"},
        {"ctrl on a selected group removes it but makes it current", "b", ctrl, {"a", "c", "e"}, "b", "b"},
        {"shift with ctrl still makes a range", "d", shift | ctrl, {"b", "c", "d"}, "d", "b"},
        {"plain click resets", "f", Qt::NoModifier, {"f"}, "f", "f"},
    };
    for (const Step& step : steps) {
        view->selectItem(group(step.click), step.modifiers);
        EXPECT_EQ(selected(), step.selection) << step.what;
        EXPECT_EQ(current(), step.current) << step.what;
        EXPECT_EQ(anchor(), step.anchor) << step.what;
        // A click also gives the grid the focus, whichever modifiers are held.
        EXPECT_TRUE(view->state().gridIsFocused()) << step.what;
    }

    // Clears the selection and the anchor with it, so the following shift click has nothing to
    // extend from.
    view->controller().selectSingle(std::nullopt);
    view->selectItem(group("b"), shift);
    EXPECT_EQ(selected(), QSet<QString>{"b"}) << "shift without an anchor is a plain click";
    EXPECT_EQ(anchor(), "b");
    view->controller().selectSingle(std::nullopt);
    // Sets the selection directly, which leaves the anchor empty: a selected group without an
    // anchor, a state the clicks above do not produce.
    view->state().setSelectedIDs({"a"});
    view->selectItem(group("c"), shift | ctrl);
    EXPECT_EQ(selected(), (QSet<QString>{"a", "c"})) << "without an anchor, shift with ctrl toggles";
}

TEST_F(GridCullingTest, ShiftRangesCoverOnlyTheGroupsOnShow) {
    open(folderWith("s", {"a.JPG", "b.NEF", "c.JPG", "d.NEF", "e.JPG"}));
    view->selectItem(group("a"), Qt::NoModifier);
    view->state().setFileTypeFilter(PhotoFileTypeFilter::jpeg);
    view->selectItem(group("e"), Qt::ShiftModifier);
    // The RAW files b and d lie between the two clicks but are filtered out, so the range skips
    // them.
    EXPECT_EQ(selected(), (QSet<QString>{"a", "c", "e"}));

    // The anchor hidden by the filter: a plain click, which moves the anchor.
    view->state().setFileTypeFilter(PhotoFileTypeFilter::all);
    // Needs the full view again, as b is a RAW file and must be on show to be clicked and become
    // the anchor.
    view->selectItem(group("b"), Qt::NoModifier);
    view->state().setFileTypeFilter(PhotoFileTypeFilter::jpeg);
    view->selectItem(group("e"), Qt::ShiftModifier);
    EXPECT_EQ(selected(), QSet<QString>{"e"});
    EXPECT_EQ(anchor(), "e");
}

TEST_F(GridCullingTest, CommandsActOnTheSelectionOnShowOrElseTheCurrentItem) {
    open(folderWith("s", {"a.JPG", "b.NEF", "c.JPG", "d.NEF"}));
    // Nothing selected and no current item: the commands have nothing to act on.
    EXPECT_TRUE(view->controller().selectedGroups().empty());
    // The current item c stays outside the selection on purpose. As long as a selected group is on
    // show, c is not added to the result.
    view->state().setSelectedIDs({"d", "a", "b"});
    view->state().setSelectedID(QString("c"));
    EXPECT_EQ(ids(view->controller().selectedGroups()), (QStringList{"a", "b", "d"})) << "in the order on show";
    view->state().setFileTypeFilter(PhotoFileTypeFilter::jpeg);
    EXPECT_EQ(ids(view->controller().selectedGroups()), QStringList{"a"});
    view->state().setSelectedIDs({"b", "d"});
    EXPECT_EQ(ids(view->controller().selectedGroups()), QStringList{"c"}) << "all selected hidden: the current item alone";
    view->state().setSelectedIDs({});
    // An id that matches no group yields an empty list.
    view->state().setSelectedID(QString("zz"));
    EXPECT_TRUE(view->controller().selectedGroups().empty());
}

TEST_F(GridCullingTest, DecisionsReachTheMetadataFileTheFileTagsAndTheSidecars) {
    // The real mirror, because this test reads the tags and sidecars that it writes.
    PhotoMetadataStore::setExternalLabelMirror(std::make_shared<FileLabelMirror>());
    // One of each kind: a JPEG and RAW pair, a lone JPEG, a lone RAW file and a video.
    const QString folder = folderWith("s", {"IMG_1.JPG", "IMG_1.NEF", "IMG_2.JPG", "IMG_3.CR2", "clip.MOV"});
    open(folder);
    view->controller().setLabel(1, {group("img_1")});
    view->controller().setFlag(CullingFlag::pick, {group("img_1")});
    view->controller().setBulkLabel(5, {group("img_2"), group("img_3")});
    view->controller().setFlag(CullingFlag::reject, {group("img_2"), group("img_3")});
    // A video's id carries its type after a line break, while its key in the metadata file is
    // plain clip.mov.
    const PhotoGroupPtr clip = group("clip\nvideo:mov");
    ASSERT_TRUE(clip);
    view->controller().setLabel(4, {clip});
    EXPECT_EQ(group("img_1")->labelNumber(), 1) << "the group shows the decision at once";
    EXPECT_EQ(group("img_1")->flag(), CullingFlag::pick);
    EXPECT_EQ(group("img_3")->labelNumber(), 5);

    // The decisions above show in memory at once but are saved later. Reading the files before
    // this flush has ended could find them missing or old.
    ASSERT_TRUE(PhotoMetadataStore::flushAll(5000));
    const QJsonObject json = metadataFile(folder);
    EXPECT_EQ(json["img_1"].toObject()["labelNumber"].toInt(), 1);
    EXPECT_EQ(json["img_1"].toObject()["flag"].toString(), "pick");
    EXPECT_EQ(json["img_2"].toObject()["labelNumber"].toInt(), 5);
    EXPECT_EQ(json["img_3"].toObject()["flag"].toString(), "reject");
    EXPECT_EQ(json["clip.mov"].toObject()["labelNumber"].toInt(), 4) << "a video's key keeps its extension";

    // The pair gets a sidecar because of its RAW file. Label 1 is written there as Red and label 5
    // as Blue.
    EXPECT_TRUE(TestSupport::readFile(folder + "/IMG_1.xmp").contains("xmp:Label=\"Red\""));
    EXPECT_TRUE(TestSupport::readFile(folder + "/IMG_3.xmp").contains("xmp:Label=\"Blue\""));
    EXPECT_FALSE(QFile::exists(folder + "/IMG_2.xmp")) << "a JPEG takes no sidecar";
    // Some file systems keep no user attributes; the tag checks are left out there.
    if (TestSupport::supportsUserXattrs(folder)) {
        // The file tags number the colours differently from the labels: label 1 is stored as 6,
        // label 5 as 4 and label 4 as 2. The two numbers must not be compared directly.
        EXPECT_EQ(FileLabels::read(folder + "/IMG_1.JPG"), 6);
        EXPECT_EQ(FileLabels::read(folder + "/IMG_1.NEF"), 6);
        EXPECT_EQ(FileLabels::read(folder + "/IMG_3.CR2"), 4) << "blue";
        EXPECT_EQ(FileLabels::read(folder + "/clip.MOV"), 2) << "green";
    }
    // Label 0 removes the label. The flag is stored beside it and has to survive, while the
    // sidecar and the tag lose their colour.
    view->controller().setLabel(0, {group("img_1")});
    ASSERT_TRUE(PhotoMetadataStore::flushAll(5000));
    EXPECT_EQ(metadataFile(folder)["img_1"].toObject()["flag"].toString(), "pick") << "a label keeps the flag";
    EXPECT_FALSE(TestSupport::readFile(folder + "/IMG_1.xmp").contains("xmp:Label=\"Red\""));
    if (TestSupport::supportsUserXattrs(folder)) {
        EXPECT_EQ(FileLabels::read(folder + "/IMG_1.JPG"), 0);
    }
}

TEST_F(GridCullingTest, OneStoreCallPerFolderAndAtMost128CachedStores) {
    auto mirror = std::make_shared<CountingMirror>();
    PhotoMetadataStore::setExternalLabelMirror(mirror);
    const QString home = folderWith("home", {"h1.JPG", "h2.JPG"});
    const QString other = folderWith("other", {"o1.JPG", "o2.JPG", "o3.JPG"});
    const QString third = folderWith("third", {"t1.JPG"});
    open(home);
    PhotoGroupList results;
    // The folders alternate, so the files of one folder must be gathered from the whole list.
    // Handing on only neighbouring files together would give five calls instead of three.
    for (const QString& path : {home + "/h1.JPG", other + "/o1.JPG", home + "/h2.JPG", third + "/t1.JPG",
                                other + "/o2.JPG", other + "/o3.JPG"}) {
        const QString stem = QFileInfo(path).completeBaseName().toLower();
        results.push_back(makePhotoGroup(stem, QFileInfo(path).completeBaseName(), {path}, 0, 0, CullingFlag::none));
    }
    // Puts the window into search mode by hand, with results from three folders, without running a
    // search.
    view->state().setIsGlobalSearch(true);
    view->state().setItems(results);
    view->controller().setLabel(3, results);
    ASSERT_EQ(mirror->calls.size(), 3u) << "one hand-off per folder";
    // A set, because the order in which the folders are handled does not matter. The order of the
    // files within a folder does, and is checked.
    QSet<QStringList> batches;
    for (const auto& call : mirror->calls)
        batches.insert(call.urls);
    EXPECT_TRUE(batches.contains(QStringList({other + "/o1.JPG", other + "/o2.JPG", other + "/o3.JPG"})));
    EXPECT_TRUE(batches.contains(QStringList({home + "/h1.JPG", home + "/h2.JPG"})));
    const auto& cache = view->state().globalSearchMetadataStoreCache();
    EXPECT_EQ(cache.size(), 3);
    EXPECT_TRUE(cache.contains(home)) << "during a search the open folder is served from the cache too";
    // Compares the objects: two stores for one file could each save their own state over the
    // other's.
    EXPECT_EQ(cache.value(home), view->state().metadataStore()) << "one store object per folder";
    for (const auto& g : results)
        EXPECT_EQ(g->labelNumber(), 3);

    // Many folders: the cache never holds more than 128 stores.
    for (int i = 0; i < 140; ++i) {
        // A new folder each time. These 140 and the three from before exceed the limit of 128, so
        // older stores must be dropped.
        const QString path = dir.path() + "/many/f" + QString::number(i) + "/x.JPG";
        view->controller().metadataStore(makePhotoGroup("x", "x", {path}, 0, 0, CullingFlag::none));
        ASSERT_LE(view->state().globalSearchMetadataStoreCache().size(), 128);
    }
    // The limit is also reached, so the cache drops only what it must and does not start over.
    EXPECT_EQ(view->state().globalSearchMetadataStoreCache().size(), 128);

    // Outside a search the open folder's own store serves.
    view->state().setIsGlobalSearch(false);
    EXPECT_EQ(view->controller().metadataStore(results[0]), view->state().metadataStore());
}

TEST_F(GridCullingTest, KeysDecideAndMoveOn) {
    auto mirror = std::make_shared<CountingMirror>();
    PhotoMetadataStore::setExternalLabelMirror(mirror);
    const QString folder = folderWith("s", {"a.JPG", "b.JPG", "c.JPG", "d.JPG"});
    open(folder);
    // With no current item the handler declines the key and leaves it to others.
    EXPECT_FALSE(key(Qt::Key_P, Qt::NoModifier, "p")) << "no current item: plain keys pass";
    EXPECT_FALSE(key(Qt::Key_Right));
    // With Ctrl held the text is a control character, here 0x01 and not "a", so the text alone
    // would not identify the key.
    EXPECT_TRUE(key(Qt::Key_A, Qt::ControlModifier, "\x01")) << "Ctrl+A works without a current item";
    EXPECT_EQ(selected().size(), 4);
    EXPECT_EQ(current(), "a");

    // Back to one selected group, as the decisions below would otherwise cover all four.
    view->controller().selectSingle(QString("a"));
    EXPECT_TRUE(key(Qt::Key_P, Qt::NoModifier, "p"));
    EXPECT_EQ(group("a")->flag(), CullingFlag::pick);
    EXPECT_EQ(current(), "b");
    // Shift and the capital letter make no difference to X. The decision moves the selection from
    // b to c.
    EXPECT_TRUE(key(Qt::Key_X, Qt::ShiftModifier, "X"));
    EXPECT_EQ(group("b")->flag(), CullingFlag::reject);
    EXPECT_TRUE(key(Qt::Key_U, Qt::NoModifier, "u"));
    EXPECT_EQ(current(), "c") << "U stays";
    EXPECT_TRUE(key(Qt::Key_3, Qt::NoModifier, "3"));
    EXPECT_EQ(group("c")->labelNumber(), 3);
    EXPECT_EQ(current(), "d");
    EXPECT_TRUE(key(Qt::Key_0, Qt::NoModifier, "0"));
    EXPECT_EQ(current(), "d") << "0 stays";
    // The colours end at 7, so 8 is not a label key and is passed on.
    EXPECT_FALSE(key(Qt::Key_8, Qt::NoModifier, "8"));
    EXPECT_FALSE(key(Qt::Key_S, Qt::ControlModifier, "\x13")) << "Ctrl+S reaches the menus";
    // Ctrl+P is taken like plain P, unlike Ctrl+S above.
    EXPECT_TRUE(key(Qt::Key_P, Qt::ControlModifier, "\x10"));
    EXPECT_EQ(group("d")->flag(), CullingFlag::pick);
    EXPECT_EQ(current(), "d") << "at the last group the decision is made and the selection stays";
    EXPECT_TRUE(key(Qt::Key_Left));
    EXPECT_EQ(current(), "c");
    // An arrow key moves the anchor along, so a later shift click extends from the new place.
    EXPECT_EQ(anchor(), "c");

    // Several selected: the decision covers them all, then one neighbour is left selected.
    view->state().setSelectedIDs({"a", "b", "c"});
    // The current item b is in the middle, so its neighbour c is the one left selected.
    view->state().setSelectedID(QString("b"));
    EXPECT_TRUE(key(Qt::Key_6, Qt::NoModifier, "6"));
    for (const char* id : {"a", "b", "c"})
        EXPECT_EQ(group(id)->labelNumber(), 6) << id;
    EXPECT_EQ(selected(), QSet<QString>{"c"});

    // Held down: every repeat decides the next photo once.
    view->controller().selectSingle(QString("a"));
    // Forgets the hand-offs of the earlier keys, so the count below is that of the held key alone.
    mirror->calls.clear();
    // One press and three repeats label a, b, c and d in turn. The fourth acts on the last group,
    // where the selection can move no further.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(key(Qt::Key_2, Qt::NoModifier, "2", i > 0));
    EXPECT_EQ(mirror->calls.size(), 4u);
    EXPECT_EQ(mirror->calls.back().urls, QStringList{folder + "/d.JPG"});
}

TEST_F(GridCullingTest, ALabelThatHidesTheCurrentItemMovesToTheFirstOnShow) {
    PhotoMetadataStore::setExternalLabelMirror(std::make_shared<CountingMirror>());
    open(folderWith("s", {"a.JPG", "b.JPG", "c.JPG", "d.JPG"}));
    // All four need label 1 first, or the filter below would hide them.
    view->controller().setLabel(1, {group("a"), group("b"), group("c"), group("d")});
    view->state().setSelectedFilterLabels({1});
    view->controller().selectSingle(QString("c"));
    // Label 2 takes c out of the filtered view. The selection does not go on to the neighbour d
    // but to the first group on show.
    EXPECT_TRUE(key(Qt::Key_2, Qt::NoModifier, "2"));
    EXPECT_EQ(ids(view->controller().filteredItems()), (QStringList{"a", "b", "d"}));
    EXPECT_EQ(current(), "a");
}

TEST_F(GridCullingTest, ContextMenuActsOnTheSelectionOrTheClickedGroupAlone) {
    PhotoMetadataStore::setExternalLabelMirror(std::make_shared<CountingMirror>());
    const QString folder = folderWith("s", {"a.JPG", "a.NEF", "b.JPG", "c.JPG", "d.JPG", "e.JPG", "f.JPG"});
    open(folder);
    // Selects the five groups a to e; f stays outside for the second half of the test.
    view->selectItem(group("a"), Qt::NoModifier);
    view->selectItem(group("e"), Qt::ShiftModifier);

    // Finds an action by the texts on its path, one menu level for each part: "Warna/Hijau" looks
    // for Warna and then for Hijau in its submenu. Gives null if a part is missing or has no
    // submenu.
    auto actionNamed = [](QMenu* menu, const QString& path) -> QAction* {
        const QStringList parts = path.split('/');
        QMenu* m = menu;
        for (int i = 0; i < parts.size(); ++i) {
            QAction* found = nullptr;
            for (QAction* a : m->actions())
                if (a->text() == parts[i])
                    found = a;
            if (!found)
                return nullptr;
            if (i + 1 == parts.size())
                return found;
            m = found->menu();
            if (!m)
                return nullptr;
        }
        return nullptr;
    };

    // The caller owns the menu that is returned, hence the unique_ptr. The clicked group c belongs
    // to the selection, so the commands cover all five groups.
    std::unique_ptr<QMenu> menu(view->contextMenu(group("c")));
    QStringList top;
    for (QAction* a : menu->actions())
        top << (a->isSeparator() ? QString("-") : a->text());
    EXPECT_EQ(top, (QStringList{"Buka Workspace Culling", "Tampilkan di Pengelola File", "-", "Warna", "Status", "-",
                                "Salin selected photos…", "Pindahkan selected photos…", "Ganti Nama selected photos…",
                                "Simpan selected photos sebagai…", "-", "Hapus selected photos", "-", "Jenis file",
                                "5 file/kelompok dipilih"}));
    // The count line is information only. It is reached by its place, as the slash in its text
    // would split it into two path parts.
    EXPECT_FALSE(menu->actions().last()->isEnabled());
    QStringList colours;
    for (QAction* a : actionNamed(menu.get(), "Warna")->menu()->actions())
        colours << (a->isSeparator() ? QString("-") : a->text());
    EXPECT_EQ(colours, (QStringList{"Tanpa Label", "-", "Merah", "Oranye", "Kuning", "Hijau", "Biru", "Ungu",
                                    "Abu-abu"}));

    // Hijau is the fourth colour after the separator, so it sets label 4.
    actionNamed(menu.get(), "Warna/Hijau")->trigger();
    for (const char* id : {"a", "b", "c", "d", "e"})
        EXPECT_EQ(group(id)->labelNumber(), 4) << id;
    // f was not selected and keeps no label.
    EXPECT_EQ(group("f")->labelNumber(), 0);
    actionNamed(menu.get(), "Status/Reject")->trigger();
    EXPECT_EQ(group("d")->flag(), CullingFlag::reject);
    actionNamed(menu.get(), "Tampilkan di Pengelola File")->trigger();
    ASSERT_EQ(revealed.size(), 1u);
    // Five groups but six files, since a brings both its JPEG and its RAW file.
    EXPECT_EQ(revealed[0], (QStringList{folder + "/a.JPG", folder + "/a.NEF", folder + "/b.JPG", folder + "/c.JPG",
                                        folder + "/d.JPG", folder + "/e.JPG"}))
        << "one request, group after group";

    // Outside the selection: that group alone, no count line, the selection stays.
    std::unique_ptr<QMenu> single(view->contextMenu(group("f")));
    // With no count line the file kind menu is the last entry.
    EXPECT_EQ(single->actions().last()->text(), "Jenis file");
    actionNamed(single.get(), "Status/Pick")->trigger();
    actionNamed(single.get(), "Warna/Merah")->trigger();
    EXPECT_EQ(group("f")->flag(), CullingFlag::pick);
    EXPECT_EQ(group("f")->labelNumber(), 1);
    // The actions on f have not touched the selected groups: e keeps its earlier rejection and all
    // five stay selected.
    EXPECT_EQ(group("e")->flag(), CullingFlag::reject);
    EXPECT_EQ(selected().size(), 5);
    // The entries for undecided and for no label take the two decisions on f back.
    actionNamed(single.get(), "Status/Belum Diputuskan")->trigger();
    actionNamed(single.get(), "Warna/Tanpa Label")->trigger();
    EXPECT_EQ(group("f")->flag(), CullingFlag::none);
    EXPECT_EQ(group("f")->labelNumber(), 0);

    // The file kind filters the grid; in a folder it starts no search and no reload.
    actionNamed(single.get(), "Jenis file/Tampilkan RAW saja")->trigger();
    EXPECT_EQ(view->state().fileTypeFilter(), PhotoFileTypeFilter::raw);
    // The pair a stays on show because one of its files is RAW.
    EXPECT_EQ(ids(view->controller().filteredItems()), QStringList{"a"});
    EXPECT_FALSE(view->state().isLoading());
    const std::pair<const char*, PhotoFileTypeFilter> kinds[] = {
        {"Jenis file/Tampilkan JPEG saja", PhotoFileTypeFilter::jpeg},
        {"Jenis file/Tampilkan Video saja", PhotoFileTypeFilter::video},
        {"Jenis file/Tampilkan Foto + Video", PhotoFileTypeFilter::all}};
    // Ends with all kinds, so no filter is left on.
    for (const auto& [path, filter] : kinds) {
        actionNamed(single.get(), path)->trigger();
        EXPECT_EQ(view->state().fileTypeFilter(), filter) << path;
    }

    // The menu's decisions go through the same delayed saving as the others, so they are flushed
    // before the file is read.
    ASSERT_TRUE(PhotoMetadataStore::flushAll(5000));
    EXPECT_EQ(metadataFile(folder)["d"].toObject()["flag"].toString(), "reject");
    EXPECT_EQ(metadataFile(folder)["a"].toObject()["labelNumber"].toInt(), 4);
}
