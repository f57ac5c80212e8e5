#include "platform/core/Paths.h"

#include <QDir>
#include <gtest/gtest.h>

// The quick answer for paths that are clean already agrees with the full
// cleaning on every form a path can take.
TEST(Paths, StandardizedPathIsTheCleanAbsolutePath) {
    const QString cases[] = {"/",        "/a/b.jpg",      "/a/b/",        "/a//b",        "/a/./b",
                             "/a/../b",  "/a/.hidden/x",  "/a/b/.",       "/a/b/..",      "//a",
                             "/a/b..c",  "/a/b./c",       "/média/ä/x",   "/a/.",         "/.."};
    for (const QString& path : cases)
        EXPECT_EQ(standardizedPath(path), QDir::cleanPath(path)) << path.toStdString();
    EXPECT_EQ(standardizedPath("rel/x.jpg"), QDir::cleanPath(QDir::current().absoluteFilePath("rel/x.jpg")));
    EXPECT_EQ(standardizedPath(""), "");
}
