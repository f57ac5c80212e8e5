#pragma once
// The two-row control band above the grid. Row 1: file-type menu, thumbnail
// size (two step buttons around a slider), the "Sortir" and "Ekspor" menus. Row 2: back,
// the open folder's name and path, "Cari Daftar", the "Subfolder" and "Tanggal" switches and
// the progress of a running capture-date sort. It owns no state: controls
// write the window state or call the window, and refresh() reads it back.
#include <QWidget>
#include <functional>

class BrowserState;
class ColorOrganizationMenu;
class QLabel;
class QSlider;
class QToolButton;
class SpinnerWidget;
class ToolbarSwitch;
class ToolbarTitleBlock;

class ToolbarView : public QWidget {
    Q_OBJECT
public:
    explicit ToolbarView(BrowserState& state, QWidget* parent = nullptr);

    std::function<void()> onGoBack;
    std::function<void(bool colored)> onSelectAllMatchingColors;
    std::function<void()> onBulkFilenameSearch;
    std::function<void()> onOpenWorkspace;
    std::function<void(bool move)> onConsolidateColoredFiles;
    // The "Ekspor" menu: the copy (false) or move (true) options for the selection.
    std::function<void(bool move)> onExport;

    // Reads every field the toolbar shows.
    void refresh();

    QToolButton* fileTypeButton() const { return fileType_; }
    QToolButton* smallerButton() const { return smaller_; }
    QToolButton* largerButton() const { return larger_; }
    QSlider* sizeSlider() const { return slider_; }
    QToolButton* sortButton() const { return sort_; }
    QToolButton* workspaceButton() const { return workspace_; }
    QToolButton* exportButton() const { return export_; }
    ColorOrganizationMenu* colorMenu() const { return colorMenu_; }
    QToolButton* backButton() const { return back_; }
    QToolButton* bulkSearchButton() const { return bulkSearch_; }
    ToolbarSwitch* subfolderSwitch() const { return subfolders_; }
    ToolbarSwitch* dateSwitch() const { return byDate_; }
    QWidget* dateProgress() const { return progress_; }
    QLabel* dateProgressLabel() const { return progressText_; }
    QString titleText() const;
    QString pathText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildRow1();
    QWidget* buildRow2();
    void applyColours();

    BrowserState& state_;
    QWidget* row1_ = nullptr;
    QWidget* row2_ = nullptr;
    QToolButton* fileType_ = nullptr;
    QToolButton* smaller_ = nullptr;
    QSlider* slider_ = nullptr;
    QToolButton* larger_ = nullptr;
    QToolButton* sort_ = nullptr;
    QToolButton* workspace_ = nullptr;
    ColorOrganizationMenu* colorMenu_ = nullptr;
    QToolButton* export_ = nullptr;
    QToolButton* back_ = nullptr;
    ToolbarTitleBlock* title_ = nullptr;
    QToolButton* bulkSearch_ = nullptr;
    ToolbarSwitch* subfolders_ = nullptr;
    ToolbarSwitch* byDate_ = nullptr;
    QWidget* progress_ = nullptr;
    SpinnerWidget* spinner_ = nullptr;
    QLabel* progressText_ = nullptr;
    QList<QWidget*> dividers_;
};
