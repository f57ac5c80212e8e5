#pragma once
// The compact icon menu beside the sidebar's search field that chooses where
// the filename search looks: all drives, one mounted volume, or a folder the
// user picks. Its entries are a plain list, built from the scope and the
// volumes each time it opens.
#include "browser/BrowserState.h"

#include <QToolButton>
#include <functional>
#include <vector>

class QMenu;

class SearchScopeMenu : public QToolButton {
    Q_OBJECT
public:
    struct Entry {
        enum class Kind { currentScope, divider, allDrives, volume, pickFolder };
        Kind kind;
        QString title;
        QString symbol;
        QString folder;  // the volume's folder
    };
    static std::vector<Entry> entries(const PhotoSearchScope& scope, const FolderNodeList& volumeRoots);

    explicit SearchScopeMenu(QWidget* parent = nullptr);

    std::function<void(const PhotoSearchScope& scope)> onChooseScope;
    std::function<void()> onPickSearchFolder;

    void setValues(const PhotoSearchScope& scope, const FolderNodeList& volumeRoots);
    // The menu as it would open now.
    QMenu* builtMenu();

protected:
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    void applyIcon();

    PhotoSearchScope scope_ = PhotoSearchScope::allDrives();
    FolderNodeList volumes_;
    QMenu* menu_ = nullptr;
};
