#pragma once
// The strip across the top of the workspace: brand, filter menu, the places
// for the people toggle, the focus button, the colour chips, the selection
// controls and the reset-labels button, flexible space, the places for the
// analysis progress and the Ship/Edit menu, then full screen and "Tutup".
// It keeps no state: everything it shows is the workspace's.
#include "workspace/model/CullingWorkspaceModel.h"

#include <QWidget>
#include <functional>

class QToolButton;
class QPushButton;

class WorkspaceTopBar : public QWidget {
    Q_OBJECT
public:
    WorkspaceTopBar(CullingWorkspaceModel& model, std::function<void()> toggleFullScreen,
                    std::function<void()> close, QWidget* parent = nullptr);

    QWidget* peopleButtonPlace() const { return people_; }
    QWidget* focusButtonPlace() const { return focus_; }
    QWidget* labelChipsPlace() const { return chips_; }
    QWidget* selectionControlsPlace() const { return selection_; }
    QWidget* resetLabelsPlace() const { return reset_; }
    QWidget* analysisProgressPlace() const { return progress_; }
    QWidget* shipEditMenuPlace() const { return shipEdit_; }

    QPushButton* closeButton() const { return close_; }

    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* makePlace(const QString& name);

    CullingWorkspaceModel& model_;
    QToolButton* filterButton_ = nullptr;
    QWidget* people_ = nullptr;
    QWidget* focus_ = nullptr;
    QWidget* chips_ = nullptr;
    QWidget* selection_ = nullptr;
    QWidget* reset_ = nullptr;
    QWidget* progress_ = nullptr;
    QWidget* shipEdit_ = nullptr;
    QPushButton* close_ = nullptr;
};
