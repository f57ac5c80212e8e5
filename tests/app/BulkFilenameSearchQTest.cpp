// The bulk filename search end to end on a generated tree: the sheet opens
// over the window from its state, a pasted list is searched, a near miss is
// confirmed, a label chosen, and the grid then shows and selects the matches,
// with the labels in each folder's metadata file.
#include "app/SheetInstallers.h"
#include "browser/BrowserServices.h"
#include "browser/ContentView.h"
#include "browser/PhotoGridView.h"
#include "browser/ToolbarView.h"
#include "fileops/ui/BulkFilenameSearchView.h"
#include "library/PhotoMetadataStore.h"
#include "platform/core/AppLanguage.h"
#include "ui/Sheet.h"
#include "support/BrowserServicesGuard.h"
#include "support/MainWindowSession.h"
#include "support/TestSupport.h"
#include "WidgetTestHome.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QLineEdit>
#include <QtTest>

// The first test drives a whole ContentView. The others build the sheet alone and hand it lambdas
// that read the list, write it back and choose a folder.
class BulkFilenameSearchQTest : public QObject {
    Q_OBJECT
    WidgetTestHome home_;

    // Gives -1 when the folder's metadata has no entry for the key or the entry has no label
    // number. The keys used below are lower-case names without extension.
    static int labelOnDisk(const QString& folder, const QString& key) {
        const QJsonObject json = TestSupport::readMetadataFile(folder);
        return json[key].toObject()["labelNumber"].toInt(-1);
    }

private slots:
    void aPastedListSelectsAndLabelsItsMatches() {
        QTemporaryDir dir;
        const QString root = dir.path() + "/wedding";
        // Ten files land in each of cam1, cam2 and cam3. File 7 goes to cam2 (7 % 3 + 1), file 12
        // to cam1 and file 29 to cam3, which the label checks at the end rely on.
        for (int i = 1; i <= 30; ++i) {
            const QString folder = QString("cam%1").arg(i % 3 + 1);
            TestSupport::writeFile(root, QString("%1/DSC_%2.JPG").arg(folder).arg(i, 4, 10, QChar('0')));
        }
        // One name in two folders: it needs a choice by hand.
        TestSupport::writeFile(root, "cam1/IMG_0500.JPG");
        TestSupport::writeFile(root, "cam2/IMG_0500.JPG");
        const QString other = TestSupport::makeFolder(dir.path(), "elsewhere");

        const TestSupport::BrowserServicesGuard restoreServices;
        BrowserServices& services = BrowserServices::shared();
        services.loadThumbnailAsync = nullptr;
        std::vector<std::optional<QString>> startFolders;
        // Records where each chooser would start and answers with the tree only for this one
        // prompt. Another prompt gets no folder, as if the user had cancelled.
        services.presentFolderChooser = [&](const QString& prompt, const std::optional<QString>& start) {
            startFolders.push_back(start);
            return prompt == "Pilih Folder" ? std::optional<QString>(root) : std::nullopt;
        };
        installBulkFilenameSearchSheet(services);

        {
            // The window has its own block, so it is destroyed before the last flush and before
            // the locals that the folder chooser captures by reference.
            ContentView window;
            window.resize(1200, 800);
            window.show();
            window.controller().loadFolder(other, true);
            QTRY_VERIFY(!window.state().isLoading());
            // One name of each kind: a plain stem, a name whose extension differs in case from the
            // file, a name found in two folders, and one that does not exist. The first line ends
            // in CRLF to cover lists pasted from elsewhere.
            window.state().setBulkFilenameInput("DSC_0007\r\nDSC_0012.jpg\nIMG_0500\nZZZ_9999\n");
            // The search field holds the keyboard when the sheet opens.
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            QTest::qWait(150);
            // Puts the focus away from the grid, so that the focus check after applying proves
            // that the grid took it.
            window.findChild<QLineEdit*>()->setFocus();
            QVERIFY(!window.grid()->hasFocus());

            // The toolbar's button opens the sheet.
            window.refreshNow();
            QToolButton* open = window.toolbar()->bulkSearchButton();
            QVERIFY(open->isEnabled());
            QCOMPARE(open->text(), QString("Cari Daftar"));
            open->click();
            QVERIFY(window.state().showBulkFilenameSearch());
            auto* sheet = qobject_cast<BulkFilenameSearchView*>(window.sheets()->current());
            QVERIFY(sheet);
            QVERIFY(sheet->minimumWidth() >= 650 && sheet->minimumHeight() >= 620);
            // The editor gives back plain newlines, so the CRLF of the first line is gone.
            QCOMPARE(sheet->editor()->toPlainText(), QString("DSC_0007\nDSC_0012.jpg\nIMG_0500\nZZZ_9999\n"));
            // The sheet starts with the folder that is open in the window.
            QCOMPARE(sheet->model().chosenFolder(), std::optional<QString>(other));

            // The sheet's folder is another one: choose it, then search.
            sheet->chooseFolderButton()->click();
            QCOMPARE(startFolders.size(), size_t(1));
            QCOMPARE(startFolders[0], std::optional<QString>(other));
            QCOMPARE(sheet->model().chosenFolder(), std::optional<QString>(root));
            QVERIFY(sheet->folderLabel()->toolTip() == root);

            // Typing writes the list back to the window.
            sheet->editor()->moveCursor(QTextCursor::End);
            // The list ends in a newline, so the typed digits form a fifth line. They are a bare
            // number, which must still find DSC_0029.
            QTest::keyClicks(sheet->editor(), "0029");
            // The write to the window's state comes after a pause in typing, so this has to wait
            // for it.
            QTRY_VERIFY(window.state().bulkFilenameInput().endsWith("ZZZ_9999\n0029"));
            QVERIFY(sheet->runButton()->isEnabled());
            sheet->runButton()->click();
            // Checked right after the click, before the event loop runs again: the list and the
            // folder must not change under a running search.
            QVERIFY(!sheet->editor()->isEnabled());
            QVERIFY(!sheet->chooseFolderButton()->isEnabled());
            QTRY_VERIFY(sheet->model().result().has_value());
            QCOMPARE(sheet->model().scanCount(), 1);
            QVERIFY(sheet->editor()->isEnabled());
            // Found are 0007, 0012 and 0029. IMG_0500 does not count yet because it has two
            // candidates, and ZZZ_9999 has none.
            QCOMPARE(sheet->headlineLabel()->text(), QString("3 dari 5 nama ditemukan · 3 foto/kelompok"));
            QCOMPARE(sheet->missingText()->toPlainText(), QString("ZZZ_9999"));
            QVERIFY(!sheet->applyButton()->isHidden());
            QVERIFY(sheet->applyButton()->isEnabled());

            // The missing names go to the clipboard one a line.
            sheet->copyMissingButton()->click();
            QCOMPARE(QGuiApplication::clipboard()->text(), QString("ZZZ_9999"));

            // Confirm the second IMG_0500 by a click on its row.
            QListView* list = sheet->suggestionList();
            // One row for each of the two IMG_0500 files.
            QCOMPARE(list->model()->rowCount(), 2);
            const QModelIndex second = list->model()->index(1, 0);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(second).center());
            QCOMPARE(sheet->model().pickedSuggestionIDs().size(), 1);

            // Label "Kuning" (3) for the results.
            QComboBox* picker = sheet->labelPicker();
            QCOMPARE(picker->currentText(), QString("Hanya pilih, jangan ubah warna"));
            // Looks the entry up by its label number, so the test does not depend on its position
            // in the picker.
            const int yellow = picker->findData(3);
            picker->setCurrentIndex(yellow);
            // QComboBox sends activated only for a choice made by the user, not for
            // setCurrentIndex, so the signal is sent by hand.
            emit picker->activated(yellow);
            QCOMPARE(sheet->model().chosenLabel(), 3);

            // Kept from before the apply, since the sheet closes then. It holds four groups: the
            // three direct matches and the confirmed IMG_0500.
            const auto outcome = sheet->model().outcome();
            QVERIFY(outcome);
            QCOMPARE(outcome->matchedGroups.size(), size_t(4));
            QStringList expected;
            for (const auto& g : outcome->matchedGroups)
                expected << g->id();
            sheet->applyButton()->click();
            QTRY_VERIFY(!window.sheets()->current());
            QVERIFY(!window.state().showBulkFilenameSearch());

            // The grid: the whole tree, the matches shown and selected.
            const BrowserState& s = window.state();
            QCOMPARE(s.currentFolder(), std::optional<QString>(root));
            // The 30 numbered files and the two IMG_0500 files, each a group of its own. The
            // filter below narrows what is shown to four but leaves the loaded items alone.
            QCOMPARE(s.items().size(), size_t(32));
            QVERIFY(s.includeSubfolders());
            // Compared as sets, since the order of a selection does not matter. The single current
            // item is checked separately and must be the first match.
            QCOMPARE(s.selectedIDs(), QSet<QString>(expected.begin(), expected.end()));
            QCOMPARE(window.controller().filteredItems().size(), size_t(4));
            QCOMPARE(s.selectedID(), std::optional<QString>(expected.first()));
            // The grid holds the keyboard: the next key decides for the matches.
            // The window manager gives the window back its activation.
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            QTRY_VERIFY(window.grid()->hasFocus());
            // Sent to the native window and not to the grid, so the key takes the normal way to
            // whichever widget has the focus. All four matches must get the flag, not just the
            // current one.
            QTest::keyClick(window.windowHandle(), Qt::Key_P);
            for (const PhotoGroupPtr& g : window.controller().filteredItems())
                QCOMPARE(g->flag(), CullingFlag::pick);
            // Applying moved the window from the first folder to the tree, so only the folder it
            // left is in the history.
            QCOMPARE(s.folderHistory(), QStringList{other});
            // Gives a late reload the time to start, which would show as loading.
            TestSupport::spin(100);
            QVERIFY(!s.isLoading());

            // The metadata files are read straight from disk below, so pending writes have to be
            // finished first.
            QVERIFY(PhotoMetadataStore::flushAll(5000));
            QCOMPARE(labelOnDisk(root + "/cam2", "dsc_0007"), 3);
            QCOMPARE(labelOnDisk(root + "/cam1", "dsc_0012"), 3);
            QCOMPARE(labelOnDisk(root + "/cam3", "dsc_0029"), 3);
            // Takes the second-last part of the path: ".../cam2/IMG_0500.JPG" gives "cam2". The
            // confirmed group is the last of the outcome. Reading its folder here keeps the test
            // free of any assumption about which copy the second row showed.
            const QString confirmedFolder = outcome->matchedGroups.back()->primaryURL().section('/', -2, -2);
            QCOMPARE(labelOnDisk(root + "/" + confirmedFolder, "img_0500"), 3);
            const QString otherFolder = confirmedFolder == "cam1" ? "cam2" : "cam1";
            // The copy that was not confirmed must have no label at all.
            QCOMPARE(labelOnDisk(root + "/" + otherFolder, "img_0500"), -1);

            // Reopened: the list is still there, nothing else is.
            window.state().setShowBulkFilenameSearch(true);
            auto* again = qobject_cast<BulkFilenameSearchView*>(window.sheets()->current());
            QVERIFY(again && again != sheet);
            QVERIFY(again->editor()->toPlainText().endsWith("0029"));
            QVERIFY(!again->model().result());
            // The folder is now the tree, since that is what the window shows. The label choice is
            // back at the first entry.
            QCOMPARE(again->model().chosenFolder(), std::optional<QString>(root));
            QCOMPARE(again->labelPicker()->currentIndex(), 0);
            // The window now shows that tree with its subfolders: no scan.
            again->runButton()->click();
            QTRY_VERIFY(again->model().result().has_value());
            // The groups already loaded in the window serve as the search's input, so the counter
            // stays at zero.
            QCOMPARE(again->model().scanCount(), 0);
            again->closeButton()->click();
            QVERIFY(!window.state().showBulkFilenameSearch());
            QTRY_VERIFY(!window.sheets()->current());
        }
        // Writes still pending after the window is gone must end before the temporary folder is
        // removed.
        PhotoMetadataStore::flushAll(5000);
    }

    // With 100,000 lines, copying the text back on each key would be slow. The counters show when
    // the sheet reads from its presenter and when it writes to it.
    void keystrokesInALongListWriteItBackOnceTypingPauses() {
        QString presenter;
        // Each line has an emoji, which takes two UTF-16 units, and Arabic text, which runs right
        // to left.
        for (int i = 0; i < 100000; ++i)
            presenter += QString("IMG_%1 \U0001F60D \u0645\u0631\u062d\u0628\u0627\r\n").arg(i);
        int reads = 0, writes = 0;
        BulkFilenameSearchView sheet({[&] {
                                          ++reads;
                                          return presenter;
                                      },
                                      [&](const QString& text) {
                                          ++writes;
                                          presenter = text;
                                      }},
                                     [](const QString&, const std::optional<QString>&) { return std::nullopt; });
        sheet.model().setInitialFolder(QString("/nowhere"));
        sheet.show();
        // Each of the 100,000 lines ends in a line break, so one empty block follows the last.
        QCOMPARE(sheet.editor()->blockCount(), 100001);
        sheet.editor()->moveCursor(QTextCursor::Start);
        QTest::keyClicks(sheet.editor(), "x1");
        // Each keystroke only invalidates; the text goes back once, after the pause.
        QCOMPARE(writes, 0);
        QVERIFY(sheet.runButton()->isEnabled());
        // Two keystrokes lead to a single write.
        QTRY_COMPARE(writes, 1);
        QVERIFY(presenter.startsWith("x1IMG_0 "));
        // The text is read once on opening. The sheet must not read its own write back, which
        // would reload the whole list.
        QCOMPARE(reads, 1);
        // Closing writes a pending edit at once.
        QTest::keyClicks(sheet.editor(), "y");
        sheet.hide();
        // Checked without waiting: hiding has to write at once, or an edit made just before
        // closing would be lost. The cursor still stood after "x1", so the "y" follows it.
        QCOMPARE(writes, 2);
        QVERIFY(presenter.startsWith("x1yIMG_0 "));
    }

    // An open sheet changes its result lines in place when the language changes, with no new
    // search. The texts are compared right after the store, so the update may not wait for the
    // event loop.
    void theResultLinesFollowTheLanguageSetting() {
        BulkFilenameSearchView sheet({[] { return QString("DSC_0001\nZZZ_0002\n"); }, [](const QString&) {}},
                                     [](const QString&, const std::optional<QString>&) { return std::nullopt; });
        // Stands in for the disk scan and returns one fixed group, so "/f" need not exist. One of
        // the two names matches it and the other is missing.
        sheet.model().scanner = [](const QString&, std::function<bool()>) {
            BulkFilenameSearchModel::ScanOutcome out;
            out.groups = {makePhotoGroup("/f\ndsc_0001", "DSC_0001", {"/f/DSC_0001.JPG"}, 0, 0, CullingFlag::none)};
            return out;
        };
        sheet.model().setInitialFolder(QString("/f"));
        sheet.show();
        sheet.runButton()->click();
        QTRY_VERIFY(sheet.model().result().has_value());
        QCOMPARE(sheet.headlineLabel()->text(), QString("1 dari 2 nama ditemukan · 1 foto/kelompok"));
        AppLanguage::store(AppLanguage::kEnglish);
        QCOMPARE(sheet.headlineLabel()->text(), QString("1 of 2 names found · 1 photo groups"));
        QVERIFY(sheet.findChildren<QLabel*>().size() > 0);
        bool englishTitle = false;
        // The title is searched for among all the sheet's labels. Its number counts the one
        // missing name, ZZZ_0002.
        for (QLabel* label : sheet.findChildren<QLabel*>())
            englishTitle = englishTitle || label->text() == "Not found (1)";
        QVERIFY(englishTitle);
        AppLanguage::store(AppLanguage::kIndonesian);
        QCOMPARE(sheet.headlineLabel()->text(), QString("1 dari 2 nama ditemukan · 1 foto/kelompok"));
    }

    // Holds a scan back, changes the list, then lets the scan run late. Its outcome belongs to the
    // old list and must be dropped.
    void aPresenterEditMidScanStopsTheRun() {
        QTemporaryDir dir;
        for (int i = 0; i < 200; ++i)
            TestSupport::writeFile(dir.path(), QString("f%1/DSC_%2.JPG").arg(i % 20).arg(i, 4, 10, QChar('0')));
        BulkFilenameSearchView sheet({[] { return QString("DSC_0001"); }, [](const QString&) {}},
                                     [](const QString&, const std::optional<QString>&) { return std::nullopt; });
        std::vector<std::function<void()>> blocks;
        // Keeps the scan's block instead of running it, so the test decides when the work happens.
        sheet.model().runner = [&](std::function<void()> block) { blocks.push_back(std::move(block)); };
        sheet.model().setInitialFolder(dir.path());
        sheet.show();
        sheet.runButton()->click();
        QVERIFY(sheet.runningIndicator()->isVisibleTo(&sheet));
        QCOMPARE(blocks.size(), size_t(1));
        // Taken before the edit, so that the check below looks at the token of the run that was
        // stopped.
        const auto token = sheet.model().scanTask();
        sheet.editor()->setPlainText("DSC_0002");  // as the presenter's change arrives
        QVERIFY(!sheet.runningIndicator()->isVisibleTo(&sheet));
        QVERIFY(token->isCancelled());
        // Runs the cancelled scan now. The short wait lets any result it posts arrive, so the
        // checks below would notice it.
        blocks.front()();
        QTest::qWait(20);
        QVERIFY(!sheet.model().result());
        QVERIFY(!sheet.model().scannedGroups());
    }
};

QTEST_MAIN(BulkFilenameSearchQTest)
#include "BulkFilenameSearchQTest.moc"
