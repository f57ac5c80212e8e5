/*
 * Checks how FileLabels stores a colour label as one name inside the comma-separated user.xdg.tags
 * attribute. The tests set and read the attribute directly, so reading and writing are each
 * checked without relying on the other. Filesystems without user attributes skip the fixture's
 * tests.
 */
#include "platform/files/FileLabels.h"
#include "support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/xattr.h>

namespace {
// An absent attribute, an empty value and one longer than 512 bytes all come back as an empty
// array. Tests that must tell these apart call getxattr themselves.
QByteArray rawTags(const QString& path) {
    char buf[512];
    const ssize_t n = getxattr(QFile::encodeName(path).constData(), "user.xdg.tags", buf, sizeof buf);
    return n < 0 ? QByteArray() : QByteArray(buf, n);
}
void setRawTags(const QString& path, const QByteArray& value) {
    setxattr(QFile::encodeName(path).constData(), "user.xdg.tags", value.constData(), value.size(), 0);
}
} // namespace

class FileLabelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        if (!TestSupport::supportsUserXattrs(dir.path()))
            GTEST_SKIP() << "no user extended attributes here";
        file = TestSupport::writeFile(dir.path(), "IMG_1.JPG");
    }
    QTemporaryDir dir;
    QString file;
};

TEST_F(FileLabelsTest, WriteReplacesColourTagAndKeepsOthers) {
    setRawTags(file, "client,Blue,wedding");
    EXPECT_EQ(FileLabels::read(file), 4);
    ASSERT_TRUE(FileLabels::write(file, 6));
    // The new colour goes to the end instead of taking Blue's place, and the other tags keep their
    // order.
    EXPECT_EQ(rawTags(file), "client,wedding,Red");
    EXPECT_EQ(FileLabels::read(file), 6);
    ASSERT_TRUE(FileLabels::write(file, 0));
    EXPECT_EQ(rawTags(file), "client,wedding");
    EXPECT_EQ(FileLabels::read(file), 0);
}

TEST_F(FileLabelsTest, ClearingTheLastTagRemovesTheAttribute) {
    ASSERT_TRUE(FileLabels::write(file, 1));
    EXPECT_EQ(rawTags(file), "Gray");
    ASSERT_TRUE(FileLabels::write(file, 0));
    // errno is meaningful only after a failure, so it is cleared first. ENODATA proves the
    // attribute is gone, not just empty.
    errno = 0;
    EXPECT_LT(getxattr(QFile::encodeName(file).constData(), "user.xdg.tags", nullptr, 0), 0);
    EXPECT_EQ(errno, ENODATA);
}

TEST_F(FileLabelsTest, ReadsTable) {
    struct Case {
        const char* raw;
        int number;
    } cases[] = {{"", 0}, {"Orange", 7}, {"foo", 0}, {"red", 0}, {"Green,Purple", 2}, {"a, Yellow", 5}};
    // Matching is case-sensitive, blanks around a tag are ignored, and the first colour wins:
    // Green,Purple reads as 2.
    for (const auto& c : cases) {
        setRawTags(file, c.raw);
        EXPECT_EQ(FileLabels::read(file), c.number) << c.raw;
    }
}

// Tags longer than the first read's buffer are read whole too.
TEST_F(FileLabelsTest, LongTagListsAreReadWholeAndKept) {
    QByteArray many;
    // This gives 10 tags of 13 bytes and 50 of 14, 830 bytes in total.
    for (int i = 0; i < 60; ++i)
        many += "client-tag-" + QByteArray::number(i) + ",";
    ASSERT_GT(many.size(), 512);
    setRawTags(file, many + "Purple");
    EXPECT_EQ(FileLabels::read(file), 3);
    ASSERT_TRUE(FileLabels::write(file, 2));
    char buf[4096];
    const ssize_t n = getxattr(QFile::encodeName(file).constData(), "user.xdg.tags", buf, sizeof buf);
    EXPECT_EQ(QByteArray(buf, int(n)), many + "Green");
}

TEST(FileLabels, MissingFileReadsNothingAndWriteFails) {
    // A file that cannot be read gives no value, which differs from the 0 of an unlabelled file.
    EXPECT_EQ(FileLabels::read("/nonexistent/velmorine/x.jpg"), std::nullopt);
    EXPECT_FALSE(FileLabels::write("/nonexistent/velmorine/x.jpg", 6));
}
