/*
 * Checks the folder tree's nodes: how one folder lists its subfolders, and how the top entries are
 * chosen and ordered. A node starts without children; loadChildrenIfNeeded fills them once and
 * emits changed, or leaves an empty list with an error text, and later calls keep that result. The
 * tests therefore tell three states apart: not loaded, loaded but empty, and failed.
 */
#include "library/FolderNode.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

namespace {
QStringList childNames(const FolderNode& node) {
    QStringList names;
    // Unloaded and empty nodes both give an empty list here, so tests check children() itself
    // where the difference matters.
    if (node.children()) {
        for (const FolderNodePtr& child : *node.children())
            names.append(child->name());
    }
    return names;
}
} // namespace

TEST(FolderNode, ListsSubfoldersOnceInNaturalOrder) {
    QTemporaryDir dir;
    for (const char* name : {"Shoot 10", "shoot 2", "Shoot 1", ".hidden", "Export.app", "Shoot 1/inner"})
        TestSupport::makeFolder(dir.path(), name);
    TestSupport::writeFile(dir.path(), "IMG_1.JPG");
    TestSupport::writeFile(dir.path(), "folder.jpg");
    QFile::link(dir.path() + "/Shoot 1", dir.path() + "/link to shoot");

    FolderNode node(dir.path());
    EXPECT_EQ(node.name(), QDir(dir.path()).dirName());
    EXPECT_FALSE(node.children());
    int changes = 0;
    QObject::connect(&node, &FolderNode::changed, [&] { ++changes; });
    node.loadChildrenIfNeeded();
    // Case is ignored and numbers compare by value; a plain string sort would put Shoot 10 ahead
    // of shoot 2. The hidden folder, the files and the link to a folder are left out.
    EXPECT_EQ(childNames(node), (QStringList{"Export.app", "Shoot 1", "shoot 2", "Shoot 10"}));
    EXPECT_FALSE(node.loadError());
    EXPECT_EQ(changes, 1);
    const FolderNodePtr shoot1 = node.children()->at(1);
    EXPECT_EQ(shoot1->url(), dir.path() + "/Shoot 1");
    EXPECT_EQ(shoot1->id(), shoot1->url());
    EXPECT_FALSE(shoot1->children());  // one level at a time

    TestSupport::makeFolder(dir.path(), "Shoot 3");
    node.loadChildrenIfNeeded();
    // Shoot 3 was made after the first load, so an unchanged count and size show that the folder
    // was not read again.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(node.children()->size(), 4u);
}

TEST(FolderNode, EmptyAndFailedListings) {
    QTemporaryDir dir;
    TestSupport::writeFile(dir.path(), "only/IMG_1.JPG");
    FolderNode onlyFiles(dir.path() + "/only");
    onlyFiles.loadChildrenIfNeeded();
    ASSERT_TRUE(onlyFiles.children());
    EXPECT_TRUE(onlyFiles.children()->empty());
    EXPECT_FALSE(onlyFiles.loadError());

    struct Case {
        QString path;
        int err;
    };
    const QString file = TestSupport::writeFile(dir.path(), "plain.txt");
    for (const Case& c : {Case{dir.path() + "/gone", ENOENT}, Case{file, ENOTDIR}}) {
        FolderNode node(c.path);
        node.loadChildrenIfNeeded();
        ASSERT_TRUE(node.children());
        EXPECT_TRUE(node.children()->empty());
        EXPECT_EQ(node.loadError(), QString::fromLocal8Bit(std::strerror(c.err)));
        // Not listed again, even once it could be.
        QFile::remove(c.path);
        TestSupport::makeFolder(c.path, "now");
        node.loadChildrenIfNeeded();
        EXPECT_TRUE(node.children()->empty());
    }
}

TEST(FolderNode, FavouritesBeginWithHome) {
    QTemporaryDir home;
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    // Asked twice below: HOME is looked at again on the second call, and Desktop and Pictures
    // appear once they exist, not in the order of their creation.
    auto paths = [] {
        QStringList out;
        for (const FolderNodePtr& n : FolderNode::favoriteRoots())
            out.append(n->url());
        return out;
    };
    EXPECT_EQ(paths(), QStringList{home.path()});
    TestSupport::makeFolder(home.path(), "Pictures");
    TestSupport::makeFolder(home.path(), "Desktop");
    EXPECT_EQ(paths(), (QStringList{home.path(), home.path() + "/Desktop", home.path() + "/Pictures"}));
    qputenv("HOME", savedHome);
}

TEST(FolderNode, VolumeRootsPutTheRootFirstNamedSlash) {
    // Sorting goes by folder name, not path: card 2 comes from /run/media yet stands before card
    // 10 from /media.
    const FolderNodeList roots =
        FolderNode::volumeRoots({"/media/u/Zeta", "/", "/media/u/card 10", "/run/media/u/card 2"});
    QStringList names;
    for (const FolderNodePtr& n : roots)
        names.append(n->name());
    EXPECT_EQ(names, (QStringList{"/", "card 2", "card 10", "Zeta"}));
    EXPECT_EQ(roots[0]->url(), "/");
    EXPECT_TRUE(FolderNode::volumeRoots(QStringList{}).empty());
    ASSERT_FALSE(FolderNode::volumeRoots().empty());
    EXPECT_EQ(FolderNode::volumeRoots().front()->name(), "/");
}
