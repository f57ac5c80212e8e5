/*
 * Builds the browser window's body and keeps its widgets in step with the shared state. User
 * actions go to the controller or to a state setter; the resulting fieldChanged signal queues one
 * refresh, and refreshViews then pushes the current values into the grid, status bar, overlay,
 * sidebar and top bars. Widgets are therefore not updated directly by the action that caused a
 * change. Key handling and sheets react at once, because they cannot wait for the queued pass.
 */
#include "browser/ContentView.h"
#include "browser/StoreSaveWatch.h"
#include "browser/ViewHelpers.h"

#include "browser/BrowserColors.h"
#include "browser/BrowserServices.h"
#include "browser/EmptyStateView.h"
#include "browser/PhotoGridView.h"
#include "browser/SidebarView.h"
#include "browser/StatusBarView.h"
#include "browser/SubfolderStripView.h"
#include "browser/TransferBusyOverlay.h"
#include "platform/core/Dispatch.h"
#include "ui/KeyDownCompat.h"
#include "ui/Sheet.h"
#include "platform/files/VolumeWatcher.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

// Shared by all windows of the process: once one has been sized, later ones keep the size they
// come with.
bool ContentView::didSetInitialWindowSize = false;

ContentView::ContentView(QWidget* parent) : QWidget(parent), controller_(std::make_unique<BrowserController>()) {
    connect(controller_.get(), &BrowserController::refreshWanted, this, &ContentView::scheduleRefresh);
    connect(controller_.get(), &BrowserController::gridFocusWanted, this, &ContentView::focusGrid);
    connect(controller_.get(), &BrowserController::handBackApplied, this, &ContentView::takeHandBack);
    buildBody();
    wireSheets();
    // After the controller's own reactions to the same change.
    connect(&state(), &BrowserState::fieldChanged, this, &ContentView::onFieldChanged);
    // Run directly rather than queued, so the widgets hold the state's values before the window is
    // first shown.
    refreshViews();
}

ContentView::~ContentView() {
    // Children outlive the controller: a focus change while they close must not reach it.
    sidebar_->onSearchFocusChanged = nullptr;
    sidebar_->onSearchTextChanged = nullptr;
}

void ContentView::buildBody() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setChildrenCollapsible(false);
    splitter_->setHandleWidth(1);
    outer->addWidget(splitter_);
    // At the minimum width of 980, the right pane's 720 and the handle's 1 leave the sidebar at
    // most 259, within its range of 200 to 340.
    setMinimumSize(980, 680);

    sidebar_ = new SidebarView(splitter_);
    sidebar_->setMinimumWidth(200);
    sidebar_->setMaximumWidth(340);
    sidebar_->onOpenFolder = [this](const QString& folder) { controller_->loadFolder(folder, true); };
    wireSearchControls();

    rightPane_ = new QWidget(splitter_);
    rightPane_->setMinimumWidth(720);
    rightPane_->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(rightPane_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    buildTopBars(column);
    contentArea_ = new QStackedWidget(rightPane_);
    grid_ = new PhotoGridView(contentArea_);
    emptyState_ = new EmptyStateView(contentArea_);
    // Only the state is changed; the views follow through fieldChanged.
    emptyState_->onClearSearch = [this] { state().setSearchText(QString()); };
    contentArea_->addWidget(grid_);
    contentArea_->addWidget(emptyState_);
    contentArea_->addWidget(folderOnlyHint_);
    column->addWidget(contentArea_, 1);
    column->addWidget(ViewHelpers::divider(rightPane_));
    statusBar_ = new StatusBarView(rightPane_);
    // Resets to none, not to an empty set, which would still count as an active match.
    statusBar_->onShowAll = [this] { state().setBulkMatchedIDs(std::nullopt); };
    column->addWidget(statusBar_);

    splitter_->addWidget(sidebar_);
    splitter_->addWidget(rightPane_);
    // Extra width goes to the right pane, while the sidebar keeps its width. The starting sizes
    // add up to 1200, the width that firstAppearance gives this view.
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({240, 960});

    // Lies over the whole view outside the layout, so resizeEvent has to keep its geometry in
    // step.
    overlay_ = new TransferBusyOverlay(this);
    overlay_->setGeometry(rect());

    wireGrid();
    wireCulling();
    // A null event runs only the colour pass. It needs the right pane, its divider lines and the
    // splitter to exist, so it comes after they are built.
    changeEvent(nullptr);

    updateKeyHook();

    auto* volumes = new VolumeWatcher(this);
    connect(volumes, &VolumeWatcher::mounted, this, [this](const QString& m) { controller_->volumeMounted(m); });
    connect(volumes, &VolumeWatcher::unmounted, this, [this](const QString& m) { controller_->volumeUnmounted(m); });
    connect(volumes, &VolumeWatcher::renamed, this, [this](const QString&) { controller_->volumeRenamed(); });
}

void ContentView::changeEvent(QEvent* event) {
    if (!event || event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        const bool dark = BrowserColors::isDark(palette());
        QPalette pane = rightPane_->palette();
        pane.setColor(QPalette::Window, BrowserColors::background(dark));
        rightPane_->setPalette(pane);
        // Direct children only, so that thin frames inside nested widgets keep their own colours.
        for (QFrame* line : rightPane_->findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly)) {
            // The maximum height also catches lines that the layout has not sized yet, as in the
            // first pass from buildBody.
            if (line->height() == 1 || line->maximumHeight() == 1) {
                QPalette lp = line->palette();
                lp.setColor(QPalette::Window, BrowserColors::border(dark));
                line->setPalette(lp);
            }
        }
        // The handle is the sidebar's edge line; a palette would leak into both panes.
        splitter_->setStyleSheet(QStringLiteral("QSplitter::handle { background-color: %1; }")
                                     .arg(BrowserColors::border(dark).name(QColor::HexArgb)));
    }
    if (event)
        QWidget::changeEvent(event);
}

void ContentView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    overlay_->setGeometry(rect());
}

void ContentView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget gets a show event each time it is shown again; the start-up work must run only for
    // the first.
    if (!appeared_) {
        appeared_ = true;
        firstAppearance();
    }
}

void ContentView::firstAppearance() {
    BrowserServices& services = BrowserServices::shared();
    BrowserState& s = state();
    // Roots that are already set are kept, and an empty hook leaves the list as it is.
    if (s.favoriteRoots().empty() && services.favoriteRoots)
        s.setFavoriteRoots(services.favoriteRoots());
    if (s.volumeRoots().empty() && services.volumeRoots)
        s.setVolumeRoots(services.volumeRoots());
    // The delayed call is not tied to this widget's lifetime, so the guarded pointer turns it into
    // a no-op if the window has closed by then.
    QPointer<ContentView> self(this);
    Dispatch::onMainAfter(0.1, [self] {
        if (self) {
            self->state().setGridIsFocused(true);
            self->grid_->setFocus(Qt::OtherFocusReason);
        }
    });
    if (!didSetInitialWindowSize) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || !w->isWindow() || w->isHidden())
                continue;
            // Finds the top-level window that contains this view, or the view itself when it
            // stands alone.
            if (!w->isAncestorOf(this) && w != this)
                continue;
            // Set only once a fitting visible window is found, so that a failed search leaves the
            // sizing to a later view.
            didSetInitialWindowSize = true;
            // The browser view itself gets 1200 x 800; the menu bar comes on top.
            w->resize(w->size() + (QSize(1200, 800) - size()));
            if (QScreen* screen = w->screen()) {
                const QRect available = screen->availableGeometry();
                w->move(available.center() - QPoint(w->width() / 2, w->height() / 2));
            }
            break;
        }
    }
}

// Handles what cannot wait for the refresh or would be lost by then; every field, listed or not,
// ends in a scheduled refresh.
void ContentView::onFieldChanged(BrowserState::Field field) {
    using F = BrowserState::Field;
    switch (field) {
    case F::selectedID:
        // Only remembered here, since the grid may not hold the item yet. A cleared selection
        // leaves an earlier request standing.
        if (state().selectedID())
            pendingScrollID_ = state().selectedID();
        break;
    case F::showCullingWorkspace:
        updateKeyHook();
        sheets_->update();
        break;
    case F::detectedDrive:
    case F::showSmartCulling:
    case F::showMoveOptions:
    case F::showBulkFilenameSearch:
        sheets_->update();
        break;
    case F::isSearchFieldFocused:
        updateKeyHook();
        break;
    default:
        break;
    }
    scheduleRefresh();
}

// Gathers all changes made in one turn of the event loop into a single refresh. Setting five
// fields in a row queues one timer, not five.
void ContentView::scheduleRefresh() {
    if (refreshScheduled_)
        return;
    refreshScheduled_ = true;
    QTimer::singleShot(0, this, [this] { refreshViews(); });
}

// For callers that need the widgets up to date before their next step. A timer that is already
// queued still fires and repeats the pass.
void ContentView::refreshNow() { refreshViews(); }

void ContentView::takeHandBack(bool itemsChanged) {
    // The grid takes the keyboard. A window that showed its empty state has
    // the grid hidden, and a hidden widget keeps no focus: new items are shown first.
    if (itemsChanged)
        refreshNow();
    giveUpTextFocus();
}

void ContentView::refreshViews() {
    // Cleared first, so that a change made during this pass queues another one instead of being
    // lost.
    refreshScheduled_ = false;
    const BrowserState& s = state();
    const PhotoGroupList& shown = controller_->filteredItems();

    // Content area: the grid while there are items, else the empty state.
    const bool showGrid = !s.items().empty();
    if (showGrid) {
        // Compared with the last list handed over, so that refreshes for unrelated fields do not
        // reset the grid.
        if (shownInGrid_ != shown) {
            shownInGrid_ = shown;
            grid_->setItems(shown);
        }
        contentArea_->setCurrentWidget(grid_);
    } else {
        if (!shownInGrid_.empty()) {
            shownInGrid_.clear();
            grid_->setItems({});
        }
        // A folder of subfolders without photos of its own gets the hint instead.
        if (s.isGlobalSearch() || !s.searchText().isEmpty() || s.subfolders().isEmpty()) {
            emptyState_->setValues(s.isSearchingGlobally(), s.searchText());
            contentArea_->setCurrentWidget(emptyState_);
        } else {
            contentArea_->setCurrentWidget(folderOnlyHint_);
        }
    }
    grid_->setSelectedIDs(s.selectedIDs());
    grid_->setThumbnailSize(s.thumbnailSize());
    // Comes after items, selection and thumbnail size, so that the grid scrolls with its new
    // contents. The request is used up even if the grid is not the page on show.
    if (pendingScrollID_) {
        grid_->scrollToCentre(*pendingScrollID_, true);
        pendingScrollID_.reset();
    }

    StatusBarValues values;
    values.itemCount = static_cast<int>(shown.size());
    // Counts the whole selection, including items a filter hides, so it can exceed the item count.
    values.selectedCount = static_cast<int>(s.selectedIDs().size());
    if (s.bulkMatchedIDs())
        values.bulkMatchCount = static_cast<int>(s.bulkMatchedIDs()->size());
    values.isLoading = s.isLoading();
    if (const PhotoGroupPtr current = controller_->selectedItem())
        values.selectedName = current->displayName();
    // A global search has no single folder on show, so none is passed.
    values.unsavedFolders = controller_->storeSaves().unsavedFoldersOnShow(
        s.items(), s.isGlobalSearch() ? std::nullopt : s.currentFolder());
    statusBar_->setValues(values);

    // Set before the overlay is shown, so that it never appears with the previous transfer's
    // progress.
    overlay_->setProgress(s.transferProgress());
    if (s.transferBusy() != overlay_->isVisible()) {
        overlay_->setVisible(s.transferBusy());
        if (s.transferBusy())
            overlay_->raise();
    }

    sidebar_->setInputs(s.sidebarInputs());
    refreshTopBars();
}

// Replaces the hook with one for the current condition. It must run again whenever either input
// changes, which onFieldChanged does for both.
void ContentView::updateKeyHook() {
    // Typing into the search field and the workspace's own keys never reach the grid.
    const bool enabled = !state().isSearchFieldFocused() && !state().showCullingWorkspace();
    keyHook_ = onKeyDownCompat(splitter_, enabled, [this](const QKeyEvent& event) { return handleKeyDownEvent(event); });
}
