/*
 * Pins down the transfer options: their defaults, their text forms, and the two filters that
 * decide which files a run takes. The text forms must survive a round trip through fromRawValue
 * for every listed case. The kind filter looks at a file's extension alone, while the colour
 * filter asks the group for its label. No file is touched, so the paths are mere strings.
 */
#include "fileops/MoveOptions.h"

#include <gtest/gtest.h>

TEST(MoveOptions, DefaultsAndRawValues) {
    const MoveOptions o;
    EXPECT_EQ(o.fileType, MoveFileHandling::both);
    EXPECT_EQ(o.colorHandling, ColorFileHandling::all);
    EXPECT_FALSE(o.sortIntoColorFolders || o.sortIntoTypeFolders || o.overwriteExisting || o.copyWAV);
    EXPECT_EQ(o.destinationMode, MoveDestinationMode::pickFolder);
    EXPECT_EQ(o.subfolderName, "Selected Photos");

    // Going through allCases means that a value added to the list is covered without a change
    // here.
    for (auto v : MoveFileHandlings::allCases)
        EXPECT_EQ(MoveFileHandlings::fromRawValue(MoveFileHandlings::rawValue(v)), v);
    // The colour choice is turned into text by id(), and fromRawValue has to accept exactly that
    // text.
    for (auto v : ColorFileHandlings::allCases)
        EXPECT_EQ(ColorFileHandlings::fromRawValue(ColorFileHandlings::id(v)), v);
    for (auto v : MoveDestinationModes::allCases)
        EXPECT_EQ(MoveDestinationModes::fromRawValue(MoveDestinationModes::rawValue(v)), v);
    EXPECT_EQ(MoveFileHandlings::fromRawValue("rawOnly"), MoveFileHandling::rawOnly);
    // Matching is exact: another letter case or an empty text gives no value, not a default.
    EXPECT_FALSE(MoveFileHandlings::fromRawValue("RawOnly"));
    EXPECT_FALSE(ColorFileHandlings::fromRawValue(""));
    EXPECT_FALSE(MoveDestinationModes::fromRawValue("pickfolder"));
    EXPECT_EQ(MoveFileHandlings::title(MoveFileHandling::both), "Proses semua foto dan video");
    EXPECT_EQ(ColorFileHandlings::title(ColorFileHandling::coloredOnly), "File yang sudah diberi warna");
}

TEST(MoveOptions, FileHandlingByLowerCasedExtension) {
    struct Case {
        const char* path;
        // The flags say which narrow filter takes the file, and at most one is set per row. PNG,
        // HEIC, TIFF and a name without an extension have none, so they pass under "both" alone.
        bool raw, jpeg, video;
    } cases[] = {
        {"/c/A.JPEG", false, true, false}, {"/c/a.jpg", false, true, false}, {"/c/A.png", false, false, false},
        {"/c/A.heic", false, false, false}, {"/c/A.tif", false, false, false}, {"/c/A.dng", true, false, false},
        {"/c/IMG_1.CR3", true, false, false}, {"/c/A.mov", false, false, true}, {"/c/A.MP4", false, false, true},
        {"/c/README", false, false, false},
    };
    for (const auto& c : cases) {
        // "both" lets everything through, even README, and not just RAW and JPEG.
        EXPECT_TRUE(MoveFileHandlings::includes(MoveFileHandling::both, c.path)) << c.path;
        EXPECT_EQ(MoveFileHandlings::includes(MoveFileHandling::rawOnly, c.path), c.raw) << c.path;
        EXPECT_EQ(MoveFileHandlings::includes(MoveFileHandling::jpegOnly, c.path), c.jpeg) << c.path;
        EXPECT_EQ(MoveFileHandlings::includes(MoveFileHandling::videoOnly, c.path), c.video) << c.path;
    }
}

TEST(MoveOptions, ColourHandlingReadsTheLiveLabel) {
    auto g = makePhotoGroup("k", "k", {"/c/k.jpg"}, 7, 0, CullingFlag::none);
    EXPECT_TRUE(ColorFileHandlings::matches(ColorFileHandling::coloredOnly, *g));
    EXPECT_FALSE(ColorFileHandlings::matches(ColorFileHandling::uncoloredOnly, *g));
    // The same group object changes sides once its label is 0, so the filter has to read the label
    // at the time of the call and not keep an earlier answer.
    g->setLabelNumber(0);
    EXPECT_FALSE(ColorFileHandlings::matches(ColorFileHandling::coloredOnly, *g));
    EXPECT_TRUE(ColorFileHandlings::matches(ColorFileHandling::uncoloredOnly, *g));
    EXPECT_TRUE(ColorFileHandlings::matches(ColorFileHandling::all, *g));
}
