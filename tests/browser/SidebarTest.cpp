/*
 * Checks how the folder tree lists real temporary folders one level at a time, marks the current
 * folder, reports clicks and keeps a listing error, and how the sidebar fills its sections and
 * passes on requests to open a folder. The model is read through its rows and roles, as a view
 * would read it.
 */
#include "browser/FolderTreeView.h"
#include "browser/SidebarView.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Goes one level deep, under the given parent; the default, invalid index stands for the top
// level.
QStringList rowNames(FolderTreeModel* model, const QModelIndex& parent = {}) {
    QStringList out;
    for (int r = 0; r < model->rowCount(parent); ++r)
        out << model->index(r, 0, parent).data().toString();
    return out;
}

} // namespace

TEST(FolderTree, ListsOneLevelAheadAndMarksOnlyTheExactFolder) {
    QTemporaryDir dir;
    // "Shoot 10/a" makes two levels. The hidden folder and the plain file must not turn up as
    // rows, and the mixed case and numbers test the sort: 1, 2, 10.
    for (const char* d : {"Shoot 10/a", "shoot 2", "Shoot 1", ".hidden"})
        TestSupport::makeFolder(dir.path(), d);
    TestSupport::writeFile(dir.path(), "file.JPG");
    FolderTreeView tree;
    tree.resize(240, 400);
    tree.show();
    tree.setRoots({FolderNode::make(dir.path())});
    FolderTreeModel* model = tree.folderModel();
    const QModelIndex root = model->index(0, 0);
    ASSERT_TRUE(root.isValid());
    // The root was listed as it arrived; its children are not listed until it opens.
    EXPECT_EQ(rowNames(model, root), (QStringList{"Shoot 1", "shoot 2", "Shoot 10"}));
    const QModelIndex shoot10 = model->index(2, 0, root);
    EXPECT_FALSE(model->hasChildren(shoot10));
    // Opening the root lists its children, one level ahead of what is on screen. Before that,
    // Shoot 10 has no known children and reports none.
    tree.expand(root);
    EXPECT_TRUE(model->hasChildren(shoot10));
    EXPECT_TRUE(model->hasChildren(model->index(0, 0, root))) << "listed and empty is still expandable";
    EXPECT_EQ(model->rowCount(model->index(0, 0, root)), 0);
    EXPECT_EQ(rowNames(model, shoot10), QStringList{"a"});

    // The role's number is written out here, so it has to stay equal to the one the model answers
    // to.
    const int isCurrentRole = Qt::UserRole + 1;
    tree.setCurrentFolder(dir.path() + "/Shoot 1");
    EXPECT_TRUE(model->index(0, 0, root).data(isCurrentRole).toBool());
    EXPECT_FALSE(root.data(isCurrentRole).toBool());
    // The mark compares paths as text, so a trailing slash is enough to lose it.
    tree.setCurrentFolder(dir.path() + "/Shoot 1/");
    EXPECT_FALSE(model->index(0, 0, root).data(isCurrentRole).toBool()) << "no standardizing";

    QString opened;
    tree.onOpenFolder = [&](const QString& f) { opened = f; };
    // The click needs the row's real position, which is why the tree was sized, shown and expanded
    // first.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, tree.visualRect(shoot10).center());
    EXPECT_EQ(opened, dir.path() + "/Shoot 10");
}

TEST(FolderTree, AFolderThatCannotBeListedShowsItsErrorAndIsNotRetried) {
    QTemporaryDir dir;
    // The folder does not exist yet, so listing it as a root fails. The test keeps the node to
    // read its error.
    auto node = FolderNode::make(dir.path() + "/gone");
    FolderTreeView tree;
    tree.setRoots({node});
    const QModelIndex root = tree.folderModel()->index(0, 0);
    EXPECT_TRUE(tree.folderModel()->hasChildren(root));
    EXPECT_EQ(tree.folderModel()->rowCount(root), 0);
    ASSERT_TRUE(node->loadError());
    EXPECT_EQ(root.data(Qt::ToolTipRole).toString(), *node->loadError());
    // The folder now exists with a child in it. If listNode tried again, "late" would appear as a
    // row.
    TestSupport::makeFolder(dir.path(), "gone/late");
    tree.folderModel()->listNode(node.get());
    EXPECT_EQ(tree.folderModel()->rowCount(root), 0);
}

TEST(Sidebar, SectionsStandEvenWhenEmptyAndTodayFollowsTheSearch) {
    SidebarView sidebar;
    SidebarInputs in;
    sidebar.setInputs(in);
    EXPECT_EQ(sidebar.favouritesTree()->folderModel()->rowCount(), 0);
    EXPECT_EQ(sidebar.volumesTree()->folderModel()->rowCount(), 0);
    QStringList captions;
    // Section captions are recognised by being all capitals and longer than three characters.
    // Other labels may pass too, so the test asks whether the four are contained, not whether they
    // are the whole list.
    for (QLabel* l : sidebar.findChildren<QLabel*>())
        if (l->text() == l->text().toUpper() && l->text().size() > 3)
            captions << l->text();
    for (const char* c : {"NAVIGATOR", "TERBARU", "KOLEKSI", "PERANGKAT"})
        EXPECT_TRUE(captions.contains(c)) << c;
    in.isGlobalSearch = true;
    in.volumeRoots = {FolderNode::make("/")};
    sidebar.setInputs(in);
    EXPECT_EQ(sidebar.volumesTree()->folderModel()->index(0, 0).data().toString(), "/");
    QString opened;
    sidebar.onOpenFolder = [&](const QString& f) { opened = f; };
    // Calls the inner tree's callback directly in place of a click. The sidebar's own handler was
    // set after the inputs, so it has to be looked up at the time of the call.
    sidebar.volumesTree()->onOpenFolder("/");
    EXPECT_EQ(opened, "/");
}
