#pragma once
// The top bar's Ship/Edit menu ("Edit"): the ship item, and a submenu of
// the editors found (rebuilt each time it opens) with "Pilih Aplikasi
// Lain…" for any other application. Opening the menu at all ticks the quick
// guide's last step.
#include <QToolButton>
#include <functional>
#include <optional>

class CullingWorkspaceModel;
class QMenu;

class WorkspaceEditMenu : public QToolButton {
    Q_OBJECT
public:
    // Returns the desktop entry the user picked, or nothing.
    using EntryChooser = std::function<std::optional<QString>(QWidget* parent)>;

    explicit WorkspaceEditMenu(CullingWorkspaceModel& model, QWidget* parent = nullptr);

    QMenu* shipEditMenu() const { return menu_; }
    QMenu* editorsMenu() const { return editors_; }
    // Replaces the file dialog (tests).
    void setEntryChooser(EntryChooser chooser) { chooser_ = std::move(chooser); }

    // The non-native file dialog on desktop entries.
    static std::optional<QString> chooseDesktopEntry(QWidget* parent);

    // Fills the editors submenu from the workspace's state.
    void rebuildEditors();

private:
    CullingWorkspaceModel& model_;
    QMenu* menu_ = nullptr;
    QMenu* editors_ = nullptr;
    EntryChooser chooser_;
};
