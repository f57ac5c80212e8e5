/*
 * Tests the state behind the sheet that offers a drive's folders for opening, without any widget.
 * Most tests write a small card into a temporary folder, run DriveScan on it and hand the result
 * to applyScanResult. Rows, counts, the preselected folder and the footer all follow from that
 * result. What the user decides comes back through two callbacks, which a small helper records.
 */
#include "drives/DriveImportState.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using TestSupport::makeFolder;
using TestSupport::writeFile;
using Session = DriveImportState::SessionState;

namespace {

struct Opened {
    QString folder;
    PhotoFileTypeFilter filter;
};

// Owns the state and records what its two callbacks report. Both callbacks capture this object by
// address, so a Sheet has to stay where it was created and must not be moved or copied into a
// container.
struct Sheet {
    std::vector<Opened> opened;
    int dismissed = 0;
    std::unique_ptr<DriveImportState> state;
    explicit Sheet(const QString& volume) {
        state = std::make_unique<DriveImportState>(
            volume, [this](const QString& f, PhotoFileTypeFilter k) { opened.push_back({f, k}); },
            [this] { ++dismissed; });
    }
};

} // namespace

TEST(DriveImportState, OpensInTheProgressStateWithNothingToOpen) {
    QTemporaryDir card;
    Sheet sheet(card.path());
    DriveImportState& s = *sheet.state;
    // No scan result is applied in this test, so the state stays as it was constructed. The folder
    // count has no value yet, which differs from the "0 folder" shown after a scan.
    EXPECT_EQ(s.sessionState(), Session::progress);
    EXPECT_EQ(s.statusLine(), "Membaca isi drive…");
    EXPECT_FALSE(s.folderCountText());
    EXPECT_EQ(s.totalPhotoCount(), 0);
    EXPECT_EQ(s.footerFirstLine(), "Pilih folder untuk mulai");
    EXPECT_EQ(s.footerSecondLine(), "0 foto terdeteksi • file tetap di lokasi asli");
    EXPECT_FALSE(s.canOpen());
    s.setFileFilter(PhotoFileTypeFilter::raw);  // the picker already works
    EXPECT_EQ(s.fileFilter(), PhotoFileTypeFilter::raw);
    // Without a selected folder, open() does nothing and the callback is not called.
    s.open();
    EXPECT_TRUE(sheet.opened.empty());
    EXPECT_EQ(s.volumeName(), QDir(card.path()).dirName()) << "a folder that is no mount point has no label";
}

// Generated cards, scanned for real: what the sheet shows, selects and opens.
TEST(DriveImportState, GeneratedCards) {
    struct Case {
        const char* what;
        QStringList files;
        Session session;
        QString folderCount;
        QStringList rowTitles;
        QString selected;  // relative to the card; "/" for the card itself, "" for none
        bool canOpen;
        QString firstLine;
    };
    // The preselection prefers a folder with photos over the root, even if the root holds more:
    // three photos at the root against one in SHOOT still selects SHOOT. The root is chosen only
    // when no folder has media. Folders without media are listed but never preselected, and a card
    // with neither folders nor media counts as empty.
    const std::vector<Case> cases = {
        {"empty card", {}, Session::empty, "0 folder", {}, "", false, "Pilih folder untuk mulai"},
        {"only unsupported files", {"notes.txt", "clip.gif"}, Session::empty, "0 folder", {}, "", false,
         "Pilih folder untuk mulai"},
        {"photos only at the root", {"IMG_1.JPG", "IMG_1.CR3"}, Session::folderList, "0 folder",
         {"Foto di root drive"}, "/", true, "Siap membuka CARD"},
        {"root photos and an empty folder", {"IMG_1.JPG", "IMG_2.JPG", "MISC/readme.txt"}, Session::folderList,
         "1 folder", {"Foto di root drive", "MISC"}, "/", true, "Siap membuka CARD"},
        {"root photos and a folder with photos", {"IMG_1.JPG", "IMG_2.JPG", "IMG_3.JPG", "SHOOT/A.NEF"},
         Session::folderList, "1 folder", {"Foto di root drive", "SHOOT"}, "SHOOT", true, "Siap membuka SHOOT"},
        {"a camera card: DCIM with camera folders", {"DCIM/100CANON/IMG_1.CR3", "DCIM/100CANON/IMG_1.JPG",
                                                     "MISC/x.txt"},
         Session::folderList, "2 folder", {"DCIM", "MISC"}, "DCIM", true, "Siap membuka DCIM"},
        {"a card of videos", {"PRIVATE/M4ROOT/CLIP/C0001.MP4", "PRIVATE/M4ROOT/CLIP/C0002.MP4"}, Session::folderList,
         "1 folder", {"PRIVATE"}, "PRIVATE", true, "Siap membuka PRIVATE"},
        {"folders without any media", {"MISC/a.txt", "EMPTY/"}, Session::folderList, "2 folder", {"EMPTY", "MISC"},
         "", false, "Pilih folder untuk mulai"},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString card = makeFolder(dir.path(), "CARD");
        for (const QString& f : c.files) {
            // A name ending in a slash stands for an empty folder; the others become files.
            if (f.endsWith('/'))
                makeFolder(card, f);
            else
                writeFile(card, f);
        }
        Sheet sheet(card);
        DriveImportState& s = *sheet.state;
        // The scan runs right here and its result is passed on directly, so there is nothing to
        // wait for.
        s.applyScanResult(DriveScan::scan(card));
        EXPECT_EQ(s.sessionState(), c.session) << c.what;
        EXPECT_EQ(s.statusLine(), "Pilih folder yang ingin dibuka") << c.what;
        EXPECT_EQ(s.folderCountText(), c.folderCount) << c.what;
        QStringList titles;
        for (const auto& row : s.rows())
            titles << row.title;
        EXPECT_EQ(titles, c.rowTitles) << c.what;
        // Turns the short form of the table into a full path: "/" becomes the card itself, and
        // "SHOOT" the folder below it.
        const std::optional<QString> expected =
            c.selected.isEmpty() ? std::nullopt
                                 : std::optional<QString>(c.selected == "/" ? card : card + "/" + c.selected);
        EXPECT_EQ(s.selectedFolderURL(), expected) << c.what;
        EXPECT_EQ(s.canOpen(), c.canOpen) << c.what;
        EXPECT_EQ(s.footerFirstLine(), c.firstLine) << c.what;
        EXPECT_EQ(s.footerSecondLine(),
                  QString::number(s.totalPhotoCount()) + " foto terdeteksi • file tetap di lokasi asli")
            << c.what;
        s.open();
        // open() reports exactly once when a folder can be opened, and not at all otherwise.
        EXPECT_EQ(sheet.opened.size(), c.canOpen ? 1u : 0u) << c.what;
        if (c.canOpen) {
            EXPECT_EQ(sheet.opened[0].folder, expected.value_or(card)) << c.what;
        }
    }
}

TEST(DriveImportState, RowsBadgesAndTheChoiceHandedBack) {
    QTemporaryDir dir;
    const QString card = makeFolder(dir.path(), "CARD");
    for (const char* f : {"ROOT.JPG", "RAWS/A.NEF", "RAWS/B.NEF", "RAWS/C.NEF", "MIX/A.JPG", "MIX/A.CR2", "MIX/sub/x.jpg"})
        writeFile(card, f);
    Sheet sheet(card);
    DriveImportState& s = *sheet.state;
    s.applyScanResult(DriveScan::scan(card));
    // The root comes first, and RAWS stands before MIX, so the folders are not simply in
    // alphabetical order here.
    const auto rows = s.rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0].isRoot);
    EXPECT_EQ(rows[0].subtitle, card);
    EXPECT_EQ(rows[0].nestedFolderCount, 0) << "the root row never shows a subfolder badge";
    EXPECT_EQ(rows[1].title, "RAWS");
    EXPECT_EQ(rows[1].rawCount, 3);
    EXPECT_EQ(rows[1].jpegCount, 0);
    EXPECT_EQ(rows[2].title, "MIX");
    EXPECT_EQ(rows[2].nestedFolderCount, 1);
    // Seven files were written but the total is 6, so this is not a plain count of the files on
    // the card.
    EXPECT_EQ(s.totalPhotoCount(), 6);
    EXPECT_EQ(s.selectedFolderURL(), card + "/RAWS");
    EXPECT_TRUE(s.isRowSelected(rows[1]));

    // The root can be chosen by hand although RAWS was preselected; the footer then uses the
    // card's own name.
    s.select(card);
    EXPECT_EQ(s.footerFirstLine(), "Siap membuka CARD");
    s.setFileFilter(PhotoFileTypeFilter::raw);
    EXPECT_EQ(s.totalPhotoCount(), 6) << "the kind changes no count";
    s.open();
    ASSERT_EQ(sheet.opened.size(), 1u);
    EXPECT_EQ(sheet.opened[0].folder, card);
    // The chosen kind is handed back with the folder, so whoever opens the folder can apply it.
    EXPECT_EQ(sheet.opened[0].filter, PhotoFileTypeFilter::raw);
    s.dismiss();
    // A count of 1 after both calls shows that open() alone did not run the dismiss callback.
    EXPECT_EQ(sheet.dismissed, 1);
}

TEST(DriveImportState, AVanishedDriveShowsItsError) {
    QTemporaryDir dir;
    const QString card = makeFolder(dir.path(), "CARD");
    writeFile(card, "DCIM/100/IMG_1.JPG");
    // Only the path remains, as with a drive that was removed. The scan has to report an error,
    // which is kept apart from a card that is merely empty.
    QDir(card).removeRecursively();  // pulled before the scan
    Sheet sheet(card);
    DriveImportState& s = *sheet.state;
    s.applyScanResult(DriveScan::scan(card));
    EXPECT_EQ(s.sessionState(), Session::unreadable);
    // The error must exist before its text is read on the next line.
    ASSERT_TRUE(s.scanError());
    EXPECT_FALSE(s.scanError()->isEmpty());
    EXPECT_EQ(s.folderCountText(), "0 folder");
    EXPECT_FALSE(s.selectedFolderURL());
    EXPECT_FALSE(s.canOpen());
    // The status line only tells whether a result has arrived, so it reads the same after a failed
    // scan; the failure shows in the session state and the error text.
    EXPECT_EQ(s.statusLine(), "Pilih folder yang ingin dibuka");
}
