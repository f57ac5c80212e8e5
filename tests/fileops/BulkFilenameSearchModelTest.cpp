// The bulk search sheet's state against a scripted scan: the runner keeps
// each background block until the test runs it, so every event can land
// before, during or after a run.
#include "fileops/BulkFilenameSearchModel.h"
#include "library/PhotoLibraryService.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

namespace {

// The id has the folder, a line feed and the lowercased stem, as in "/shoot/b\nimg_0594". The stem
// ends at the first dot of the name, and each group holds a single file.
PhotoGroupPtr group(const QString& folder, const QString& name) {
    const QString stem = name.section('.', 0, 0);
    return makePhotoGroup(folder + "\n" + stem.toLower(), stem, {folder + "/" + name}, 0, 0, CullingFlag::none);
}

QStringList ids(const PhotoGroupList& list) {
    QStringList out;
    for (const auto& g : list)
        out << g->id();
    return out;
}

class BulkSearchModel : public ::testing::Test {
protected:
    void SetUp() override {
        // Tests rely on this order and content: tree[0] is DSC_0001, and DSC_0002 lies in two
        // folders, so a request for it is ambiguous.
        tree = {group("/shoot", "DSC_0001.JPG"), group("/shoot/a", "DSC_0002.JPG"), group("/shoot/b", "DSC_0002.JPG"),
                group("/shoot/b", "IMG_0594.JPG")};
        model.runner = [this](std::function<void()> block) { blocks.push_back(std::move(block)); };
        model.scanner = [this](const QString& folder, std::function<bool()> isCancelled) {
            // Counted before the cancellation check, so a scan that is entered and then stopped
            // still counts; zero means the scanner was never called.
            ++scans;
            scannedFolders << folder;
            BulkFilenameSearchModel::ScanOutcome out;
            if (isCancelled())
                return out;
            if (failWith) {
                out.ok = false;
                out.error = *failWith;
                return out;
            }
            out.groups = tree;
            return out;
        };
        // The folder goes in before the sheet is shown, because showing it is what takes the
        // initial folder over as the chosen one.
        model.setInitialFolder(QString("/shoot"));
        model.sheetShown();
    }

    // Runs the oldest waiting block, then delivers its main-thread completion.
    void finishOne() {
        // An ASSERT in a helper leaves only the helper, not the calling test, but it does keep
        // front() from being called on an empty vector.
        ASSERT_FALSE(blocks.empty());
        // Moved out and erased before it runs, so a block that queues another one changes the list
        // without disturbing the one in progress.
        auto block = std::move(blocks.front());
        blocks.erase(blocks.begin());
        block();
        // The block's result reaches the model through the event loop, so nothing is visible until
        // events are processed. The second pass handles events that the first one may have queued.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    BulkFilenameSearchModel model;
    std::vector<std::function<void()>> blocks;
    PhotoGroupList tree;
    int scans = 0;
    QStringList scannedFolders;
    // While set, each scan that isn't cancelled fails with this text; it stays in force until a
    // test resets it.
    std::optional<QString> failWith;
};

TEST_F(BulkSearchModel, ShownStartsAtThePresentersFolderWithNothingElse) {
    EXPECT_EQ(model.chosenFolder(), QString("/shoot"));
    EXPECT_FALSE(model.scannedFolder());
    EXPECT_FALSE(model.scannedGroups());
    EXPECT_FALSE(model.result());
    EXPECT_FALSE(model.scanError());
    EXPECT_FALSE(model.isMatching());
    EXPECT_EQ(model.scanTask(), nullptr);
    // -1 stands for no label, since 0 is a label of its own.
    EXPECT_EQ(model.chosenLabel(), -1);
    EXPECT_TRUE(model.canRun(false));
    EXPECT_FALSE(model.canRun(true));
    EXPECT_FALSE(model.canApply());

    BulkFilenameSearchModel none;
    none.sheetShown();
    // With no folder chosen, a run is refused, and calling runMatch anyway must leave the model
    // idle instead of waiting for a scan that never ends.
    EXPECT_FALSE(none.canRun(false));  // no folder
    none.runMatch("DSC_0001");
    EXPECT_FALSE(none.isMatching());
}

TEST_F(BulkSearchModel, ARunScansOnceAndEditsKeepTheGroups) {
    model.runMatch("DSC_0001\nZZZ_9999");
    // The block is still waiting in the runner, so this is the state during a run: a second run, a
    // folder change and text edits are all locked until finishOne delivers the result.
    EXPECT_TRUE(model.isMatching());
    ASSERT_TRUE(model.scanTask());
    EXPECT_FALSE(model.canRun(false));
    EXPECT_FALSE(model.canChooseFolder());
    EXPECT_FALSE(model.canEditText());
    finishOne();
    EXPECT_FALSE(model.isMatching());
    EXPECT_EQ(scans, 1);
    EXPECT_EQ(scannedFolders, QStringList{"/shoot"});
    EXPECT_EQ(model.scannedFolder(), QString("/shoot"));
    ASSERT_TRUE(model.scannedGroups());
    EXPECT_EQ(model.scannedGroups()->size(), 4u);
    ASSERT_TRUE(model.result());
    EXPECT_EQ(ids(model.result()->groups), QStringList{"/shoot\ndsc_0001"});
    EXPECT_EQ(model.result()->missing, QStringList{"ZZZ_9999"});
    EXPECT_TRUE(model.canApply());

    // An edit clears the result but not the kept groups: the next run does not scan.
    const auto oldToken = model.scanTask();
    // The run has already finished, yet its token is cancelled too. The token was fetched
    // beforehand so that the test can look at it after the edit.
    model.inputChanged();
    EXPECT_TRUE(oldToken->isCancelled());
    EXPECT_FALSE(model.result());
    EXPECT_TRUE(model.scannedGroups());
    EXPECT_FALSE(model.canApply());
    model.runMatch("IMG_0594");
    finishOne();
    // Still one scan: the second run matched against the kept groups, and finding IMG_0594 shows
    // that they were the full tree and not just the earlier hit.
    EXPECT_EQ(scans, 1);
    EXPECT_EQ(ids(model.result()->groups), QStringList{"/shoot/b\nimg_0594"});

    // Choosing a folder, even the same one, drops them: the run after it scans.
    model.folderChosen("/shoot/");
    EXPECT_FALSE(model.scannedGroups());
    EXPECT_FALSE(model.result());
    model.runMatch("IMG_0594");
    finishOne();
    EXPECT_EQ(scans, 2);
}

TEST_F(BulkSearchModel, ThePresentersGroupsAreMatchedForItsOwnFolder) {
    // The trailing slash must not matter, as the chosen folder is "/shoot". Only the first group
    // is handed over, so IMG_0594 must come out missing although the scripted tree has it; finding
    // it would mean that a scan took place.
    model.setPreloaded(QString("/shoot/"), {tree[0]});
    model.runMatch("DSC_0001\nIMG_0594");
    finishOne();
    EXPECT_EQ(scans, 0);
    EXPECT_EQ(model.scannedGroups()->size(), 1u);
    EXPECT_EQ(model.result()->missing, QStringList{"IMG_0594"});

    // An empty preloaded list is used all the same.
    model.setPreloaded(QString("/shoot"), {});
    // Choosing the folder again drops the groups held from the run before, so the next run has to
    // pick up the new preloaded list.
    model.folderChosen("/shoot");
    model.runMatch("DSC_0001");
    finishOne();
    EXPECT_EQ(scans, 0);
    // An empty list differs from no list: it is present and gives zero matches, whereas treating
    // it as absent would have started a scan.
    EXPECT_TRUE(model.scannedGroups()->empty());
    EXPECT_EQ(model.result()->matchedNameCount, 0);
    EXPECT_FALSE(model.canApply());

    // Another folder scans.
    model.folderChosen("/elsewhere");
    model.runMatch("DSC_0001");
    finishOne();
    EXPECT_EQ(scans, 1);
}

TEST_F(BulkSearchModel, AnEditOrACloseMidScanStopsItAndNothingApplies) {
    struct Case {
        const char* event;
    } cases[] = {{"text"}, {"closed"}, {"folder"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        // Starts each case from a freshly shown sheet, as the one before may have closed it or
        // left another folder chosen.
        model.sheetShown();
        int polls = 0;
        // Captures the loop's local variables by reference, which holds because finishOne runs the
        // block within the same pass, before they go out of scope.
        model.scanner = [&](const QString& folder, std::function<bool()> isCancelled) {
            // The real loader, counting how often it asks.
            BulkFilenameSearchModel::ScanOutcome out;
            out.groups = PhotoLibraryService::loadGroupsRecursively(folder, false, [&] {
                ++polls;
                return isCancelled();
            });
            return out;
        };
        QTemporaryDir dir;
        // Fifty files in five subfolders give the loader many chances to ask again, so a count of
        // one can't come from an almost empty folder.
        for (int i = 0; i < 50; ++i)
            TestSupport::writeFile(dir.path(), QString("d%1/DSC_%2.JPG").arg(i % 5).arg(i, 4, 10, QChar('0')));
        model.folderChosen(dir.path());
        model.runMatch("DSC_0001");
        // Taken after the run has started. Each event must change the stamp, which tells a late
        // completion from a current one.
        const QUuid runStamp = model.generation();
        const std::string event = c.event;
        if (event == "text")
            model.inputChanged();
        else if (event == "closed")
            model.sheetClosed();
        else
            model.folderChosen(dir.path());
        EXPECT_NE(model.generation(), runStamp);
        EXPECT_TRUE(model.scanTask()->isCancelled());
        if (event == "text") {
            EXPECT_FALSE(model.isMatching());
        }
        // The scan begins only now, after the event, so its first question already gets the answer
        // that it was cancelled. The outcome is then delivered and must leave neither a result nor
        // groups behind.
        finishOne();
        EXPECT_EQ(polls, 1);  // stopped at the first file
        EXPECT_FALSE(model.result());
        EXPECT_FALSE(model.scannedGroups());
    }
}

TEST_F(BulkSearchModel, AFailedScanShowsItsLineAndAStaleOneNothing) {
    failWith = QString("Folder hilang");
    model.runMatch("DSC_0001");
    finishOne();
    // The model puts its own sentence before the scanner's text, so the scanner should supply the
    // bare reason.
    EXPECT_EQ(model.scanError(), QString("Tidak bisa membaca folder: Folder hilang"));
    EXPECT_FALSE(model.isMatching());
    EXPECT_FALSE(model.result());
    EXPECT_FALSE(model.canApply());

    // A new run clears the line; one overtaken by a new showing leaves no trace.
    model.runMatch("DSC_0001");
    EXPECT_FALSE(model.scanError());
    // The failure is still scripted, so the waiting block would end in an error if it ran its
    // course. Showing the sheet again makes that run stale, and its error must not appear on the
    // new sheet.
    model.sheetShown();
    finishOne();
    EXPECT_FALSE(model.scanError());
    EXPECT_FALSE(model.isMatching());
}

TEST_F(BulkSearchModel, AFolderThatIsGoneGivesEveryNameAsNotFound) {
    // Has neither a scripted runner nor a scripted scanner, so its work finishes at a time the
    // test doesn't control; hence waitUntil instead of finishOne.
    BulkFilenameSearchModel real;  // the loader itself, on its own queue
    QTemporaryDir dir;
    const QString gone = dir.path() + "/card";
    TestSupport::writeFile(gone, "DCIM/DSC_0001.JPG");
    real.setInitialFolder(gone);
    real.sheetShown();
    // Removed after the sheet is shown and before the run, so the chosen folder was valid when it
    // was taken over. The vanished folder counts as an empty one: there is a result and no error
    // line.
    QDir(gone).removeRecursively();
    real.runMatch("DSC_0001\nDSC_0002");
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !real.isMatching(); }));
    ASSERT_TRUE(real.result());
    EXPECT_FALSE(real.scanError());
    EXPECT_EQ(real.result()->missing, (QStringList{"DSC_0001", "DSC_0002"}));
    EXPECT_EQ(real.result()->matchedNameCount, 0);
    EXPECT_FALSE(real.canApply());
}

TEST_F(BulkSearchModel, AReopenedSheetStartsFresh) {
    model.runMatch("DSC_0001");
    finishOne();
    model.setChosenLabel(3);
    model.folderChosen("/other");
    // Set before the sheet is shown, so that the new initial folder wins over "/other", which was
    // chosen on the previous sheet.
    model.setInitialFolder(QString("/shoot/b"));
    model.sheetShown();
    EXPECT_EQ(model.chosenFolder(), QString("/shoot/b"));
    EXPECT_FALSE(model.result());
    EXPECT_FALSE(model.scannedGroups());
    EXPECT_EQ(model.chosenLabel(), -1);
}

TEST_F(BulkSearchModel, TheApplyListHoldsEachGroupOnceAndOneCandidatePerName) {
    // DSC_0002 is ambiguous (two folders); 0594 partial hits one group.
    model.runMatch("DSC_0002\nDSC_0001\nIMG_0594");
    finishOne();
    const BulkFilenameMatchResult& r = *model.result();
    ASSERT_EQ(r.ambiguous, QStringList{"DSC_0002"});
    ASSERT_EQ(r.suggestions.size(), 2u);
    const QString first = r.suggestions[0].id, second = r.suggestions[1].id;

    // The candidates of one requested name exclude each other. Picking the second replaces the
    // first, and toggling the picked one again leaves none.
    model.toggleSuggestion(first);
    EXPECT_EQ(model.pickedSuggestionIDs(), QSet<QString>{first});
    model.toggleSuggestion(second);  // the confirmation moves to the other candidate
    EXPECT_EQ(model.pickedSuggestionIDs(), QSet<QString>{second});
    EXPECT_EQ(model.confirmedLine(false), "1 kandidat dikonfirmasi");
    EXPECT_EQ(model.confirmedLine(true), "1 candidates confirmed");
    model.toggleSuggestion(second);  // and is withdrawn
    EXPECT_TRUE(model.pickedSuggestionIDs().isEmpty());
    model.toggleSuggestion(second);

    // Label 0 must come through as a value, so only -1 may be mapped to no label; a test for zero
    // or truth would lose it.
    struct Case {
        int chosen;
        std::optional<int> label;
    } labels[] = {{-1, std::nullopt}, {0, 0}, {5, 5}};
    for (const Case& c : labels) {
        model.setChosenLabel(c.chosen);
        // Confirmed groups come first, in request order, and picked candidates follow. DSC_0002
        // was asked for first but stands last, because it was settled by hand.
        const auto out = model.outcome();
        ASSERT_TRUE(out);
        EXPECT_EQ(out->folder, "/shoot");
        EXPECT_EQ(out->allGroups.size(), 4u);
        EXPECT_EQ(ids(out->matchedGroups),
                  (QStringList{"/shoot\ndsc_0001", "/shoot/b\nimg_0594", r.suggestions[1].group->id()}));
        EXPECT_EQ(out->label, c.label);
    }
}

TEST_F(BulkSearchModel, ConfirmedCandidatesAloneCanBeAppliedAndDuplicatesDrop) {
    // Two names whose only candidates are the same two groups.
    model.runMatch("DSC_0002\nDSC-0002.jpg");
    finishOne();
    const BulkFilenameMatchResult& r = *model.result();
    ASSERT_TRUE(r.groups.empty());
    // Both spellings normalize to dsc0002 and each finds the two folders, which makes at least
    // four suggestions for two names.
    ASSERT_GE(r.suggestions.size(), 4u);
    EXPECT_FALSE(model.canApply());
    // The same group confirmed under both names.
    const QString groupID = r.suggestions[0].group->id();
    // Picks the same group once under each name. The picks differ in their request number, so both
    // stay selected, yet the outcome must list the group once.
    for (const auto& s : r.suggestions) {
        if (s.group->id() == groupID)
            model.toggleSuggestion(s.id);
    }
    EXPECT_EQ(model.pickedSuggestionIDs().size(), 2);
    EXPECT_TRUE(model.canApply());
    EXPECT_EQ(ids(model.outcome()->matchedGroups), QStringList{groupID});
}

TEST_F(BulkSearchModel, ResultLinesInBothLanguages) {
    model.runMatch("DSC_0001\nDSC_0002\nZZZ_0001\nYYY_0002");
    finishOne();
    // Of the four names one is confirmed, one ambiguous and two missing. The ambiguous name counts
    // as neither found nor missing, so the lines add up to four only when all three are read
    // together.
    EXPECT_EQ(model.headline(false), "1 dari 4 nama ditemukan · 1 foto/kelompok");
    EXPECT_EQ(model.headline(true), "1 of 4 names found · 1 photo groups");
    EXPECT_EQ(model.notFoundTitle(false), "Tidak ditemukan (2)");
    EXPECT_EQ(model.notFoundTitle(true), "Not found (2)");
    EXPECT_EQ(model.ambiguousLine(false), "Beberapa kemungkinan (1): DSC_0002. Pilih foto yang benar di bawah.");
    EXPECT_EQ(model.ambiguousLine(true), "Several candidates (1): DSC_0002. Choose the correct photo below.");
    // The names are joined with commas for display but with line breaks for copying, which gives
    // one name per line.
    EXPECT_EQ(model.missingNamesShown(), "ZZZ_0001, YYY_0002");
    EXPECT_EQ(model.missingNamesCopied(), "ZZZ_0001\nYYY_0002");

    model.inputChanged();
    model.runMatch("Makasih ya");
    // Text without any file name still produces a result, with zero of zero names, and doesn't
    // count as an error; there is just nothing to apply.
    finishOne();
    EXPECT_EQ(model.headline(false), "0 dari 0 nama ditemukan · 0 foto/kelompok");
    EXPECT_FALSE(model.canApply());
}

TEST(BulkSearchModelText, BlankMeansOnlyWhiteSpaceAndLineBreaks) {
    // The Unicode line separator and the no-break space count as blank as well, while a single
    // Arabic letter between line breaks is text.
    struct Case {
        QString text;
        bool blank;
    } cases[] = {{"", true},         {" \n\r\n\t ", true}, {"\u2028\u00a0", true}, {"x", false},
                 {"  \n594\n", false}, {"\n\n\u0645", false}};
    for (const Case& c : cases)
        EXPECT_EQ(BulkFilenameSearchModel::isBlank(c.text), c.blank) << c.text.toStdString();
}

} // namespace
