// The controls above the grid (toolbar and subfolder strip), the hint that
// stands in for the grid in a folder of subfolders, the sidebar's search
// controls, and select-all by colour.
#include "browser/ContentView.h"
#include "browser/ViewHelpers.h"
#include "browser/FolderTreeView.h"
#include "browser/PhotoGridView.h"
#include "browser/SidebarView.h"
#include "browser/SubfolderStripView.h"
#include "browser/ToolbarView.h"

#include <QApplication>
#include <QFrame>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

void ContentView::buildTopBars(QVBoxLayout* column) {
    toolbar_ = new ToolbarView(*state_, rightPane_);
    toolbar_->onGoBack = [this] { goBackFolder(); };
    toolbar_->onSelectAllMatchingColors = [this](bool colored) { selectAllMatchingColors(colored); };
    toolbar_->onBulkFilenameSearch = [this] { state_->setShowBulkFilenameSearch(true); };
    toolbar_->onOpenWorkspace = [this] { state_->setShowCullingWorkspace(true); };
    toolbar_->onConsolidateColoredFiles = [this](bool move) { consolidateColoredFiles(move); };
    toolbar_->onExport = [this](bool move) { presentMoveOptions(selectedGroups(), move); };
    column->addWidget(toolbar_);
    toolbarDivider_ = ViewHelpers::divider(rightPane_);
    column->addWidget(toolbarDivider_);

    strip_ = new SubfolderStripView(rightPane_);
    strip_->onOpenFolder = [this](const QString& folder) { loadFolder(folder, true); };
    strip_->onMakeSearchScope = [this](const QString& folder) {
        state_->setSearchScope(PhotoSearchScope::location(folder));
        if (!state_->searchText().isEmpty())
            scheduleGlobalSearch(state_->searchText());
    };
    strip_->onLayoutChanged = [this](const QString& layout) {
        state_->setSubfolderLayout(layout);
        refreshTopBars();
    };
    strip_->setVisible(false);
    column->addWidget(strip_);
    stripDivider_ = ViewHelpers::divider(rightPane_);
    stripDivider_->setVisible(false);
    column->addWidget(stripDivider_);

    folderOnlyHint_ = new FolderOnlyHintView(rightPane_);
}

void ContentView::wireSearchControls() {
    sidebar_->onSearchTextChanged = [this](const QString& text) { state_->setSearchText(text); };
    sidebar_->onSearchScopeChanged = [this](const PhotoSearchScope& scope) { state_->setSearchScope(scope); };
    sidebar_->onSearchFocusChanged = [this](bool focused) { state_->setIsSearchFieldFocused(focused); };
    sidebar_->onPickSearchFolder = [this] { pickSearchFolder(); };
    sidebar_->onSearchInLocation = [this](const QString& folder) { searchInLocation(folder); };
}

void ContentView::refreshTopBars() {
    const BrowserState& s = *state_;
    toolbar_->refresh();
    toolbar_->workspaceButton()->setEnabled(!filteredItems().empty());
    const bool hasSubfolders = !s.subfolders().isEmpty();
    if (hasSubfolders) {
        SubfolderStripValues values;
        values.subfolders = s.subfolders();
        values.layout = s.subfolderLayout();
        values.currentFolder = s.currentFolder();
        values.includeSubfolders = s.includeSubfolders();
        strip_->setValues(values);
    }
    strip_->setVisible(hasSubfolders);
    stripDivider_->setVisible(hasSubfolders && !s.items().empty());
}

QWidget* ContentView::currentContent() const { return contentArea_->currentWidget(); }

void ContentView::selectAllMatchingColors(bool colored) {
    BrowserState& s = *state_;
    QSet<QString> ids;
    std::optional<QString> first;
    for (const PhotoGroupPtr& group : filteredItems()) {
        const bool hasColour = group->labelNumber() >= 1;
        if (hasColour != colored)
            continue;
        ids.insert(group->id());
        if (!first)
            first = group->id();
    }
    s.setSelectedIDs(ids);
    s.setSelectedID(first);
    s.setSelectionAnchorID(first);
    // A text field that held the keyboard gives it up to the grid.
    if (QWidget* focus = QApplication::focusWidget(); focus && focus != grid_)
        focus->clearFocus();
    grid_->setFocus(Qt::OtherFocusReason);
    s.setGridIsFocused(true);
}
