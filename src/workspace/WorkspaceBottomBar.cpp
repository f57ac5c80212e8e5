/*
 * Paints a flat strip, at least 40 pixels high, in the panel colour.
 */
#include "workspace/WorkspaceBottomBar.h"

#include "workspace/WorkspaceColors.h"

#include <QHBoxLayout>
#include <QPainter>

// The model is held by reference, so it must outlive the bar.
WorkspaceBottomBar::WorkspaceBottomBar(CullingWorkspaceModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    setObjectName(QStringLiteral("workspaceBottomBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(15, 8, 15, 8);
    row->setSpacing(12);
    setMinimumHeight(40);
    refresh();
}

void WorkspaceBottomBar::refresh() {}

void WorkspaceBottomBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), WorkspaceColors::panel());
}
