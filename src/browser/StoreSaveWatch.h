#pragma once
// Which folders' decision stores cannot save right now. Every store the
// window hands out is watched: the first failure of a folder is passed on
// once (the alert), and the folder stays listed until a save of its store
// succeeds, so the window can say lastingly that decisions are not kept —
// for the folders still on show. An unreadable decisions file that a store
// kept aside is passed on once too.
#include "library/PhotoGroup.h"
#include "library/PhotoMetadataStore.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class StoreSaveWatch : public QObject {
    Q_OBJECT
public:
    explicit StoreSaveWatch(QObject* parent = nullptr);

    // Idempotent: a store is watched once however often it is handed out.
    void watch(const std::shared_ptr<PhotoMetadataStore>& store);

    bool hasUnsavedFolders() const { return !unsaved_.isEmpty(); }
    // The failing folders (standardized, sorted) that hold the open folder
    // or one of the loaded groups; a folder left behind is not spoken of.
    QStringList unsavedFoldersOnShow(const std::vector<std::shared_ptr<PhotoGroup>>& items,
                                     const std::optional<QString>& currentFolder) const;

signals:
    // A folder's store began failing (once per run of failures).
    void saveFailed(const QString& folder, const QString& error);
    // The set of folders that cannot save changed.
    void unsavedChanged();
    // A folder's unreadable decisions file was kept at copyPath.
    void unreadableFileKept(const QString& folder, const QString& copyPath);

private:
    void failed(const QString& folder, const QString& error);
    void recovered(const QString& folder);

    QSet<QString> unsaved_;
};
