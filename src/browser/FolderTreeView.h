#pragma once
// A sidebar folder tree over FolderNode roots. A node is listed when its row
// comes on screen (roots when they arrive, children when their parent is
// expanded), so the tree stays one level ahead of what the user sees; a node
// that has been listed is expandable even when it holds nothing. The tree
// grows to its content: the sidebar scrolls as a whole.
#include "library/FolderNode.h"

#include <QAbstractItemModel>
#include <QMenu>
#include <QHash>
#include <QTreeView>
#include <functional>
#include <optional>

class FolderTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit FolderTreeModel(QObject* parent = nullptr);

    void setRoots(const FolderNodeList& roots);
    const FolderNodeList& roots() const { return roots_; }
    FolderNode* nodeAt(const QModelIndex& index) const;
    QModelIndex indexOf(FolderNode* node) const;
    // Lists the node (once) and publishes its rows.
    void listNode(FolderNode* node);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    FolderNodeList roots_;
    QHash<const FolderNode*, FolderNode*> parentOf_;
    QHash<const FolderNode*, int> published_;
};

class FolderTreeView : public QTreeView {
    Q_OBJECT
public:
    explicit FolderTreeView(QWidget* parent = nullptr);

    std::function<void(const QString& folder)> onOpenFolder;
    std::function<void(const QString& folder)> onSearchInLocation;
    std::function<void(const QString& folder)> onSetSearchScope;
    // The row menu of a node, as it opens.
    void buildRowMenu(QMenu& menu, const QString& url);
    void setRoots(const FolderNodeList& roots);
    void setCurrentFolder(const std::optional<QString>& folder);
    const std::optional<QString>& currentFolder() const { return currentFolder_; }
    FolderTreeModel* folderModel() const { return model_; }
    QSize sizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void fitHeight();

    FolderTreeModel* model_ = nullptr;
    std::optional<QString> currentFolder_;
};
