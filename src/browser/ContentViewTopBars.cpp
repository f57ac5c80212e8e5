// The controls above the grid (toolbar and subfolder strip), the hint that
// stands in for the grid in a folder of subfolders, and the sidebar's search
// controls.
#include "browser/ContentView.h"
#include "browser/ViewHelpers.h"
#include "browser/FolderTreeView.h"
#include "browser/SidebarView.h"
#include "browser/SubfolderStripView.h"
#include "browser/ToolbarView.h"

#include <QFrame>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

// The order of the addWidget calls is the order on screen, top to bottom. rightPane_ must exist
// before this runs, as it is the parent of every widget made here. The callbacks refer to the
// controller object itself, not to the local name c, so they stay valid after this method returns
// for as long as the controller lives.
void ContentView::buildTopBars(QVBoxLayout* column) {
    BrowserController& c = *controller_;
    toolbar_ = new ToolbarView(c.state(), rightPane_);
    toolbar_->onGoBack = [&c] { c.goBackFolder(); };
    toolbar_->onSelectAllMatchingColors = [&c](bool colored) { c.selectAllMatchingColors(colored); };
    toolbar_->onBulkFilenameSearch = [&c] { c.state().setShowBulkFilenameSearch(true); };
    toolbar_->onOpenWorkspace = [&c] { c.state().setShowCullingWorkspace(true); };
    toolbar_->onConsolidateColoredFiles = [&c](bool move) { c.consolidateColoredFiles(move); };
    // The selection is read when the button is used, not when the bars are built.
    toolbar_->onExport = [&c](bool move) { c.presentMoveOptions(c.selectedGroups(), move); };
    column->addWidget(toolbar_);
    toolbarDivider_ = ViewHelpers::divider(rightPane_);
    column->addWidget(toolbarDivider_);

    strip_ = new SubfolderStripView(rightPane_);
    strip_->onOpenFolder = [&c](const QString& folder) { c.loadFolder(folder, true); };
    strip_->onMakeSearchScope = [&c](const QString& folder) { c.searchInLocation(folder); };
    // The strip gets its layout from the state, so the choice is stored first and the refresh then
    // hands it back to the strip.
    strip_->onLayoutChanged = [this](const QString& layout) {
        state().setSubfolderLayout(layout);
        refreshTopBars();
    };
    // Strip and divider start hidden; refreshTopBars shows them once the state holds subfolders.
    strip_->setVisible(false);
    column->addWidget(strip_);
    stripDivider_ = ViewHelpers::divider(rightPane_);
    stripDivider_->setVisible(false);
    column->addWidget(stripDivider_);

    // Only created here: the hint is not added to this column.
    folderOnlyHint_ = new FolderOnlyHintView(rightPane_);
}

void ContentView::wireSearchControls() {
    BrowserController& c = *controller_;
    sidebar_->onSearchTextChanged = [&c](const QString& text) { c.state().setSearchText(text); };
    sidebar_->onSearchScopeChanged = [&c](const PhotoSearchScope& scope) { c.state().setSearchScope(scope); };
    sidebar_->onSearchFocusChanged = [&c](bool focused) { c.state().setIsSearchFieldFocused(focused); };
    sidebar_->onPickSearchFolder = [&c] { c.pickSearchFolder(); };
    sidebar_->onSearchInLocation = [&c](const QString& folder) { c.searchInLocation(folder); };
}

// Copies the state into the bars and changes nothing in the state, so it can run as often as
// needed.
void ContentView::refreshTopBars() {
    const BrowserState& s = state();
    toolbar_->refresh();
    // This follows the filtered items: a filter that hides every photo disables the button
    // although the folder has items.
    toolbar_->workspaceButton()->setEnabled(!controller_->filteredItems().empty());
    const bool hasSubfolders = !s.subfolders().isEmpty();
    // Without subfolders the strip keeps its old values, which do not show because it is hidden
    // just below.
    if (hasSubfolders) {
        SubfolderStripValues values;
        values.subfolders = s.subfolders();
        values.layout = s.subfolderLayout();
        values.currentFolder = s.currentFolder();
        values.includeSubfolders = s.includeSubfolders();
        strip_->setValues(values);
    }
    strip_->setVisible(hasSubfolders);
    // The line needs items under the strip, so a folder holding only subfolders shows the strip
    // without it. The unfiltered items count here, and a filter does not make the line come and
    // go.
    stripDivider_->setVisible(hasSubfolders && !s.items().empty());
}

QWidget* ContentView::currentContent() const { return contentArea_->currentWidget(); }
