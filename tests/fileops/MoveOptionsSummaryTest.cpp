// The options sheet's counts and its summary sentence.
#include "fileops/MoveOptionsSummary.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace MoveOptionsSummary;

TEST(MoveOptionsSummary, SentenceFollowsColourAndBothSplitsOnly) {
    struct Case {
        ColorFileHandling colour;
        bool byColour, byKind, move;
        const char* text;
    };
    // The first sentence follows the colour choice. The second follows the two splits and the move
    // flag: neither split, both nested with colour outside kind, colour alone, and kind alone.
    const Case cases[] = {
        {ColorFileHandling::all, false, false, false,
         "Semua file. Semua file yang sesuai akan disalin ke folder tujuan yang kamu pilih."},
        {ColorFileHandling::all, true, true, true,
         "Semua file. File akan dipindahkan dan disusun Berwarna/Tanpa Warna, lalu RAW/JPEG di dalamnya."},
        {ColorFileHandling::coloredOnly, true, false, false,
         "File yang sudah diberi warna. File akan disalin dan dipisahkan ke folder Berwarna dan Tanpa Warna."},
        {ColorFileHandling::uncoloredOnly, false, true, true,
         "File tanpa warna. File akan dipindahkan dan dipisahkan ke folder RAW dan JPEG."},
    };
    for (const Case& c : cases) {
        // Built anew for each row, so that no switch of the previous row carries over.
        MoveOptions options;
        options.colorHandling = c.colour;
        options.sortIntoColorFolders = c.byColour;
        options.sortIntoTypeFolders = c.byKind;
        // Kind, overwrite, WAV and destination never show in the sentence.
        options.fileType = MoveFileHandling::videoOnly;
        // These are set away from their defaults on purpose: if one of them did reach the
        // sentence, the comparison below would fail.
        options.overwriteExisting = options.copyWAV = true;
        options.destinationMode = MoveDestinationMode::createSubfolder;
        EXPECT_EQ(summaryText(options, c.move), c.text);
    }
    EXPECT_EQ(title(true), "Move Options");
    EXPECT_EQ(title(false), "Copy Options");
    EXPECT_EQ(transferButton(true), "Pindahkan");
    EXPECT_EQ(destinationNote(false), "Folder tujuan akan dipilih setelah tombol Salin ditekan.");
    EXPECT_EQ(wavNote(true), "WAV dengan nama dasar yang sama akan ikut dipindahkan ke folder tujuan.");
}

TEST(MoveOptionsSummary, CountsFilesNotGroups) {
    const QStringList files{"/s/A.NEF", "/s/A.JPG", "/s/B.jpeg", "/s/C.png", "/s/D.MOV", "/s/E.heic", "/s/F.dng"};
    // Two RAW files (A.NEF, F.dng), two JPEGs (A.JPG, B.jpeg) and one video (D.MOV). C.png and
    // E.heic fall in none of the three, so the counts add up to 5 for 7 files. A.NEF and A.JPG
    // count separately although they share a stem.
    EXPECT_EQ(countFiles(files), (FileCounts{2, 2, 1}));
    EXPECT_EQ(countFiles({}), (FileCounts{}));
}

// The WAV files are looked up on disk next to the listed files; they are not in the list that is
// passed in. That is why the test needs a real folder, while the count by kind above works on
// paths alone.
TEST(MoveOptionsSummary, WavCountTakesTheCompanionsARunWouldTake) {
    QTemporaryDir dir;
    const QString a = TestSupport::writeFile(dir.path(), "A.CR3");
    const QString b = TestSupport::writeFile(dir.path(), "A.JPG");
    const QString c = TestSupport::writeFile(dir.path(), "C.JPG");
    const QString d = TestSupport::writeFile(dir.path(), "D.JPG");
    const QString e = TestSupport::writeFile(dir.path(), "E.JPG");
    TestSupport::writeFile(dir.path(), "A.wav");
    TestSupport::writeFile(dir.path(), "C.WAV");  // as cameras write it
    TestSupport::writeFile(dir.path(), "D.Wav");
    EXPECT_EQ(wavCount({a, b, c, d, e}), 3) << "the twins' one WAV, C's and D's; E has none";
    // The count depends on the files asked about: A.wav and D.Wav are in the same folder but
    // belong to none of them.
    EXPECT_EQ(wavCount({c}), 1);
    EXPECT_EQ(wavCount({e}), 0);
}
