// The window's side of copy, move, gathering, rename and the Trash on real
// folders, with the alerts, the folder chooser and the prompts replaced.
#include "browser/BrowserServices.h"
#include "browser/ContentView.h"
#include "browser/ToolbarView.h"
#include "fileops/MoveOptions.h"
#include "library/PhotoMetadataStore.h"
#include "platform/core/Dispatch.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QToolButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using TestSupport::entryNames;
using TestSupport::waitUntil;
using TestSupport::writeFile;

namespace {

struct Alert {
    QString title, message;
};

// Swaps the shared service hooks for lambdas that record what the window asked for and answer from
// the fields chosen, confirm and typedName. A test lays out files with open(), drives the
// controller, waits with settle() or runEnded(), and then compares the recordings and the folders
// on disk.
class ContentViewTransfersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Copied before the first hook is replaced, because the services object is shared by the
        // whole process and TearDown puts this copy back.
        saved_ = BrowserServices::shared();
        BrowserServices& s = BrowserServices::shared();
        s.loadThumbnailAsync = nullptr;
        // Reports 0 through done before returning, so a step that waits for label synchronisation
        // continues at once and this hook writes nothing to the files.
        s.synchronizeExternalLabels = [](const PhotoGroupList&, const std::optional<QString>&, std::function<void(int)> done) {
            done(0);
        };
        s.mark = [this](const QString& line) { marks << line; };
        s.presentInfoAlert = [this](const QString& t, const QString& m) { alerts.push_back({t, m}); };
        s.presentFolderChooser = [this](const QString& prompt, const std::optional<QString>&) -> std::optional<QString> {
            prompts << prompt;
            return chosen;
        };
        s.presentTransferConfirmation = [this](const QString& message, const QString& informative,
                                               const QString& button) {
            // The three texts are joined into one string, so a single comparison checks the
            // question, the explanation and the button label together.
            confirmations << message + " | " + informative + " | " + button;
            return confirm;
        };
        s.presentRenamePrompt = [this](const QString& initial) -> std::optional<QString> {
            renamePrompts << initial;
            return typedName;
        };
        s.presentDeleteConfirmation = [this](const QString& message) {
            confirmations << message;
            return confirm;
        };
        shoot = TestSupport::makeFolder(dir.path(), "shoot");
        dst = TestSupport::makeFolder(dir.path(), "dst");
        chosen = dst;
    }
    void TearDown() override {
        // The view goes first, while the hooks it may still call point at a living fixture. The
        // services are restored afterwards, which drops the lambdas that captured this.
        view.reset();
        BrowserServices::shared() = saved_;
    }

    // Writes the files into shoot, each holding its own name as content, and returns once the
    // folder has loaded. The progress recorder is connected after that load, so the list starts
    // with what a later transfer publishes.
    ContentView& open(const QStringList& files) {
        for (const QString& f : files)
            writeFile(shoot, f, f.toUtf8());
        view = std::make_unique<ContentView>();
        view->controller().loadFolder(shoot, true);
        // EXPECT rather than ASSERT, because a fatal GoogleTest assertion needs a function that
        // returns void.
        EXPECT_TRUE(settle());
        QObject::connect(&view->state(), &BrowserState::fieldChanged, [this](BrowserState::Field f) {
            if (f == BrowserState::Field::transferProgress) {
                const auto p = view->state().transferProgress();
                // A published value becomes "done/total", such as "1/2", and a cleared value
                // becomes "none".
                progress << (p ? QString("%1/%2").arg(p->done).arg(p->total) : QString("none"));
            }
        });
        return *view;
    }
    // Waits for the loading flag to drop, so it returns at once when no load is under way. Call it
    // after the step that starts the load.
    bool settle() { return waitUntil([&] { return !view->state().isLoading(); }); }
    bool runEnded() { return waitUntil([&] { return !view->state().transferBusy(); }, 20000); }
    // Gives the first group in the current items with this display name, or nullptr. After a
    // rename or reload, look the group up again to see its new state.
    PhotoGroupPtr named(const QString& name) {
        for (const PhotoGroupPtr& g : view->state().items())
            if (g->displayName() == name)
                return g;
        return nullptr;
    }

    QTemporaryDir dir;
    QString shoot, dst;
    std::unique_ptr<ContentView> view;
    std::vector<Alert> alerts;
    QStringList marks, prompts, confirmations, renamePrompts, progress;
    // No value plays the part of a cancelled folder panel. SetUp fills in dst, so the panel is
    // accepted unless a test changes this.
    std::optional<QString> chosen;
    // Starts empty, so a rename prompt counts as cancelled until a test types a name.
    std::optional<QString> typedName;
    bool confirm = true;
    BrowserServices saved_;
};

} // namespace

// Of the four files, rawOnly admits IMG_1.CR3 and copyWAV adds IMG_1.wav. The two JPGs stay out
// and IMG_2 has no RAW file, which gives the total of 2 seen in the question, the progress and the
// marks.
TEST_F(ContentViewTransfersTest, OptionsRunCopiesAsksAndReportsThenReloads) {
    ContentView& v = open({"IMG_1.CR3", "IMG_1.JPG", "IMG_1.wav", "IMG_2.JPG"});
    MoveOptions options;
    options.fileType = MoveFileHandling::rawOnly;
    options.copyWAV = true;
    // The last argument selects the kind of run: false copies, true moves.
    v.controller().performTransfer(v.state().items(), options, false);
    EXPECT_EQ(prompts, QStringList{"Pindahkan ke Sini"});  // for a copy as well
    EXPECT_EQ(confirmations, QStringList{"Salin 2 file? | RAW saja. | Salin"});
    // The call returns with the run still marked busy, so the results below may be checked only
    // after runEnded().
    EXPECT_TRUE(v.state().transferBusy());
    ASSERT_TRUE(runEnded());
    EXPECT_FALSE(v.state().transferProgress());
    EXPECT_EQ(progress.first(), "0/2");
    EXPECT_EQ(progress.last(), "none");
    EXPECT_TRUE(progress.contains("2/2"));
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Penyalinan selesai");
    EXPECT_EQ(alerts[0].message, "Berhasil: 2 file.");
    EXPECT_EQ(entryNames(dst), (QStringList{"IMG_1.CR3", "IMG_1.wav"}));
    EXPECT_TRUE(marks.contains("Copy started — 2 files"));
    EXPECT_TRUE(marks.contains("Copy finished — success: 2, errors: 0, duplicates: 0"));
    // The reload goes on after the busy flag has dropped, so its closing mark has to be waited
    // for.
    EXPECT_TRUE(waitUntil([&] { return marks.last().startsWith("Folder loaded: shoot"); }))
        << "the folder is read again";
}

TEST_F(ContentViewTransfersTest, MoveIntoANewSubfolderSplitByColour) {
    ContentView& v = open({"A.JPG", "B.JPG"});
    // Only A gets a colour. That sends A.JPG to Berwarna and leaves B.JPG for Tanpa Warna.
    v.controller().setLabel(2, {named("A")});
    MoveOptions options;
    options.destinationMode = MoveDestinationMode::createSubfolder;
    // The outer spaces are trimmed and the inner slash makes two levels, so the files land below
    // dst/Klien/Pilihan.
    options.subfolderName = "  Klien/Pilihan  ";
    options.sortIntoColorFolders = true;
    v.controller().performTransfer(v.state().items(), options, true);
    EXPECT_EQ(prompts, QStringList{"Pilih Lokasi Subfolder"});
    EXPECT_EQ(confirmations,
              QStringList{"Pindahkan 2 file? | Proses semua foto dan video. File berwarna dan tanpa warna akan "
                          "dipisahkan. | Pindahkan"});
    ASSERT_TRUE(runEnded());
    EXPECT_EQ(alerts.back().title, "Pemindahan selesai");
    EXPECT_EQ(entryNames(dst + "/Klien/Pilihan/Berwarna"), QStringList{"A.JPG"});
    EXPECT_EQ(entryNames(dst + "/Klien/Pilihan/Tanpa Warna"), QStringList{"B.JPG"});
    EXPECT_FALSE(QFile::exists(shoot + "/A.JPG"));
    EXPECT_TRUE(settle());
}

// All cases share one view and one pair of folders, so each must leave A.JPG in place and dst
// untouched for the next to be meaningful.
TEST_F(ContentViewTransfersTest, RunsThatStopBeforeStartingChangeNothing) {
    ContentView& v = open({"A.JPG"});
    writeFile(dst, "taken", "a file where the subfolder would go");
    struct Case {
        const char* name;
        MoveOptions options;
        std::optional<QString> chosen;
        bool confirm;
        // No value means the user cancelled, and then no alert may appear.
        std::optional<QString> alertTitle;
    };
    MoveOptions rawOnly;
    rawOnly.fileType = MoveFileHandling::rawOnly;
    MoveOptions blank;
    blank.destinationMode = MoveDestinationMode::createSubfolder;
    // Nothing but white space, which counts as an empty name after trimming.
    blank.subfolderName = " \n ";
    MoveOptions blocked;
    blocked.destinationMode = MoveDestinationMode::createSubfolder;
    blocked.subfolderName = "taken";
    MoveOptions climbing;
    climbing.destinationMode = MoveDestinationMode::createSubfolder;
    climbing.subfolderName = "../outside";
    // Copied from climbing to keep the subfolder mode, then given a name that starts at the root.
    MoveOptions absolute = climbing;
    absolute.subfolderName = dir.path() + "/outside";
    const Case cases[] = {
        {"nothing matches", rawOnly, dst, true, QString("Tidak ada file yang cocok")},
        {"panel cancelled", MoveOptions(), std::nullopt, true, std::nullopt},
        {"empty subfolder name", blank, dst, true, QString("Nama subfolder kosong")},
        {"subfolder cannot be made", blocked, dst, true, QString("Tidak bisa membuat subfolder")},
        {"subfolder climbs out", climbing, dst, true, QString("Nama subfolder tidak valid")},
        {"subfolder from the root", absolute, dst, true, QString("Nama subfolder tidak valid")},
        {"confirmation cancelled", MoveOptions(), dst, false, std::nullopt},
    };
    for (const Case& c : cases) {
        alerts.clear();
        chosen = c.chosen;
        confirm = c.confirm;
        // Run as a move, so a transfer that started by mistake would take A.JPG out of shoot and
        // show up in the checks below.
        v.controller().performTransfer(v.state().items(), c.options, true);
        EXPECT_FALSE(v.state().transferBusy()) << c.name;
        if (c.alertTitle) {
            ASSERT_EQ(alerts.size(), 1u) << c.name;
            EXPECT_EQ(alerts[0].title, *c.alertTitle) << c.name;
            if (c.options.subfolderName == "taken") {
                EXPECT_EQ(alerts[0].message, "Not a directory");  // the system's own words
            }
        } else {
            EXPECT_TRUE(alerts.empty()) << c.name;
        }
        EXPECT_EQ(entryNames(dst), QStringList{"taken"}) << c.name;
        EXPECT_TRUE(QFile::exists(shoot + "/A.JPG")) << c.name;
        // Joined to dst, "../outside" would lead to a folder next to dst, and the absolute name
        // points to that same place. Listing the parent folder catches both.
        EXPECT_EQ(entryNames(dir.path()), (QStringList{"dst", "shoot"})) << c.name << ": nothing made beside them";
        // Reads as an implication: where confirm is true, the run must have ended before the
        // question was put. Only the last case, which declines, may have recorded one.
        EXPECT_TRUE(confirmations.isEmpty() || !c.confirm) << c.name << ": stopped before the confirmation";
        confirmations.clear();
    }
}

// Both entry points are tried during the first run, and both as moves, so a run that slipped
// through would take files out of shoot.
TEST_F(ContentViewTransfersTest, ASecondRunWhileBusyIsRefused) {
    QStringList files;
    for (int i = 0; i < 60; ++i)
        files << QString("IMG_%1.JPG").arg(i);
    ContentView& v = open(files);
    v.controller().performTransfer(v.state().items(), MoveOptions(), false);
    ASSERT_TRUE(v.state().transferBusy());
    v.controller().performTransfer(v.state().items(), MoveOptions(), true);
    v.controller().transfer(v.state().items(), dst, true);
    // The single question belongs to the first run. The refused calls add neither a question nor
    // an alert.
    EXPECT_EQ(confirmations.size(), 1);
    ASSERT_TRUE(runEnded());
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_EQ(entryNames(dst).size(), 60);
    EXPECT_EQ(entryNames(shoot).size(), 60) << "nothing moved";
}

TEST_F(ContentViewTransfersTest, GatheringTakesEveryColouredGroupEvenHiddenOnes) {
    ContentView& v = open({"A.JPG", "B.CR3", "B.JPG", "C.JPG"});
    v.controller().consolidateColoredFiles(false);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Tidak ada file berwarna");
    EXPECT_EQ(alerts[0].message, "Beri warna pada foto terlebih dahulu.");
    // With no coloured group the call ends before the folder chooser opens.
    EXPECT_TRUE(prompts.isEmpty());

    // Labels are set before the filter, because named() searches the current items and the RAW
    // filter is about to hide A.
    v.controller().setLabel(1, {named("A")});
    v.controller().setLabel(6, {named("B")});
    v.state().setFileTypeFilter(PhotoFileTypeFilter::raw);  // hides A
    // Same name but different content from the A.JPG in shoot. It is still counted as a duplicate,
    // so the name alone decides.
    writeFile(dst, "A.JPG", "already there");
    alerts.clear();
    v.controller().consolidateColoredFiles(false);
    EXPECT_EQ(prompts.last(), "Salin ke Sini");
    EXPECT_TRUE(confirmations.isEmpty()) << "no confirmation for gathering";
    ASSERT_TRUE(runEnded());
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Penyalinan selesai");
    // A.JPG, B.CR3 and B.JPG belong to coloured groups. The first is skipped and the other two are
    // copied, giving 2 and 1. The skipped A.JPG also shows that the hidden group was included,
    // while C has no colour and is left out.
    EXPECT_EQ(alerts[0].message, "Berhasil: 2\nDuplikat dilewati: 1\nGagal: 0");
    EXPECT_EQ(entryNames(dst), (QStringList{"A.JPG", "B.CR3", "B.JPG"}));
    EXPECT_EQ(TestSupport::readFile(dst + "/A.JPG"), "already there");
    EXPECT_TRUE(settle());

    v.controller().consolidateColoredFiles(true);
    EXPECT_EQ(prompts.last(), "Pindahkan ke Sini");
}

TEST_F(ContentViewTransfersTest, AfterARunDuringASearchTheSearchRunsAgain) {
    ContentView& v = open({"A.JPG"});
    int searches = 0;
    // Counts the calls and finds nothing, so any search after the run is visible without a real
    // index.
    BrowserServices::shared().search = [&](const QString&, const std::optional<QString>&, PhotoFileTypeFilter,
                                           const QStringList&) {
        ++searches;
        return PhotoGroupList{};
    };
    // Taken before search mode is switched on, since the replaced search returns an empty list.
    const PhotoGroupList groups = v.state().items();
    v.state().setIsGlobalSearch(true);
    v.state().setSearchText("A");
    // The destination is passed in directly, so this path needs no folder chooser.
    v.controller().transfer(groups, dst, false);
    ASSERT_TRUE(runEnded());
    EXPECT_TRUE(waitUntil([&] { return searches > 0; }));
    EXPECT_FALSE(marks.last().startsWith("Opening folder")) << "no folder load";
}

TEST_F(ContentViewTransfersTest, RenameKeepsThePairAndItsDecisions) {
    ContentView& v = open({"IMG_1.CR3", "IMG_1.JPG", "IMG_2.JPG"});
    // Two groups at once are refused before the prompt opens, as the empty renamePrompts shows.
    v.controller().renameGroups(v.state().items());
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Ganti nama");
    EXPECT_EQ(alerts[0].message, "Untuk menjaga pasangan RAW+JPEG tetap sinkron, pilih satu foto/kelompok saja saat "
                                 "mengganti nama.");
    EXPECT_TRUE(renamePrompts.isEmpty());

    const PhotoGroupPtr pair = named("IMG_1");
    v.controller().setFlag(CullingFlag::pick, {pair});
    // typedName is still empty here, so the prompt is shown with the current name and then
    // cancelled, and no reload starts.
    v.controller().renameGroups({pair});  // cancelled
    EXPECT_EQ(renamePrompts, QStringList{"IMG_1"});
    EXPECT_FALSE(v.state().isLoading());

    // IMG_2.JPG exists but IMG_2.CR3 does not. One clash is enough to refuse the whole pair,
    // otherwise the two files would end up with different names.
    typedName = "IMG_2";
    alerts.clear();
    v.controller().renameGroups({pair});
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].message, "Nama “IMG_2” sudah dipakai di folder ini. Tidak ada file yang diganti namanya.");
    EXPECT_FALSE(v.state().isLoading());

    // The outer spaces are dropped and the inner one is kept, giving "Wedding 01".
    typedName = " Wedding 01 ";
    v.controller().renameGroups({pair});
    EXPECT_TRUE(v.state().isLoading());
    ASSERT_TRUE(settle());
    const PhotoGroupPtr renamed = named("Wedding 01");
    ASSERT_TRUE(renamed);
    // Both the CR3 and the JPG must have followed, and the pick set under the old name must be
    // found under the new one.
    EXPECT_EQ(renamed->urls().size(), 2);
    EXPECT_EQ(renamed->flag(), CullingFlag::pick);
}

TEST_F(ContentViewTransfersTest, DeleteAsksThenTrashesEveryFile) {
    // A private home inside the temporary folder receives the trashed files, so the test leaves
    // the real Trash alone.
    const QString home = TestSupport::makeFolder(dir.path(), "home");
    const QByteArray oldHome = qgetenv("HOME"), oldData = qgetenv("XDG_DATA_HOME");
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home + "/.local/share"));
    ContentView& v = open({"A.CR3", "A.JPG", "B.JPG"});
    confirm = false;
    v.controller().deleteGroups({named("A")});
    // The question counts files, not groups: A is one group with two files.
    EXPECT_EQ(confirmations, QStringList{"Hapus 2 file?"});
    EXPECT_EQ(entryNames(home + "/.local/share/Trash/files"), QStringList{});
    confirm = true;
    v.controller().deleteGroups({named("A"), named("B")});
    EXPECT_TRUE(v.state().isLoading());
    ASSERT_TRUE(settle());
    EXPECT_EQ(entryNames(home + "/.local/share/Trash/files"), (QStringList{"A.CR3", "A.JPG", "B.JPG"}));
    EXPECT_TRUE(v.state().items().empty());
    qputenv("HOME", oldHome);
    // qgetenv gives an empty array for an unset variable too, so an empty old value is restored by
    // unsetting it.
    if (oldData.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", oldData);
}

TEST_F(ContentViewTransfersTest, ExportMenuAsksForTheOptionsOfTheSelection) {
    ContentView& v = open({"A.JPG", "B.JPG"});
    const QList<QAction*> entries = v.toolbar()->exportButton()->menu()->actions();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0]->text(), "Salin ke Folder…");
    EXPECT_EQ(entries[1]->text(), "Pindahkan ke Folder…");
    // Nothing is selected yet, so the entry must raise the alert and leave the options closed.
    entries[0]->trigger();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Belum ada pilihan");
    EXPECT_EQ(alerts[0].message, "Pilih foto terlebih dahulu.");
    EXPECT_FALSE(v.state().showMoveOptions());

    v.state().setSelectedIDs({named("B")->id()});
    entries[1]->trigger();
    EXPECT_TRUE(v.state().showMoveOptions());
    EXPECT_TRUE(v.state().transferIsMove());
    ASSERT_EQ(v.state().moveOptionGroups().size(), 1u);
    EXPECT_EQ(v.state().moveOptionGroups()[0]->displayName(), "B");
    v.state().setShowMoveOptions(false);
    // Opened again as a copy after a move, to show that the kind of run is set anew and not left
    // over.
    entries[0]->trigger();
    EXPECT_FALSE(v.state().transferIsMove());
}
