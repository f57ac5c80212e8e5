/*
 * Checks how desktop entries are read, turned into argument lists and chosen for a file, without
 * starting any program. The parsing and command line tests work on text and values alone. The
 * others write entries into a user and a system data folder plus a mimeapps.list, and then build
 * an Applications object over them. Entries are written before that object is built, so its
 * answers reflect the finished tree.
 */
#include "platform/desktop/Applications.h"
#include "support/TestSupport.h"

#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Minimal valid entry text; extra lands in the same group and must bring its own line ends.
QByteArray entryText(const QByteArray& name, const QByteArray& exec, const QByteArray& extra = {}) {
    return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + exec + "\n" + extra;
}

// Two data folders, so that an entry in one can hide its namesake in the other.
class ApplicationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        userData = TestSupport::makeFolder(dir.path(), "user/share");
        systemData = TestSupport::makeFolder(dir.path(), "system/share");
        config = TestSupport::makeFolder(dir.path(), "config");
    }
    // The order matters: the user folder is listed before the system folder, and the earlier one
    // wins when both hold the same desktop id.
    Applications::Locations locations() const {
        return {{userData, systemData}, {config}, QStringLiteral("id_ID"), {}};
    }
    QString userEntry(const QString& name, const QByteArray& text) {
        return TestSupport::writeFile(userData, "applications/" + name, text);
    }
    QString systemEntry(const QString& name, const QByteArray& text) {
        return TestSupport::writeFile(systemData, "applications/" + name, text);
    }

    QTemporaryDir dir;
    QString userData, systemData, config;
};

} // namespace

TEST(DesktopEntryParse, LocalizedNameAndEscapes) {
    struct Case {
        QByteArray text;
        QString locale;
        QString name;
    };
    // The full locale beats the bare language, which beats the plain Name, wherever the lines
    // stand; an encoding suffix such as .UTF-8 is ignored. In values, \s becomes a space and a
    // doubled backslash a single one. Keys from other groups, before or after, must not leak in.
    const std::vector<Case> cases = {
        {"[Desktop Entry]\nName=Viewer\nName[id]=Penampil\nName[id_ID]=Penampil ID\n", "id_ID", "Penampil ID"},
        {"[Desktop Entry]\nName[id]=Penampil\nName=Viewer\n", "id_ID.UTF-8", "Penampil"},
        {"[Desktop Entry]\nName=Viewer\nName[de]=Betrachter\n", "en_US", "Viewer"},
        {"[Desktop Entry]\nName=Photo\\sTool\\\\x\n", "en_US", "Photo Tool\\x"},
        {"[Other]\nName=Wrong\n[Desktop Entry]\nName=Right\n[Desktop Action new]\nName=Also wrong\n", "en", "Right"},
    };
    for (const Case& c : cases) {
        const auto entry = Applications::parseEntry(c.text, c.locale);
        ASSERT_TRUE(entry) << c.text.constData();
        EXPECT_EQ(entry->name, c.name) << c.text.constData();
    }
    EXPECT_FALSE(Applications::parseEntry("Name=No group\n", "en"));
    // The semicolon after the last type ends the list and adds no empty third type. An entry
    // without Name or Exec still parses; whether it can be offered is decided separately.
    const auto listed = Applications::parseEntry("[Desktop Entry]\nMimeType=image/jpeg;image/x-nikon-nef;\n", "en");
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->mimeTypes, (QStringList{"image/jpeg", "image/x-nikon-nef"}));
}

TEST(DesktopEntryExec, FieldCodesBecomeArgumentLists) {
    DesktopEntry entry;
    entry.name = "Editor";
    entry.path = "/apps/editor.desktop";
    const QStringList two = {"/p/a b.jpg", "/p/-rf;rm x.NEF"};
    const QString urlA = QUrl::fromLocalFile(two[0]).toString(QUrl::FullyEncoded);
    const QString urlB = QUrl::fromLocalFile(two[1]).toString(QUrl::FullyEncoded);
    // Without a value, lines means the Exec text is refused; otherwise it holds one argument list
    // per start.
    struct Case {
        QString exec;
        QStringList files;
        std::optional<std::vector<QStringList>> lines;
    };
    // Capital codes put all files into one start, small ones give one start per file, and with no
    // files the code vanishes but one start remains. Without a file code the files are not passed.
    // %c is the name, %k the entry's path and %% a percent sign, while %d and an %i without an
    // icon leave nothing behind. Refused are unknown or dangling codes, an open quote, two file
    // codes, %F glued to other text, a file code as the program, and an empty line.
    const std::vector<Case> cases = {
        {"editor %F", two, std::vector<QStringList>{{"editor", two[0], two[1]}}},
        {"editor %U", two, std::vector<QStringList>{{"editor", urlA, urlB}}},
        {"editor --open=%f", two, std::vector<QStringList>{{"editor", "--open=" + two[0]}, {"editor", "--open=" + two[1]}}},
        {"editor %u", {two[0]}, std::vector<QStringList>{{"editor", urlA}}},
        {"editor %f", {}, std::vector<QStringList>{{"editor"}}},
        {"\"/opt/My Editor/bin\" --title \"a \\\"q\\\" b\" %F", {two[0]},
         std::vector<QStringList>{{"/opt/My Editor/bin", "--title", "a \"q\" b", two[0]}}},
        {"editor %i %c %k 100%% %d %F", {two[0]},
         std::vector<QStringList>{{"editor", "Editor", "/apps/editor.desktop", "100%", two[0]}}},
        {"editor", two, std::vector<QStringList>{{"editor"}}},
        // flatpak's exported entries wrap the files in @@ markers for its file forwarding
        {"/usr/bin/flatpak run --branch=stable --command=gimp --file-forwarding org.gimp.GIMP @@u %U @@", two,
         std::vector<QStringList>{{"/usr/bin/flatpak", "run", "--branch=stable", "--command=gimp", "--file-forwarding",
                                   "org.gimp.GIMP", "@@u", urlA, urlB, "@@"}}},
        {"/usr/bin/flatpak run --file-forwarding org.darktable.Darktable @@ %F @@", two,
         std::vector<QStringList>{{"/usr/bin/flatpak", "run", "--file-forwarding", "org.darktable.Darktable", "@@",
                                   two[0], two[1], "@@"}}},
        {"/usr/bin/flatpak run --file-forwarding org.x.Viewer @@u %u @@", two,
         std::vector<QStringList>{{"/usr/bin/flatpak", "run", "--file-forwarding", "org.x.Viewer", "@@u", urlA, "@@"},
                                  {"/usr/bin/flatpak", "run", "--file-forwarding", "org.x.Viewer", "@@u", urlB, "@@"}}},
        // No shell: its syntax is plain text in an argument.
        {"editor $(rm -rf ~) ; x | y %F", {two[1]},
         std::vector<QStringList>{{"editor", "$(rm", "-rf", "~)", ";", "x", "|", "y", two[1]}}},
        {"sh -c \"convert %f\"", {two[0]}, std::nullopt},  // a file inside quotes would reach a shell
        {"editor %z", {}, std::nullopt},
        {"editor 50%", {}, std::nullopt},
        {"editor \"open", {}, std::nullopt},
        {"editor %f %F", {}, std::nullopt},
        {"editor x%Fy", {}, std::nullopt},
        {"%f", {two[0]}, std::nullopt},
        {"", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        entry.exec = c.exec;
        EXPECT_EQ(Applications::commandLines(entry, c.files), c.lines) << c.exec.toStdString();
    }
    // With an icon set, %i grows into two arguments; the table above covers the case without one.
    entry.icon = "editor-icon";
    entry.exec = "editor %i";
    EXPECT_EQ(Applications::commandLines(entry, {}), (std::vector<QStringList>{{"editor", "--icon", "editor-icon"}}));
}

TEST_F(ApplicationsTest, IdsShadowingAndOfferedEntries) {
    const QString kde = systemEntry("kde4/viewer.desktop", entryText("Viewer", "viewer %f"));
    const QString sysGimp = systemEntry("gimp.desktop", entryText("GIMP", "gimp %U"));
    // Hidden=true in the user folder counts as a deletion: it also masks the system entry of the
    // same id, so the lookup by id below finds nothing instead of falling back to it.
    userEntry("gimp.desktop", entryText("GIMP", "gimp %U", "Hidden=true\n"));
    // Three reasons not to offer an entry that can still be read: NoDisplay, no Exec line, and a
    // TryExec program that is not installed.
    const QString hiddenMenu = systemEntry("helper.desktop", entryText("Helper", "helper", "NoDisplay=true\n"));
    const QString broken = systemEntry("broken.desktop", "[Desktop Entry]\nType=Application\nName=Broken\n");
    const QString missingTool =
        systemEntry("gone.desktop", entryText("Gone", "gone", "TryExec=velmorine-no-such-program\n"));
    systemEntry("huge.desktop", entryText("Huge", "huge", QByteArray(Applications::maximumEntrySize, '#')));

    const Applications apps(locations());
    EXPECT_EQ(apps.applicationFolders(),
              (QStringList{userData + "/applications", systemData + "/applications"}));
    // The id is the path below the applications folder with slashes turned into dashes, so
    // kde4/viewer.desktop becomes kde4-viewer.desktop. Lookup accepts it with or without the
    // suffix.
    EXPECT_EQ(apps.desktopIdOf(kde), "kde4-viewer.desktop");
    EXPECT_EQ(apps.applicationWithId("kde4-viewer"), kde);
    EXPECT_EQ(apps.applicationWithId("kde4-viewer.desktop"), kde);
    EXPECT_TRUE(apps.isShadowed(sysGimp));
    EXPECT_FALSE(apps.applicationWithId("gimp.desktop"));  // the user deleted it
    for (const QString& path : {hiddenMenu, broken, missingTool}) {
        // The entry must be readable first; otherwise isOffered() would be called on an empty
        // result.
        ASSERT_TRUE(apps.entryAt(path)) << path.toStdString();
        EXPECT_FALSE(apps.entryAt(path)->isOffered()) << path.toStdString();
    }
    EXPECT_FALSE(apps.applicationWithId("helper"));
    // Unlike the three above, an oversized file gives no entry at all.
    EXPECT_FALSE(apps.entryAt(systemData + "/applications/huge.desktop"));
    EXPECT_EQ(apps.displayName(kde), "Viewer");
    // Without a readable entry the name falls back to the file name minus its suffix.
    EXPECT_EQ(Applications::displayName(dir.path() + "/none/My App.desktop", "en"), "My App");
}

TEST_F(ApplicationsTest, ApplicationsToOpenPutAssociationsFirst) {
    QMimeDatabase db;
    // The rest depends on the installed MIME database knowing .jpg, so stop here if it does not.
    ASSERT_EQ(db.mimeTypeForFile("x.jpg", QMimeDatabase::MatchExtension).name(), "image/jpeg");
    const QString a = systemEntry("a-viewer.desktop", entryText("A Viewer", "a %f", "MimeType=image/jpeg;\n"));
    const QString b = systemEntry("b-viewer.desktop", entryText("B Viewer", "b %f", "MimeType=image/png;image/jpeg;\n"));
    const QString c = systemEntry("c-editor.desktop", entryText("C Editor", "c %F", "MimeType=image/png;\n"));
    const QString d = systemEntry("d-removed.desktop", entryText("D", "d %F", "MimeType=image/jpeg;\n"));
    systemEntry("e-nodisplay.desktop", entryText("E", "e %F", "MimeType=image/jpeg;\nNoDisplay=true\n"));
    // The default for JPEG is b; c is added although it declares only PNG; d is removed although
    // it declares JPEG. The second default names an entry that does not exist and must be skipped.
    TestSupport::writeFile(config, "mimeapps.list",
                           "[Default Applications]\nimage/jpeg=b-viewer.desktop;missing.desktop\n"
                           "[Added Associations]\nimage/jpeg=c-editor.desktop;\n"
                           "[Removed Associations]\nimage/jpeg=d-removed.desktop\n");
    const QString photo = TestSupport::writeFile(dir.path(), "shoot/IMG_1.JPG");
    const Applications apps(locations());
    // Default first, then the added association, then a, which merely declares the type. b
    // declares it too but appears once, and the NoDisplay entry is left out.
    EXPECT_EQ(apps.applicationsToOpen(photo), (QStringList{b, c, a}));
    EXPECT_TRUE(apps.applicationsToOpen(dir.path() + "/notes.velmorine-unknown-kind").isEmpty());
    (void)d;
}
