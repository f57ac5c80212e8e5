// Our INI text against Qt's own: for every kind of key and value, the bytes
// QSettings writes and ours are the same, and Qt's reader gives the value
// back from our file.
#include "platform/core/IniFileText.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <QPoint>
#include <QRect>
#include <QSettings>
#include <QSize>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using TestSupport::readFile;
using TestSupport::writeFile;

namespace {

// One row of the table: what labels a failure through SCOPED_TRACE, key and value go to both
// writers unchanged.
struct Case {
    const char* what;
    QString key;
    QVariant value;
};

// Decodes the table's escaped UTF-8 bytes, so \xc3\xa9 becomes the single character U+00E9 rather
// than two.
QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// Built on first use and shared by the three tests. Each key must be different: the whole-file
// test puts the rows in one QMap, where a repeated key would silently replace the earlier row.
const std::vector<Case>& cases() {
    static const std::vector<Case> table = {
        {"plain text", "Velmorine.AppLanguage", "en"},
        {"spaces inside", "Velmorine.Diagnostics.lastActivity", "Opened folder /media/card/DCIM"},
        {"a space at either end", "spaces", "  both ends  "},
        {"equals, semicolon, comma", "signs", "a=b;c,d"},
        {"quotes and backslashes", "quoted", "say \"hi\" C:\\x\\"},
        {"a slash", "path", "/home/ayu/Pictures/2024 Bali"},
        {"an @ at the start", "at", "@Invalid()"},
        {"an @ further in", "mail", "ayu@example.org"},
        {"non-ASCII", "words", text("Keputusan tidak tersimpan \xc3\xa9\xe2\x82\xac \xe5\x86\x99\xe7\x9c\x9f \xf0\x9f\x93\xb7")},
        {"the empty string", "empty", QString("")},
        {"true", "Velmorine.Guide.Seen.v1", true},
        {"false", "Velmorine.Diagnostics.cleanShutdown", false},
        {"the text true", "textTrue", "true"},
        {"line breaks and tabs", "lines", "one\ntwo\r\tthree"},
        {"a control character before a hex digit", "control", QString(QChar(1)) + "f0z"},
        {"a NUL", "nul", QString("a") + QChar(0) + "b"},
        {"a date in ISO form", "Velmorine.Diagnostics.lastActivityDate", "2026-12-31T15:36:33Z"},
        {"an integer", "count", 42},
        {"a fraction", "ratio", 0.875},
        {"bytes", "bytes", QByteArray("\xff\x01z\x00", 4)},
        {"a string list", "list", QStringList{"a", "b c", "", "d,e"}},
        {"a list of one", "one", QStringList{"solo"}},
        {"an empty list", "none", QStringList{}},
        {"a rectangle", "rect", QRect(1, 2, 30, 40)},
        {"a size", "size", QSize(1200, 800)},
        {"a point", "point", QPoint(-5, 7)},
        {"a date and time", "when", QDateTime::fromString("2024-05-01T10:00:00Z", Qt::ISODate)},
        {"no value", "invalid", QVariant()},
        {"a key with spaces and signs", "key with = ; \" , signs", "v"},
        {"a key starting with @", "@start", "v"},
        {"a non-ASCII key", text("kunci \xc3\xa9\xe2\x82\xac"), "v"},
        {"a key in a section", "Window/geometry", "v"},
        {"a key below a section", "Window/left/width", "v"},
        {"a section called General", "General/x", "v"},
        {"a backslash in a key", "back\\slash", "v"},
    };
    return table;
}

class IniFileTextTest : public ::testing::Test {
protected:
    // A name never used before in this process, so Qt's cache of files it
    // read knows nothing of it.
    QString freshPath() { return dir.path() + QString("/%1.conf").arg(++count); }

    // The reference bytes: Qt's own writer fills a new file, which is then read back raw.
    QByteArray writtenByQt(const QMap<QString, QVariant>& values) {
        const QString path = freshPath();
        {
            // QSettings writes its pending changes when it is destroyed, so this block has to end
            // before the file is read; otherwise the bytes could still be missing.
            QSettings qt(path, QSettings::IniFormat);
            for (auto it = values.constBegin(); it != values.constEnd(); ++it)
                qt.setValue(it.key(), it.value());
        }
        return readFile(path);
    }

    // Lets Qt parse the given bytes from a file of their own. A key it does not find gives an
    // invalid QVariant.
    QVariant readByQt(const QByteArray& bytes, const QString& key) {
        const QString path = freshPath();
        writeFile(dir.path(), QFileInfo(path).fileName(), bytes);
        return QSettings(path, QSettings::IniFormat).value(key);
    }

    QTemporaryDir dir;
    // Raised before use, so the first file is 1.conf. It starts over with each test, but each test
    // also has a new temporary folder.
    int count = 0;
};

} // namespace

TEST_F(IniFileTextTest, EachKeyAndValueIsWrittenAsQtWritesItAndReadBack) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        const QMap<QString, QVariant> one{{c.key, c.value}};
        const QByteArray ours = iniFileText(one);
        const QByteArray qts = writtenByQt(one);
        EXPECT_EQ(ours, qts);
        // Both sides go through Qt's reader instead of being compared with c.value, since INI text
        // drops some types: the integer 42 comes back as the string "42".
        EXPECT_EQ(readByQt(ours, c.key), readByQt(qts, c.key)) << ours.constData();
    }
}

// What the application stores, strings and Booleans, comes back as itself;
// a Boolean as the text an INI file gives.
TEST_F(IniFileTextTest, StringsAndBooleansComeBackAsTheyWere) {
    for (const Case& c : cases()) {
        const int type = c.value.typeId();
        // Plain literals in the table count as strings too, because QVariant turns a const char*
        // into a QString. Rows such as the integer 42 are passed over.
        if (type != QMetaType::QString && type != QMetaType::Bool)
            continue;
        SCOPED_TRACE(c.what);
        const QVariant back = readByQt(iniFileText({{c.key, c.value}}), c.key);
        EXPECT_EQ(back.typeId(), QMetaType::QString);
        // For a Boolean, toString gives "true" or "false", the same text the file holds.
        EXPECT_EQ(back.toString(), c.value.toString());
    }
}

TEST_F(IniFileTextTest, AWholeFileIsQtsSectionForSection) {
    // QMap sorts by key, so the order of the table's rows has no effect on the file.
    QMap<QString, QVariant> all;
    for (const Case& c : cases())
        all.insert(c.key, c.value);
    const QByteArray ours = iniFileText(all);
    EXPECT_EQ(ours, writtenByQt(all));
    // Keys without a slash belong to [General], while Window/geometry goes under [Window]; the
    // general section has to come first.
    EXPECT_TRUE(ours.startsWith("[General]\n"));
    EXPECT_EQ(iniFileText({}), QByteArray()) << "no keys, an empty file, as Qt leaves it";
}
