// The controls above the grid and the sidebar's search controls: thumbnail
// steps, the Sortir menu's marks and effects, select-all by colour, the
// toolbar's enabled rules, the subfolder strip's layouts and its hint, the
// scope menu's entries and the search field's focus reports.
#include "browser/BrowserServices.h"
#include "browser/ColorOrganizationMenu.h"
#include "browser/ContentView.h"
#include "browser/FolderTreeView.h"
#include "browser/SearchScopeMenu.h"
#include "browser/SidebarSearchField.h"
#include "browser/SubfolderStripLayout.h"
#include "browser/SubfolderStripView.h"
#include "browser/ThumbnailSizeSteps.h"
#include "browser/ToolbarSwitch.h"
#include "browser/ToolbarView.h"
#include "library/FolderNode.h"
#include "platform/core/Settings.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using TestSupport::spin;
using TestSupport::waitUntil;

// Going down, 178 gives 160, and the next step of 142 is held at 150. Going up, 232 + 18 lands
// exactly on 250, and one more step stays there.
TEST(ThumbnailSizeSteps, ButtonsStepBy18AndStayInsideTheRange) {
    double size = 178;
    std::vector<double> down;
    for (int i = 0; i < 3; ++i)
        down.push_back(size = ThumbnailSizeSteps::smaller(size));
    EXPECT_EQ(down, (std::vector<double>{160, 150, 150}));
    size = 178;
    std::vector<double> up;
    for (int i = 0; i < 5; ++i)
        up.push_back(size = ThumbnailSizeSteps::larger(size));
    EXPECT_EQ(up, (std::vector<double>{196, 214, 232, 250, 250}));
}

// Stops lie at 150 + 8n, and a value halfway between two goes up: 154 becomes 158, and 178 becomes
// 182. The end of the range is not on that grid (the last regular stop is 246), so 250 is an extra
// stop and 248, halfway between them, goes to 250. Values outside the range land on its nearer
// end.
TEST(ThumbnailSizeSteps, TheSliderStopsEvery8From150AndAt250) {
    const std::vector<std::pair<double, double>> cases = {
        {140, 150}, {150, 150}, {153, 150}, {154, 158}, {178, 182}, {246, 246}, {247, 246}, {248, 250}, {250, 250},
        {260, 250}};
    for (const auto& [raw, stop] : cases)
        EXPECT_EQ(ThumbnailSizeSteps::sliderStop(raw), stop) << raw;
}

// A vertical list takes 57 per row up to a cap of 172: three rows need 171 and still fit, while
// four would need 228 and are cut to 172. The horizontal list is 84 high whatever the number of
// folders.
TEST(SubfolderStripLayout, HeightsAndLayoutChoice) {
    EXPECT_EQ(SubfolderStripLayout::listHeight(1, true), 57);
    EXPECT_EQ(SubfolderStripLayout::listHeight(2, true), 114);
    EXPECT_EQ(SubfolderStripLayout::listHeight(3, true), 171);
    EXPECT_EQ(SubfolderStripLayout::listHeight(4, true), 172);
    EXPECT_EQ(SubfolderStripLayout::listHeight(40, true), 172);
    EXPECT_EQ(SubfolderStripLayout::listHeight(3, false), 84);
    // Only the exact lower-case word selects the vertical layout; a different case or an unknown
    // word falls back to horizontal.
    for (const char* stored : {"horizontal", "", "Vertical", "diagonal"})
        EXPECT_FALSE(SubfolderStripLayout::isVertical(stored)) << stored;
    EXPECT_TRUE(SubfolderStripLayout::isVertical("vertical"));
    for (int n = 1; n <= 3; ++n)
        EXPECT_LE(SubfolderStripLayout::contentLength(n, true), SubfolderStripLayout::listHeight(n, true))
            << "up to three rows fit without scrolling";
}

TEST(SearchScopeMenu, EntriesFollowTheScopeAndTheVolumes) {
    using K = SearchScopeMenu::Entry::Kind;
    // Reduces the entries to their kinds, so that the order and the dividers can be compared apart
    // from titles and folders.
    auto kinds = [](const std::vector<SearchScopeMenu::Entry>& entries) {
        std::vector<K> out;
        for (const auto& e : entries)
            out.push_back(e.kind);
        return out;
    };
    const auto none = SearchScopeMenu::entries(PhotoSearchScope::allDrives(), {});
    EXPECT_EQ(kinds(none), (std::vector<K>{K::allDrives, K::divider, K::pickFolder}));
    EXPECT_EQ(none.front().title, "Semua drive");
    EXPECT_EQ(none.back().title, "Pilih folder…");

    QTemporaryDir dir;
    const QString card = TestSupport::makeFolder(dir.path(), "EOS_DIGITAL");
    // No folder named Shoot is created here, so the title has to come from the path alone. A scope
    // that is a folder adds its own entry and a divider at the top; each volume follows the
    // all-drives entry.
    const auto located = SearchScopeMenu::entries(PhotoSearchScope::location(dir.path() + "/Shoot"),
                                                  {FolderNode::make(card)});
    EXPECT_EQ(kinds(located), (std::vector<K>{K::currentScope, K::divider, K::allDrives, K::volume, K::divider,
                                              K::pickFolder}));
    EXPECT_EQ(located[0].title, "Shoot");
    EXPECT_EQ(located[0].symbol, "folder");
    EXPECT_EQ(located[3].title, "EOS_DIGITAL");
    EXPECT_EQ(located[3].folder, card);
    EXPECT_EQ(SearchScopeMenu::entries(PhotoSearchScope::location("/mnt/"), {})[0].title, "/mnt/")
        << "an empty last component shows the path";
}

TEST(SearchScopeMenu, ChoosingAnEntrySetsTheScope) {
    QTemporaryDir dir;
    const QString card = TestSupport::makeFolder(dir.path(), "CARD");
    SearchScopeMenu menu;
    std::vector<PhotoSearchScope> chosen;
    int picks = 0;
    menu.onChooseScope = [&](const PhotoSearchScope& s) { chosen.push_back(s); };
    menu.onPickSearchFolder = [&] { ++picks; };
    // The folder name holds an ampersand on purpose: the tooltip shows it as it is, while a menu
    // text needs it doubled, because QMenu takes a single one as the mark of a shortcut letter.
    menu.setValues(PhotoSearchScope::location(dir.path() + "/A & B"), {FolderNode::make(card)});
    EXPECT_EQ(menu.toolTip(), "A & B");
    EXPECT_EQ(menu.property("symbol").toString(), "folder");
    QList<QAction*> actions = menu.builtMenu()->actions();
    // The order is current scope, divider, all drives, volume, divider, pick folder. The triggers
    // below use these positions, so a wrong count has to stop the test here.
    ASSERT_EQ(actions.size(), 6);
    EXPECT_EQ(actions[0]->text(), "A && B") << "an ampersand is shown, not taken as a shortcut";
    actions[0]->trigger();  // the current folder: nothing
    actions[2]->trigger();
    actions[3]->trigger();
    actions[5]->trigger();
    // Four entries were triggered but only two report a scope: the current folder reports nothing,
    // and the folder picker has its own callback.
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0], PhotoSearchScope::allDrives());
    EXPECT_EQ(chosen[1], PhotoSearchScope::location(card));
    EXPECT_EQ(picks, 1);
    menu.setValues(PhotoSearchScope::allDrives(), {});
    EXPECT_EQ(menu.toolTip(), "Semua drive");
}

TEST(SidebarSearchField, ClearButtonAndFocusReports) {
    QWidget window;
    auto* other = new QLineEdit(&window);
    auto* field = new SidebarSearchField(&window);
    field->move(0, 40);
    std::vector<bool> focus;
    QStringList texts;
    field->onFocusChanged = [&](bool f) { focus.push_back(f); };
    field->onTextChanged = [&](const QString& t) { texts << t; };
    window.show();
    window.activateWindow();
    // Qt gives keyboard focus only to a widget in the active window, so without this wait the
    // focus reports below could be missing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Focus is parked on the other field first, so that the search field's first report can only
    // come from the explicit setFocus below.
    other->setFocus();
    spin(20);
    EXPECT_TRUE(focus.empty()) << "showing reports nothing";
    EXPECT_FALSE(field->clearButton()->isVisible());
    field->lineEdit()->setFocus();
    QTest::keyClick(field->lineEdit(), Qt::Key_A);
    EXPECT_EQ(texts, QStringList{"a"});
    EXPECT_TRUE(field->clearButton()->isVisible());
    // Clearing by the button counts as an edit: the callback receives the empty text and the
    // button hides itself again.
    QTest::mouseClick(field->clearButton(), Qt::LeftButton);
    EXPECT_EQ(texts, (QStringList{"a", ""}));
    EXPECT_FALSE(field->clearButton()->isVisible());
    other->setFocus();
    spin(20);
    // Exactly one gain and one loss. The click on the clear button must not show up here; if it
    // took the focus away and gave it back, the list would hold four values.
    EXPECT_EQ(focus, (std::vector<bool>{true, false}));
    // Text set from code differs from typed text in one way only: the callback stays silent. The
    // clear button still follows the new content.
    field->setText("set by the window");
    EXPECT_EQ(texts.size(), 2) << "the window's own text is not echoed";
    EXPECT_TRUE(field->clearButton()->isVisible());
}

TEST(FolderTreeRowMenu, SearchEntriesComeBeforeOpening) {
    FolderTreeView tree;
    QString searchedIn, scoped, opened;
    tree.onSearchInLocation = [&](const QString& f) { searchedIn = f; };
    tree.onSetSearchScope = [&](const QString& f) { scoped = f; };
    tree.onOpenFolder = [&](const QString& f) { opened = f; };
    QMenu menu;
    tree.buildRowMenu(menu, "/data/Shoot");
    // Separators are written as a dash and keep their place in the list, which is why the entry
    // that opens the folder is triggered as number 3 and not 2.
    QStringList titles;
    for (QAction* a : menu.actions())
        titles << (a->isSeparator() ? QString("-") : a->text());
    EXPECT_EQ(titles, (QStringList{"Cari di folder ini", "Jadikan scope pencarian", "-", "Buka folder"}));
    menu.actions()[0]->trigger();
    menu.actions()[1]->trigger();
    menu.actions()[3]->trigger();
    EXPECT_EQ(searchedIn, "/data/Shoot");
    EXPECT_EQ(scoped, "/data/Shoot");
    EXPECT_EQ(opened, "/data/Shoot");
}

namespace {

// Runs a real ContentView on top of stubbed services. The services are one shared object for the
// whole process, so each test saves them, replaces the parts it must control and puts them back at
// the end.
class TopBarsTest : public ::testing::Test {
protected:
    // The services are saved before anything is changed, and the stubs and the cleared layout
    // setting are in place before the view is created, so that it never sees the real ones or a
    // layout left by an earlier test.
    void SetUp() override {
        saved_ = BrowserServices::shared();
        BrowserServices& s = BrowserServices::shared();
        s.presentInfoAlert = [](const QString&, const QString&) {};
        s.loadThumbnailAsync = nullptr;
        // The result holds one entry per group, each without a date, so its length matches the
        // list that was passed in.
        s.captureDates = [](const PhotoGroupList& groups, std::function<void(int, int)>, std::function<bool()>) {
            return std::vector<std::optional<QDateTime>>(groups.size());
        };
        // Calls done at once with 0, so a caller that waits for the callback is not left hanging.
        s.synchronizeExternalLabels = [](const PhotoGroupList&, const std::optional<QString>&, std::function<void(int)> done) {
            done(0);
        };
        // Records each search as text@scope, for example "x@all" when no folder limits it, and
        // finds nothing. The tests read this list to see which searches were started and where.
        s.search = [this](const QString& q, const std::optional<QString>& scope, PhotoFileTypeFilter,
                          const QStringList&) {
            searches << q + "@" + scope.value_or("all");
            return PhotoGroupList();
        };
        Settings::remove(BrowserState::subfolderLayoutKey);
        view = std::make_unique<ContentView>();
    }
    // The view goes first: the search stub captures this fixture, and the view must not outlive
    // the stubs it may call. The real services return only after that.
    void TearDown() override {
        view.reset();
        Settings::remove(BrowserState::subfolderLayoutKey);
        BrowserServices::shared() = saved_;
    }
    // Loading finishes later, so this polls the loading flag and then refreshes, which brings the
    // widgets in line with the state before a test reads them. It returns false when the wait runs
    // out; callers assert on it.
    bool open(const QString& folder) {
        view->controller().loadFolder(folder, true);
        const bool ok = waitUntil([&] { return !view->state().isLoading(); });
        view->refreshNow();
        return ok;
    }
    // A group of the open folder with a label.
    void label(const QString& id, int number) {
        // A group's id is the file name without its extension, so "b" stands for b.JPG. An id that
        // is not in the list changes nothing and raises no failure.
        for (const auto& g : view->state().items())
            if (g->id() == id)
                g->setLabelNumber(number);
    }
    QTemporaryDir dir;
    std::unique_ptr<ContentView> view;
    QStringList searches;
    BrowserServices saved_;
};

// A QSet has no fixed order; sorting makes the comparison repeatable.
QStringList idsOf(const QSet<QString>& ids) {
    QStringList out(ids.begin(), ids.end());
    out.sort();
    return out;
}

} // namespace

TEST_F(TopBarsTest, SortEntriesMarkTheModeAndMoveTheDateSwitch) {
    ColorOrganizationMenu* menu = view->toolbar()->colorMenu();
    BrowserState& s = view->state();
    // Collects the titles of all marked sort modes, so a comparison with a single title also
    // proves that no second mode is marked. The menu is rebuilt first, and entries are looked up
    // again after that, so the marks reflect the current state.
    auto marked = [&] {
        menu->rebuild();
        QStringList out;
        for (PhotoSortMode m : PhotoSortModes::allCases)
            if (ColorOrganizationMenu::isMarked(menu->entry(PhotoSortModes::title(m))))
                out << PhotoSortModes::title(m);
        return out;
    };
    EXPECT_EQ(marked(), QStringList{"Nama: A → Z"});
    menu->entry("Tanggal: Baru → Lama")->trigger();
    EXPECT_TRUE(s.sortByDate());
    // Turning date sorting on from a name mode picks the ascending order, as the on/off entry
    // shows further down. Choosing the descending entry also turns it on, and must not end up
    // ascending.
    EXPECT_EQ(s.sortMode(), PhotoSortMode::captureDateDescending) << "the descending date mode stays";
    EXPECT_EQ(marked(), QStringList{"Tanggal: Baru → Lama"});
    menu->rebuild();
    EXPECT_TRUE(menu->entry("Sortir berdasarkan tanggal")->isChecked());
    // A name mode does two things: it sets the order and turns date sorting off.
    menu->entry("Nama: Z → A")->trigger();
    EXPECT_FALSE(s.sortByDate());
    EXPECT_EQ(s.sortMode(), PhotoSortMode::nameDescending);
    menu->rebuild();
    menu->entry("Nama: A → Z")->trigger();
    // The on/off entry from a name mode puts the mark on the ascending date mode.
    menu->rebuild();
    menu->entry("Sortir berdasarkan tanggal")->trigger();
    EXPECT_TRUE(s.sortByDate());
    EXPECT_EQ(marked(), QStringList{"Tanggal: Lama → Baru"});

    QStringList titles;
    // Plain dividers have no text and drop out here. In a QMenu the part after a tab is the
    // shortcut column, so only the part before it is compared.
    for (QAction* a : menu->actions())
        if (!a->text().isEmpty())  // the section heading is a separator with a text
            titles << a->text().section('\t', 0, 0);
    EXPECT_EQ(titles, (QStringList{"Urutkan", "Sortir berdasarkan tanggal", "Tanggal: Lama → Baru",
                                   "Tanggal: Baru → Lama", "Nama: A → Z", "Nama: Z → A", "Semua File",
                                   "Tampilkan yang Sudah Berwarna", "Tampilkan yang Belum Berwarna",
                                   "Pilih Semua yang Sudah Berwarna", "Pilih Semua yang Belum Berwarna",
                                   "Gabungkan Semua File Berwarna ke Folder…",
                                   "Pindahkan Semua File Berwarna ke Folder…"}));
    // These entries are actions and not states, so they must offer no check mark, unlike the date
    // switch above.
    for (const char* plain : {"Semua File", "Tampilkan yang Sudah Berwarna", "Pilih Semua yang Belum Berwarna"})
        EXPECT_FALSE(menu->entry(plain)->isCheckable()) << plain;
}

TEST_F(TopBarsTest, ColourPresetsAndSelectAllByColourKeepToWhatIsShown) {
    const QString folder = TestSupport::makeFolder(dir.path(), "shoot");
    // Four groups: b and c get a colour below, a and d stay without. c is the only raw file, which
    // lets the JPEG filter hide one coloured group and keep the other.
    for (const char* f : {"a.JPG", "b.JPG", "c.NEF", "d.JPG"})
        TestSupport::writeFile(folder, f);
    ASSERT_TRUE(open(folder));
    label("b", 2);
    label("c", 5);
    ColorOrganizationMenu* menu = view->toolbar()->colorMenu();
    BrowserState& s = view->state();
    menu->entry("Pilih Semua yang Sudah Berwarna")->trigger();
    EXPECT_EQ(idsOf(s.selectedIDs()), (QStringList{"b", "c"}));
    // Selecting many groups still leaves one main selection and one anchor for range selection,
    // both on the first selected group in display order. The grid takes the focus as well.
    EXPECT_EQ(s.selectedID(), "b");
    EXPECT_EQ(s.selectionAnchorID(), "b");
    EXPECT_TRUE(s.gridIsFocused());
    // A coloured group hidden by the file-type filter stays unselected.
    s.setFileTypeFilter(PhotoFileTypeFilter::jpeg);
    menu->entry("Pilih Semua yang Sudah Berwarna")->trigger();
    EXPECT_EQ(idsOf(s.selectedIDs()), QStringList{"b"});
    s.setFileTypeFilter(PhotoFileTypeFilter::all);
    menu->entry("Pilih Semua yang Belum Berwarna")->trigger();
    EXPECT_EQ(idsOf(s.selectedIDs()), (QStringList{"a", "d"}));
    // Presets.
    menu->entry("Tampilkan yang Sudah Berwarna")->trigger();
    // The coloured preset is a filter for all seven labels, and the uncoloured one is a filter for
    // label 0. An empty set, as "Semua File" leaves it, means that no colour filter is active.
    EXPECT_EQ(s.selectedFilterLabels(), (QSet<int>{1, 2, 3, 4, 5, 6, 7}));
    menu->entry("Tampilkan yang Belum Berwarna")->trigger();
    EXPECT_EQ(s.selectedFilterLabels(), QSet<int>{0});
    menu->entry("Pilih Semua yang Sudah Berwarna")->trigger();
    // The filter now shows only a and d, so no coloured group is left to select. The earlier
    // selection of these two must go, together with the main selection and the anchor, and not
    // stay behind.
    EXPECT_TRUE(s.selectedIDs().isEmpty()) << "every shown group is uncoloured";
    EXPECT_FALSE(s.selectedID());
    EXPECT_FALSE(s.selectionAnchorID());
    menu->entry("Semua File")->trigger();
    EXPECT_TRUE(s.selectedFilterLabels().isEmpty());
}

TEST_F(TopBarsTest, ToolbarReadsAndWritesTheWindowState) {
    ToolbarView* bar = view->toolbar();
    BrowserState& s = view->state();
    // Before any folder is opened, the title holds a prompt, the path is empty, and the controls
    // that need a folder or a history are off.
    view->refreshNow();
    EXPECT_EQ(bar->titleText(), "Pilih folder");
    EXPECT_EQ(bar->pathText(), "");
    EXPECT_FALSE(bar->subfolderSwitch()->isEnabled());
    EXPECT_FALSE(bar->dateSwitch()->isEnabled());
    EXPECT_FALSE(bar->backButton()->isEnabled());
    // 178 is not one of the slider's stops, which are 174 and 182 around it. A size that comes
    // from the state is shown as it is and is not snapped.
    EXPECT_EQ(bar->sizeSlider()->value(), 178) << "the initial size stands on the slider";

    // Steps and the slider.
    bar->smallerButton()->click();
    EXPECT_EQ(s.thumbnailSize(), 160);
    // Two steps up from 160: 178, then 196.
    bar->largerButton()->click();
    bar->largerButton()->click();
    EXPECT_EQ(s.thumbnailSize(), 196);
    view->refreshNow();
    // Snapping would turn 196 into 198, so this also shows that a refresh does not feed the
    // slider's value back into the size.
    EXPECT_EQ(bar->sizeSlider()->value(), 196);
    // A value set on the slider does snap: 201 lies between the stops 198 and 206 and is nearer to
    // 198. Both the state and the slider's handle end up on the stop.
    bar->sizeSlider()->setValue(201);
    EXPECT_EQ(s.thumbnailSize(), 198);
    EXPECT_EQ(bar->sizeSlider()->value(), 198);

    // File-type menu: no marks, the label shows the filter.
    QList<QAction*> types = bar->fileTypeButton()->menu()->actions();
    // The raw entry is triggered by its position below, so the count must hold before going on.
    ASSERT_EQ(types.size(), 4);
    QStringList titles;
    for (QAction* a : types) {
        titles << a->text();
        EXPECT_FALSE(a->isCheckable());
    }
    EXPECT_EQ(titles, (QStringList{"Foto + Video", "JPEG saja", "RAW saja", "Video saja"}));
    types[2]->trigger();
    EXPECT_EQ(s.fileTypeFilter(), PhotoFileTypeFilter::raw);
    // The button's text is read after a refresh, since it is derived from the filter in the state.
    view->refreshNow();
    EXPECT_EQ(bar->fileTypeButton()->text(), "RAW saja");

    // A folder makes the title two lines and the switches live; a second folder enables back.
    const QString a = TestSupport::makeFolder(dir.path(), "Wedding A");
    const QString b = TestSupport::makeFolder(dir.path(), "Wedding B");
    ASSERT_TRUE(open(a));
    EXPECT_EQ(bar->titleText(), "Wedding A");
    EXPECT_EQ(bar->pathText(), a);
    EXPECT_TRUE(bar->subfolderSwitch()->isEnabled());
    EXPECT_FALSE(bar->backButton()->isEnabled()) << "the first folder leaves the history empty";
    ASSERT_TRUE(open(b));
    // Opening the second folder put the first one into the history, which is what turns the button
    // on.
    EXPECT_TRUE(bar->backButton()->isEnabled());
    bar->backButton()->click();
    // Going back loads the folder again, so the current folder is checked only after that load has
    // ended.
    ASSERT_TRUE(waitUntil([&] { return !s.isLoading(); }));
    EXPECT_EQ(s.currentFolder(), a);

    bar->subfolderSwitch()->click();
    EXPECT_TRUE(s.includeSubfolders());
    // The switch starts another load. Waiting for it keeps that load from running into the sort
    // flags that are set by hand below.
    ASSERT_TRUE(waitUntil([&] { return !s.isLoading(); }));

    // The progress pair needs both flags.
    s.setSortByDate(true);
    // No real sort runs here; the flag and the progress pair are set directly, so the text can be
    // checked against fixed numbers.
    s.setIsDateSorting(true);
    s.setDateSortProgress({3, 40});
    view->refreshNow();
    EXPECT_FALSE(bar->dateProgress()->isHidden());
    EXPECT_EQ(bar->dateProgressLabel()->text(), "Memproses 3/40");
    EXPECT_TRUE(bar->dateSwitch()->isChecked());
    s.setSortByDate(false);
    // Set again after the other flag was switched off, so that the sorting flag is certainly on
    // and the hidden progress can only be due to date sorting being off.
    s.setIsDateSorting(true);
    view->refreshNow();
    EXPECT_TRUE(bar->dateProgress()->isHidden());
}

TEST_F(TopBarsTest, StripHintAndLayouts) {
    const QString shoot = TestSupport::makeFolder(dir.path(), "Shoot");
    // The folder holds one subfolder and no photo of its own. That combination shows the hint in
    // place of the grid.
    TestSupport::makeFolder(shoot, "Shooter 1");
    ASSERT_TRUE(open(shoot));
    SubfolderStripView* strip = view->subfolderStrip();
    EXPECT_FALSE(strip->isHidden());
    EXPECT_EQ(strip->titleText(), "Shoot");
    EXPECT_EQ(strip->countText(), "• 1 shooter/folder");
    EXPECT_EQ(strip->hintText(), "Pilih shooter/folder untuk membuka foto.");
    EXPECT_EQ(view->currentContent(), static_cast<QWidget*>(view->folderOnlyHint()));
    EXPECT_FALSE(strip->cardList()->isVerticalList());
    // The layout setting was removed before the view was made, so the strip starts horizontal with
    // its fixed height of 84.
    EXPECT_EQ(strip->cardList()->height(), 84);

    // A typed text (or a search) shows the empty state instead.
    view->state().setSearchText("x");
    // The hint has to go as soon as there is a text, so this is checked before waiting for the
    // search to end.
    view->refreshNow();
    EXPECT_NE(view->currentContent(), static_cast<QWidget*>(view->folderOnlyHint()));
    EXPECT_FALSE(strip->isHidden()) << "a search leaves the strip";
    ASSERT_TRUE(waitUntil([&] { return !view->state().isLoading(); }));
    // The scope is still all drives at this point, which the stub records as "all".
    ASSERT_EQ(searches, QStringList{"x@all"});

    // "Jadikan scope pencarian" with a text searches there; with none it only sets the scope.
    QMenu menu;
    strip->cardList()->buildCardMenu(menu, shoot + "/Shooter 1");
    // Entry 1 sets the scope. As the text "x" is still in place, the search runs once more, this
    // time inside the subfolder.
    menu.actions()[1]->trigger();
    EXPECT_EQ(view->state().searchScope(), PhotoSearchScope::location(shoot + "/Shooter 1"));
    // The second search is awaited through the stub's own record, because the list is indexed
    // right after.
    ASSERT_TRUE(waitUntil([&] { return searches.size() == 2; }));
    EXPECT_EQ(searches[1], "x@" + shoot + "/Shooter 1");

    // The layout picker writes the setting; the vertical list is 57 per row.
    ASSERT_TRUE(open(shoot));
    // The menu entry above left the scope on the subfolder; it is put back so that the layout
    // checks do not depend on it.
    view->state().setSearchScope(PhotoSearchScope::allDrives());
    strip->verticalSegment()->click();
    EXPECT_EQ(Settings::stringValue(BrowserState::subfolderLayoutKey).value_or(QString()), "vertical");
    view->refreshNow();
    EXPECT_TRUE(strip->cardList()->isVerticalList());
    // One subfolder makes one row, hence 57.
    EXPECT_EQ(strip->cardList()->height(), 57);
    EXPECT_TRUE(strip->verticalSegment()->isChecked());
    // The setting is written directly here, without the picker. The strip must follow it at the
    // next refresh, so the stored value decides and not the button clicked last.
    Settings::setValue(BrowserState::subfolderLayoutKey, "horizontal");
    view->refreshNow();
    EXPECT_TRUE(strip->horizontalSegment()->isChecked());
    EXPECT_FALSE(strip->verticalSegment()->isChecked());
    strip->verticalSegment()->click();
    view->refreshNow();

    // The subfolder switch changes the header line.
    view->state().setIncludeSubfolders(true);
    // Including subfolders loads the folder again; the header is read only after that load and a
    // refresh.
    ASSERT_TRUE(waitUntil([&] { return !view->state().isLoading(); }));
    view->refreshNow();
    EXPECT_EQ(strip->hintText(), "Semua foto dari subfolder akan digabung ke satu grid.");

    // A card opens its folder and records the parent.
    strip->cardList()->onOpen(shoot + "/Shooter 1");
    ASSERT_TRUE(waitUntil([&] { return !view->state().isLoading(); }));
    EXPECT_EQ(view->state().currentFolder(), shoot + "/Shooter 1");
    EXPECT_EQ(view->state().folderHistory().last(), shoot);
    view->refreshNow();
    // The opened folder has no subfolders of its own, so there is nothing for the strip to show.
    EXPECT_TRUE(strip->isHidden());
}

TEST_F(TopBarsTest, AStoredLayoutOtherThanVerticalIsHorizontalAndCardsDrawOnlyInView) {
    Settings::setValue(BrowserState::subfolderLayoutKey, "sideways");
    const QString shoot = TestSupport::makeFolder(dir.path(), "Big");
    for (int i = 0; i < 300; ++i)
        TestSupport::makeFolder(shoot, QString("Card %1").arg(i));
    // The view gets a real size and is shown before the folder opens, because the number of cards
    // drawn depends on the visible width.
    view->resize(1200, 800);
    view->show();
    ASSERT_TRUE(open(shoot));
    SubfolderCardList* list = view->subfolderStrip()->cardList();
    EXPECT_FALSE(list->isVerticalList());
    // repaint() draws at once, while update() would only schedule it, so the count below belongs
    // to this very drawing.
    list->viewport()->repaint();
    EXPECT_GT(list->lastPaintedCount(), 0);
    // Of 300 cards only those in view may be drawn. The upper limit of fewer than 10 fails if the
    // list ever paints them all.
    EXPECT_LT(list->lastPaintedCount(), 10);
    // A card's rectangle and the hit test must agree: the centre of card 1 has to lead back to
    // index 1. This is repeated at the far end after scrolling.
    EXPECT_EQ(list->cardAt(list->cardRectInViewport(1).center()), 1);
    list->horizontalScrollBar()->setValue(list->horizontalScrollBar()->maximum());
    // Indexes start at 0, so 299 is the last of the 300 cards.
    EXPECT_EQ(list->cardAt(list->cardRectInViewport(299).center()), 299) << "the last card is reachable";
}
