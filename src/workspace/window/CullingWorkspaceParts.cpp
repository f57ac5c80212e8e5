/*
 * Appends a widget to its place through the place's box layout.
 */
#include "workspace/window/CullingWorkspaceParts.h"

#include <QBoxLayout>
#include <QWidget>

void addToPlace(QWidget* place, QWidget* part) {
    qobject_cast<QBoxLayout*>(place->layout())->addWidget(part);
}
