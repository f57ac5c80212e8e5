#pragma once
// The full-window culling workspace: a frameless, window-modal cover over the
// main window's screen (its available area), always dark. Top to bottom: the
// top bar, the file-type tab row, the main row (filmstrip, viewer, close-ups,
// inspector, crop panel, tool rail) and the bottom bar; the quick-guide card
// floats at the top-trailing corner. Escape never closes it by itself: only
// its key handling, "Tutup" and the window manager do.
//
// The parts other files build are added to the named places below: the view
// hands each part only the places it fills (see CullingWorkspaceParts.h); each
// place is an empty container with a zero-margin box layout, hidden by the
// view when its state says so.
#include "workspace/model/CullingWorkspaceModel.h"

#include <QDialog>
#include <memory>

class QFrame;
class QHBoxLayout;
class KeyDownHandlerView;
class WorkspaceBottomBar;
class WorkspaceTopBar;
class WorkspaceViewer;

class CullingWorkspaceView : public QDialog {
    Q_OBJECT
public:
    // The model's dismiss input is replaced by the cover's own close.
    CullingWorkspaceView(CullingWorkspaceInputs inputs, CullingWorkspaceServices services, QWidget* parent);
    ~CullingWorkspaceView() override;

    CullingWorkspaceModel& model() { return *model_; }
    CullingWorkspaceState& state() { return model_->state(); }

    // Closes the workspace (Escape with no selection, "Tutup").
    void dismiss();
    void toggleFullScreen();

    // ---- Named places ----
    // Top bar, left to right.
    WorkspaceTopBar* topBar() const { return topBar_; }
    QWidget* peopleButtonPlace() const;        // the people toggle; its popover anchors here
    QWidget* focusButtonPlace() const;         // the focus button; its popover anchors here
    QWidget* labelChipsPlace() const;          // the seven colour chips
    QWidget* selectionControlsPlace() const;   // "n dipilih", Copy, Pindahkan, Cancel
    QWidget* resetLabelsPlace() const;         // the reset-labels button
    QWidget* analysisProgressPlace() const;    // "Memeriksa fokus n/m"
    QWidget* shipEditMenuPlace() const;        // the Ship/Edit menu
    // Below the top bar.
    QWidget* mediaTabRow() const { return mediaTabRow_; }
    // The main row.
    QWidget* filmstripColumn() const { return filmstripColumn_; }
    WorkspaceViewer* viewer() const { return viewer_; }
    QWidget* closeUpsPanel() const { return closeUpsPanel_; }
    QWidget* inspectorPanel() const { return inspectorPanel_; }
    QWidget* cropPanel() const { return cropPanel_; }
    QWidget* toolRail() const { return toolRail_; }
    WorkspaceBottomBar* bottomBar() const { return bottomBar_; }
    // Floats over the top-trailing corner, 62 from the top and 16 from the edge,
    // while showOnboarding holds; sized to its contents.
    QWidget* guideCard() const { return guideCard_; }

    // Shows or hides the side panels, the guide card and the places after a change.
    void refreshLayout();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void installParts();
    void placeGuideCard();

    std::unique_ptr<CullingWorkspaceModel> model_;
    WorkspaceTopBar* topBar_ = nullptr;
    QWidget* mediaTabRow_ = nullptr;
    QWidget* filmstripColumn_ = nullptr;
    WorkspaceViewer* viewer_ = nullptr;
    QWidget* closeUpsPanel_ = nullptr;
    QFrame* closeUpsDivider_ = nullptr;
    QWidget* inspectorPanel_ = nullptr;
    QFrame* inspectorDivider_ = nullptr;
    QWidget* cropPanel_ = nullptr;
    QFrame* cropDivider_ = nullptr;
    QWidget* toolRail_ = nullptr;
    WorkspaceBottomBar* bottomBar_ = nullptr;
    QWidget* guideCard_ = nullptr;
    KeyDownHandlerView* keyHook_ = nullptr;
    bool appeared_ = false;
};
