#pragma once
// The browser window's state work, apart from its widgets: it owns the
// window state and the folder's decision stores, loads folders and keeps the
// history, runs the global search, copy, move, rename and Trash, follows the
// volumes, decides the selection, flags and labels, and takes what the sheets
// hand back. Alerts and folder panels go through the BrowserServices hooks,
// so all of it runs and is tested without a window. Each concern lives in
// its own BrowserController*.cpp file.
#include "browser/BrowserState.h"
#include "library/CullingFlag.h"
#include "library/PhotoFileTypeFilter.h"
#include "library/PhotoGroup.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTimer;
class StoreSaveWatch;
struct MoveOptions;
namespace TransferRun {
struct Job;
class Control;
}

class BrowserController : public QObject {
    Q_OBJECT
public:
    explicit BrowserController(QObject* parent = nullptr);
    ~BrowserController() override;

    BrowserState& state() { return *state_; }
    const BrowserState& state() const { return *state_; }

    // Folder loading and history.
    void loadFolder(const QString& folder, bool recordHistory);
    void goBackFolder();
    void reloadCurrentFolderScope();

    // Items on show.
    const PhotoGroupList& filteredItems() const;
    PhotoGroupPtr selectedItem() const;
    void startDateSort(const PhotoGroupList& groups, const QUuid& folderGeneration);

    // The grid's thumbnails, paced by the cells arriving and leaving.
    void cellAppeared(const PhotoGroupPtr& group);
    void cellDisappeared(const PhotoGroupPtr& group);
    void loadThumbnail(const PhotoGroupPtr& group, bool retryOnEmpty);
    void openFullPreview(const PhotoGroupPtr& group);

    // Selection. A single selection hands the keyboard to the grid.
    void selectSingle(const std::optional<QString>& id);
    void selectItem(const PhotoGroupPtr& group, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void selectAllVisible();
    void moveSelection(int offset);
    void selectAllMatchingColors(bool colored);
    PhotoGroupList selectedGroups() const;
    // The groups a context menu acts on: the selection when the click lands inside it.
    PhotoGroupList contextGroups(const PhotoGroupPtr& clicked) const;

    // Flags and labels, through the one store of each group's folder.
    MetadataStorePtr metadataStore(const PhotoGroupPtr& group);
    void setFlag(CullingFlag flag, const PhotoGroupList& groups);
    void setLabel(int labelNumber, const PhotoGroupList& groups);
    void setBulkLabel(int labelNumber, const PhotoGroupList& groups);
    // The folders whose decisions cannot be saved right now.
    const StoreSaveWatch& storeSaves() const { return *storeWatch_; }

    // Filters and the global search: debounced, and only the newest search applies its result.
    void chooseFileKind(PhotoFileTypeFilter filter);
    void scheduleGlobalSearch(const QString& query);
    void pickSearchFolder();
    void searchInLocation(const QString& folder);

    // Hand-offs to other applications.
    void revealInFileManager(const PhotoGroupList& groups);
    void openInEditingApp(const PhotoGroupList& groups);

    // Volumes: the handlers of mount, unmount and rename events.
    void volumeMounted(const std::optional<QString>& volume);
    void volumeUnmounted(const std::optional<QString>& volume);
    void volumeRenamed();
    static bool shouldOfferDriveImport(const QString& volume);

    // Alerts and the folder chooser.
    void showInfoAlert(const QString& title, const QString& message);
    std::optional<QString> chooseDestination(const QString& prompt);

    // A folder's subfolders as the strip lists them; touches no state, so a
    // background thread may call it.
    static QStringList directSubfolders(const QString& folder);

    // Copy, move, gathering, rename and Trash.
    void presentMoveOptions(const PhotoGroupList& groups, bool operationIsMove);
    void copyGroups(const PhotoGroupList& groups);
    void performTransfer(const PhotoGroupList& groups, const MoveOptions& options, bool move);
    void transfer(const PhotoGroupList& groups, const QString& destination, bool move);
    void consolidateColoredFiles(bool move);
    void renameGroups(const PhotoGroupList& groups);
    void deleteGroups(const PhotoGroupList& groups);
    // After a run, rename or Trash move: the search again, or the folder.
    void refreshAfterFileOperation();
    // Quitting waits for the file in hand.
    void stopTransferRun();

    // What the sheets hand back: the bulk search's tree and matches; the
    // smart-culling marks as the selection, or the analysed set (with the
    // grid's videos) as the items.
    void applyBulkFilenameResults(const QString& folder, const PhotoGroupList& allGroups,
                                  const PhotoGroupList& matchedGroups, std::optional<int> label);
    void selectSmartCullingResults(const PhotoGroupList& groups);
    void useSmartCullingGroups(const PhotoGroupList& groups);

signals:
    // The items on show or the save state changed without a field of the
    // state changing (a label under the colour filter, a failing store).
    void refreshWanted();
    // The grid takes the keyboard from any text field.
    void gridFocusWanted();
    // A sheet's hand-back is applied: the grid takes the keyboard, so the
    // next key decides for what came back; shown first when its items changed.
    void handBackApplied(bool itemsChanged);

private:
    void onFieldChanged(BrowserState::Field field);
    // A short English line about a notable operation, into the run record.
    static void mark(const QString& line);

    // Loading. The folder on show goes into the history unless the next one is the same.
    void leaveForHistory(const QString& nextFolder);
    bool isCurrentLoad(const QUuid& generation, const QString& folder) const;
    void applyLoad(const QUuid& generation, const QString& folder, bool recursive, PhotoGroupList groups,
                   QStringList subfolders);
    void failLoad(const QUuid& generation, const QString& folder, const QString& error);
    void synchronizeLabelsAfterLoad(const QUuid& generation, const QString& folder, bool recursive,
                                    const PhotoGroupList& groups);

    // Stores.
    void watchStore(const MetadataStorePtr& store);
    void storeSaveFailed(const QString& folder, const QString& error);
    void storeUnreadableFileKept(const QString& folder, const QString& copyPath);

    // Items.
    void invalidateFilteredItems();
    void watchItemLabels();
    void thumbnailRefreshAfterWorkspace();

    // Search.
    void runPendingSearch();
    void applySearch(const QUuid& generation, PhotoGroupList groups);

    // Transfers.
    void startTransferRun(TransferRun::Job job, bool flat);
    void finishTransferRun(int transferred, int skipped, int failed, bool move, bool flat);

    std::unique_ptr<BrowserState> state_;
    StoreSaveWatch* storeWatch_ = nullptr;
    mutable std::optional<PhotoGroupList> filteredCache_;
    std::vector<QMetaObject::Connection> labelWatches_;
    QTimer* searchTimer_ = nullptr;
    std::function<void()> pendingSearch_;
    std::shared_ptr<TransferRun::Control> transferRun_;
};
