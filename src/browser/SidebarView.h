#pragma once
// The left column of the main window: brand header, the folder trees of
// favourites ("NAVIGATOR") and volumes ("PERANGKAT") with the recent and
// collection rows between them, and a brand footer. It owns no data: the
// window hands it the roots and the open folder; a click leaves through
// onOpenFolder.
#include "browser/BrowserState.h"
#include "browser/SidebarInputs.h"

#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;
class FolderTreeView;
class SearchScopeMenu;
class SidebarSearchField;


class SidebarView : public QWidget {
    Q_OBJECT
public:
    explicit SidebarView(QWidget* parent = nullptr);

    std::function<void(const QString& folder)> onOpenFolder;
    // The search controls: the text and scope bindings, focus, and the two requests.
    std::function<void(const QString& text)> onSearchTextChanged;
    std::function<void(const PhotoSearchScope& scope)> onSearchScopeChanged;
    std::function<void(bool focused)> onSearchFocusChanged;
    std::function<void()> onPickSearchFolder;
    std::function<void(const QString& folder)> onSearchInLocation;
    void setInputs(const SidebarInputs& inputs);
    const SidebarInputs& inputs() const { return inputs_; }

    FolderTreeView* favouritesTree() const { return favourites_; }
    FolderTreeView* volumesTree() const { return volumes_; }
    QWidget* todayRow() const { return todayRow_; }
    SidebarSearchField* searchField() const { return searchField_; }
    SearchScopeMenu* scopeMenu() const { return scopeMenu_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildFooter();
    QLabel* sectionHeader(const QString& title);
    QWidget* recentRow(const QString& title, const QString& icon, bool highlight);
    QWidget* collectionRow(const QString& title, const QString& icon, const QColor& color);
    void applyColours();

    SidebarInputs inputs_;
    FolderTreeView* favourites_ = nullptr;
    FolderTreeView* volumes_ = nullptr;
    QWidget* todayRow_ = nullptr;
    SidebarSearchField* searchField_ = nullptr;
    SearchScopeMenu* scopeMenu_ = nullptr;
};
