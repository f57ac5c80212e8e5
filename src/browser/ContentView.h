#pragma once
// The browser window's view: sidebar on the left; on the right the content
// area (grid or empty state) over the status line; the busy overlay over all
// of it. It builds and wires the widgets, its bars, menus, keys and sheets,
// and leaves the state work to its BrowserController; each concern lives in
// its own ContentView*.cpp file.
#include "browser/BrowserController.h"

#include <QWidget>
#include <memory>
#include <optional>

class EmptyStateView;
class FolderOnlyHintView;
class QFrame;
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
class TransferBusyOverlay;

class ContentView : public QWidget {
    Q_OBJECT
public:
    explicit ContentView(QWidget* parent = nullptr);
    ~ContentView() override;

    BrowserController& controller() { return *controller_; }
    const BrowserController& controller() const { return *controller_; }
    BrowserState& state() { return controller_->state(); }
    const BrowserState& state() const { return controller_->state(); }

    // Set once per process, by the first window that gets its initial size.
    static bool didSetInitialWindowSize;

    // A click in the grid: the selection it makes, and the grid takes the keyboard.
    void selectItem(const PhotoGroupPtr& group, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // The grid's context menu, built for the clicked group.
    QMenu* contextMenu(const PhotoGroupPtr& clicked, QWidget* parent = nullptr);

    // The grid's keys, through the window's key-down hook; true when consumed.
    bool handleKeyDownEvent(const QKeyEvent& event);

    // Brings the views in line with the state now instead of at the next turn.
    void refreshNow();

    // Sheets: the panel on show over the window, if any.
    SheetPresenter* sheets() const { return sheets_; }

    PhotoGridView* grid() const { return grid_; }
    StatusBarView* statusBarView() const { return statusBar_; }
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
    void updateKeyHook();
    void wireSheets();

    // Grid wiring and the keyboard focus.
    void wireGrid();
    void focusGrid();
    void giveUpTextFocus();
    void takeHandBack(bool itemsChanged);

    // The context menu.
    void wireCulling();

    // Toolbar, subfolder strip and the sidebar's search controls.
    void buildTopBars(QVBoxLayout* column);
    void wireSearchControls();
    void refreshTopBars();

    std::unique_ptr<BrowserController> controller_;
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
    TransferBusyOverlay* overlay_ = nullptr;
    QWidget* rightPane_ = nullptr;

    ToolbarView* toolbar_ = nullptr;
    QFrame* toolbarDivider_ = nullptr;
    SubfolderStripView* strip_ = nullptr;
    QFrame* stripDivider_ = nullptr;
    FolderOnlyHintView* folderOnlyHint_ = nullptr;
    KeyDownHandlerView* keyHook_ = nullptr;
    SheetPresenter* sheets_ = nullptr;
};
