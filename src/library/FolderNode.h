#pragma once
// One folder of the sidebar's tree. Its subfolders are listed once, the first
// time the sidebar shows its row; a listing failure leaves it empty with the
// system's description of the failure. Bound to the main thread: created,
// loaded and destroyed there. willChange() comes before and changed() after
// each change of children or loadError.
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class FolderNode;
using FolderNodePtr = std::shared_ptr<FolderNode>;
using FolderNodeList = std::vector<FolderNodePtr>;

class FolderNode : public QObject {
    Q_OBJECT
public:
    // url: the folder as given (not standardized); the root is named "/".
    explicit FolderNode(const QString& url);

    const QString& id() const { return url_; }
    const QString& url() const { return url_; }
    const QString& name() const { return name_; }
    // Nothing until loaded; an empty list when loaded and empty, or when the listing failed.
    const std::optional<FolderNodeList>& children() const { return children_; }
    const std::optional<QString>& loadError() const { return loadError_; }

    // Lists the folder's subfolders once; does nothing when children are set.
    void loadChildrenIfNeeded();

    // The home folder, then Desktop, Downloads, Documents and Pictures where they exist.
    static FolderNodeList favoriteRoots();
    // One node per mounted volume, the root volume first, the rest by name.
    static FolderNodeList volumeRoots();
    static FolderNodeList volumeRoots(const QStringList& volumeMountPoints);

    static FolderNodePtr make(const QString& url) { return std::make_shared<FolderNode>(url); }

signals:
    void willChange();
    void changed();

private:
    QString url_;
    QString name_;
    std::optional<FolderNodeList> children_;
    std::optional<QString> loadError_;
};
