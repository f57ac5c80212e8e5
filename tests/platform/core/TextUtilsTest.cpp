/*
 * Checks the text helpers and the path helpers with plain values, one table or a few direct calls
 * per test, with no files touched and no state shared between tests.
 */
#include "platform/core/Paths.h"
#include "platform/core/TextUtils.h"

#include <gtest/gtest.h>

TEST(TextUtils, StemAndExtensionSplitAtTheLastDot) {
    struct Case {
        const char* name;
        const char* stem;
        const char* ext;
    } cases[] = {
        {"IMG_0042.NEF", "IMG_0042", "NEF"},
        {"archive.tar.gz", "archive.tar", "gz"},
        {"noext", "noext", ""},
        {"trailing.", "trailing", ""},
        {"/a.b/c", "c", ""},
        {"/x/y/Photo.JPG", "Photo", "JPG"},
    };
    // The last dot counts only inside the last path component: "/a.b/c" gives stem "c" and no
    // extension, and "trailing." loses its dot.
    for (const auto& c : cases) {
        EXPECT_EQ(Text::fileStem(c.name), QString(c.stem)) << c.name;
        EXPECT_EQ(Text::fileExtension(c.name), QString(c.ext)) << c.name;
    }
}

TEST(TextUtils, KeysAreNfcAndLocaleFreeLowerCase) {
    const QString nfd = QString::fromUtf8("Cafe\xCC\x81");  // e + combining acute
    const QString nfc = QString::fromUtf8("Caf\xC3\xA9");
    // QString compares code units, so the two spellings differ until foldKey() composes them.
    EXPECT_NE(nfd, nfc);
    EXPECT_EQ(Text::foldKey(nfd), Text::foldKey(nfc));
    EXPECT_TRUE(Text::sameText(nfd, nfc));
    // Dotted capital I lower-cases by Unicode's default mapping, not Turkish rules.
    EXPECT_EQ(Text::lower("IMG"), "img");
}

TEST(Paths, StandardizedAndExternal) {
    EXPECT_EQ(standardizedPath("/a/b/../c/./d/"), "/a/c/d");
    EXPECT_EQ(standardizedPath("/"), "/");
    EXPECT_TRUE(isExternalPath("/media/user/CARD/DCIM/a.jpg"));
    EXPECT_TRUE(isExternalPath("/run/media/user/CARD/a.jpg"));
    EXPECT_TRUE(isExternalPath("/mnt/x"));
    // The mount folder must sit at the root and have something below it, so bare "/media" is not
    // external either.
    EXPECT_FALSE(isExternalPath("/home/user/media/a.jpg"));
    EXPECT_FALSE(isExternalPath("/media"));
}
