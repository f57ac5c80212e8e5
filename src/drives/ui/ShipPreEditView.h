#pragma once
// The "Ship + Pre-edit" sheet: the person narrows the photos by decision and
// colour, picks which kind of file to open and the editing application, and
// confirms; the presenter (the culling workspace) then opens the files with
// that application (ApplicationLauncher::open) and closes the sheet.
//
// Use:
//   auto* sheet = new ShipPreEditView(items, picked, onCancel, onConfirm, window);
//   sheet->setWindowModality(Qt::WindowModal);
//   sheet->show();   // each showing starts a discovery of the installed editors
// onConfirm gets the options (fileType = the chosen kind), the chosen groups,
// an empty flag and the chosen application's desktop entry path. The sheet
// never closes itself; Esc or the window manager runs onCancel.
//
// State and rules live in ShipSelectionModel and ShipEditorChoice; this class
// only shows them.
#include "drives/ShipEditorChoice.h"
#include "drives/ShipSelectionModel.h"

#include <QDialog>
#include <functional>
#include <optional>

class QAbstractButton;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class SegmentedPicker;

class ShipPreEditView : public QDialog {
    Q_OBJECT
public:
    ShipPreEditView(PhotoGroupList allGroups, PhotoGroupList initialGroups, std::function<void()> onCancel,
                    ShipSelectionModel::ConfirmHandler onConfirm, QWidget* parent = nullptr,
                    ShipEditorChoice::Discovery discovery = ShipEditorChoice::installedEditors());

    ShipSelectionModel& model() { return *model_; }

    // Starts one discovery; run each time the sheet is shown.
    void findInstalledEditors();
    // The file dialog for a desktop entry chosen by hand.
    void chooseOtherEditor();
    // Replaces the file dialog (tests): returns the chosen entry path, or none.
    using EntryChooser = std::function<std::optional<QString>(QWidget* parent)>;
    void setEntryChooser(EntryChooser chooser) { chooser_ = std::move(chooser); }

    // What the editor section shows now: 0 searching, 1 the list, 2 none found.
    int editorSectionState() const;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildSelectionColumn();
    QWidget* buildShippingColumn();
    QWidget* buildFooter();
    void refresh();
    void restyle();

    ShipSelectionModel* model_;
    ShipEditorChoice::Discovery discovery_;
    EntryChooser chooser_;
    bool shown_ = false;  // between a showing and its close; late discoveries check it

    std::vector<QToolButton*> flagRows_;
    std::vector<QAbstractButton*> chips_;
    QLabel* orNote_ = nullptr;
    QLabel* countLine_ = nullptr;
    QStackedWidget* editorState_ = nullptr;
    QComboBox* appPicker_ = nullptr;
    SegmentedPicker* filePicker_ = nullptr;
    QLabel* fileSummary_ = nullptr;
    QLabel* footerSummary_ = nullptr;
    QPushButton* confirmButton_ = nullptr;
    QToolButton* closeButton_ = nullptr;
    bool refreshing_ = false;
};
