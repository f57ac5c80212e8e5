// Where the face-recognition weights are looked for, and that only the exact
// expected file counts as them.
#include "platform/vision/FaceRecognitionModel.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace Model = Vision::FaceRecognitionModel;

TEST(FaceRecognitionModel, FoldersLookedIn) {
    struct Case {
        QString variable;
        QStringList data, expected;
    };
    const Case cases[] = {
        // The packagers' folder alone, whatever the data folders.
        {"/opt/velmorine/models/", {"/home/u/.local/share", "/usr/share"}, {"/opt/velmorine/models"}},
        {"", {"/home/u/.local/share", "/usr/local/share", "/usr/share/"},
         {"/home/u/.local/share/velmorine/models", "/usr/local/share/velmorine/models", "/usr/share/velmorine/models"}},
        {"", {"/usr/share", "", "/usr/share"}, {"/usr/share/velmorine/models"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Model::searchFolders(c.variable, c.data), c.expected) << c.variable.toStdString();
}

TEST(FaceRecognitionModel, OnlyTheExactFileIsAccepted) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_FALSE(Model::isExpectedFile(dir.filePath("missing.dat")));
    QFile shortFile(dir.filePath("short.dat"));
    ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
    shortFile.write("not a network");
    shortFile.close();
    EXPECT_FALSE(Model::isExpectedFile(shortFile.fileName()));
    // The right size with other bytes: a damaged or substituted download.
    QFile same(dir.filePath("same-size.dat"));
    ASSERT_TRUE(same.open(QIODevice::WriteOnly));
    ASSERT_TRUE(same.resize(Model::kSize));
    same.close();
    EXPECT_FALSE(Model::isExpectedFile(same.fileName()));
    EXPECT_FALSE(Model::isExpectedFile(dir.path()));  // a folder
    const QString installed = Model::locate();
    if (installed.isEmpty())
        GTEST_SKIP() << "face-recognition model not installed (scripts/setup)";
    EXPECT_TRUE(Model::isExpectedFile(installed)) << installed.toStdString();
}
