#pragma once
// The browser window's view: sidebar on the left; on the right the content
// area (grid or empty state) over the status line; the busy overlay over all
// of it. It owns the window state and carries out the window's operations;
// each concern lives in its own ContentView*.cpp file.
#include "browser/BrowserState.h"
#include "browser/ItemsOnShow.h"
#include "library/CullingFlag.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class EmptyStateView;
class FolderOnlyHintView;
class QFrame;
class QTimer;
class QVBoxLayout;
class SubfolderStripView;
class ToolbarView;
class KeyDownHandlerView;
class QKeyEvent;
class QMenu;
class PhotoGridView;
class QSplitter;
class SheetPresenter;
class QStackedWidget;
class SidebarView;
class StatusBarView;
class StoreSaveWatch;
class TransferBusyOverlay;
struct MoveOptions;
namespace TransferRun {
struct Job;
class Control;
}

class ContentView : public QWidget {
    Q_OBJECT
public:
    explicit ContentView(QWidget* parent = nullptr);
    ~ContentView() override;

    BrowserState& state() { return *state_; }
    const BrowserState& state() const { return *state_; }

    // Set once per process, by the first window that gets its initial size.
    static bool didSetInitialWindowSize;

    // Folder loading and history.
    void loadFolder(const QString& folder, bool recordHistory);
    void goBackFolder();
    void reloadCurrentFolderScope();

    // Items on show.
    const PhotoGroupList& filteredItems() const;
    PhotoGroupPtr selectedItem() const;
    void startDateSort(const PhotoGroupList& groups, const QUuid& folderGeneration);

    // Grid.
    void loadThumbnail(const PhotoGroupPtr& group, bool retryOnEmpty);
    void openFullPreview(const PhotoGroupPtr& group);
    PhotoGridView* grid() const { return grid_; }
    StatusBarView* statusBarView() const { return statusBar_; }

    // Selection.
    void selectSingle(const std::optional<QString>& id);
    void selectItem(const PhotoGroupPtr& group, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void selectAllVisible();
    void moveSelection(int offset);
    PhotoGroupList selectedGroups() const;

    // Flags and labels, through the one store of each group's folder.
    MetadataStorePtr metadataStore(const PhotoGroupPtr& group);
    void setFlag(CullingFlag flag, const PhotoGroupList& groups);
    void setLabel(int labelNumber, const PhotoGroupList& groups);
    void setBulkLabel(int labelNumber, const PhotoGroupList& groups);

    // The grid's context menu, built for the clicked group.
    PhotoGroupList contextGroups(const PhotoGroupPtr& clicked) const;
    QMenu* contextMenu(const PhotoGroupPtr& clicked, QWidget* parent = nullptr);
    void chooseFileKind(PhotoFileTypeFilter filter);
    void revealInFileManager(const PhotoGroupList& groups);

    // The grid's keys, through the window's key-down hook; true when consumed.
    bool handleKeyDownEvent(const QKeyEvent& event);

    // Volumes: the handlers of mount, unmount and rename events.
    void volumeMounted(const std::optional<QString>& volume);
    void volumeUnmounted(const std::optional<QString>& volume);
    void volumeRenamed();

    // Status, alerts and the folder chooser.
    void showInfoAlert(const QString& title, const QString& message);
    std::optional<QString> chooseDestination(const QString& prompt);

    // Small routines.
    static QStringList directSubfolders(const QString& folder);
    static bool shouldOfferDriveImport(const QString& volume);

    // Sheets: the panel on show over the window, if any.
    SheetPresenter* sheets() const { return sheets_; }

    // Window operations the sheets, menus and keys reach.
    void presentMoveOptions(const PhotoGroupList& groups, bool operationIsMove);
    void openInEditingApp(const PhotoGroupList& groups);

    // Copy, move, gathering, rename and Trash (ContentViewTransfers.cpp).
    void copyGroups(const PhotoGroupList& groups);
    void performTransfer(const PhotoGroupList& groups, const MoveOptions& options, bool move);
    void transfer(const PhotoGroupList& groups, const QString& destination, bool move);
    void consolidateColoredFiles(bool move);
    void renameGroups(const PhotoGroupList& groups);
    void deleteGroups(const PhotoGroupList& groups);
    // After a run, rename or Trash move: the search again, or the folder.
    void refreshAfterFileOperation();
    void applyBulkFilenameResults(const QString& folder, const PhotoGroupList& allGroups,
                                  const PhotoGroupList& matchedGroups, std::optional<int> label);
    // The smart-culling sheet's hand-backs: the marked photos as the
    // selection, or the analysed set (with the grid's videos) as the items.
    void selectSmartCullingResults(const PhotoGroupList& groups);
    void useSmartCullingGroups(const PhotoGroupList& groups);

    // Brings the views in line with the state now instead of at the next turn.
    void refreshNow();

    // Global search: debounced, and only the newest search applies its result.
    void scheduleGlobalSearch(const QString& query);
    void pickSearchFolder();
    void searchInLocation(const QString& folder);

    // Colour organisation.
    void selectAllMatchingColors(bool colored);

    // Toolbar and subfolder strip.
    ToolbarView* toolbar() const { return toolbar_; }
    SubfolderStripView* subfolderStrip() const { return strip_; }
    FolderOnlyHintView* folderOnlyHint() const { return folderOnlyHint_; }
    QWidget* currentContent() const;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Body and wiring.
    void buildBody();
    void onFieldChanged(BrowserState::Field field);
    void scheduleRefresh();
    void refreshViews();
    void firstAppearance();
    void thumbnailRefreshAfterWorkspace();
    void updateKeyHook();
    void wireSheets();
    void startTransferRun(TransferRun::Job job, bool flat);
    void finishTransferRun(int transferred, int skipped, int failed, bool move, bool flat);
    void stopTransferRun();

    // Grid wiring.
    void wireGrid();
    void cellAppeared(const PhotoGroupPtr& group);
    void cellDisappeared(const PhotoGroupPtr& group);

    // The context menu and the text focus.
    void wireCulling();
    void giveUpTextFocus();

    // Loading.
    bool isCurrentLoad(const QUuid& generation, const QString& folder) const;
    void applyLoad(const QUuid& generation, const QString& folder, bool recursive, PhotoGroupList groups,
                   QStringList subfolders);
    void failLoad(const QUuid& generation, const QString& folder, const QString& error);
    void synchronizeLabelsAfterLoad(const QUuid& generation, const QString& folder, bool recursive,
                                    const PhotoGroupList& groups);
    void watchStore(const MetadataStorePtr& store);
    void storeSaveFailed(const QString& folder, const QString& error);
    void storeUnreadableFileKept(const QString& folder, const QString& copyPath);

    // Items.
    void invalidateFilteredItems();
    void watchItemLabels();

    // Search, toolbar and subfolder strip.
    void runPendingSearch();
    void applySearch(const QUuid& generation, PhotoGroupList groups);
    void buildTopBars(QVBoxLayout* column);
    void wireSearchControls();
    void refreshTopBars();

    std::unique_ptr<BrowserState> state_;
    mutable std::optional<PhotoGroupList> filteredCache_;
    std::vector<QMetaObject::Connection> labelWatches_;
    bool refreshScheduled_ = false;
    bool appeared_ = false;
    std::optional<QString> pendingScrollID_;
    PhotoGroupList shownInGrid_;

    QSplitter* splitter_ = nullptr;
    SidebarView* sidebar_ = nullptr;
    QStackedWidget* contentArea_ = nullptr;
    PhotoGridView* grid_ = nullptr;
    EmptyStateView* emptyState_ = nullptr;
    StatusBarView* statusBar_ = nullptr;
    StoreSaveWatch* storeWatch_ = nullptr;
    TransferBusyOverlay* overlay_ = nullptr;
    QWidget* rightPane_ = nullptr;

    QTimer* searchTimer_ = nullptr;
    std::function<void()> pendingSearch_;
    ToolbarView* toolbar_ = nullptr;
    QFrame* toolbarDivider_ = nullptr;
    SubfolderStripView* strip_ = nullptr;
    QFrame* stripDivider_ = nullptr;
    FolderOnlyHintView* folderOnlyHint_ = nullptr;
    KeyDownHandlerView* keyHook_ = nullptr;
    SheetPresenter* sheets_ = nullptr;
    std::shared_ptr<TransferRun::Control> transferRun_;
};
