#pragma once
// The bar at the foot of the workspace.
#include "workspace/CullingWorkspaceModel.h"

#include <QWidget>

class WorkspaceBottomBar : public QWidget {
    Q_OBJECT
public:
    explicit WorkspaceBottomBar(CullingWorkspaceModel& model, QWidget* parent = nullptr);
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CullingWorkspaceModel& model_;
};
