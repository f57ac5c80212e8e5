/*
 * Stops a scroll area and its viewport from painting their own background, handling both widgets
 * alike; a null view is ignored.
 */
#include "browser/HiddenScrollBackgroundCompat.h"

#include <QAbstractScrollArea>
#include <QPalette>

void HiddenScrollBackgroundCompat::apply(QAbstractScrollArea* view) {
    if (!view)
        return;
    // Only the Base role: the Window colour still tells the appearance.
    for (QWidget* w : {static_cast<QWidget*>(view), view->viewport()}) {
        w->setAutoFillBackground(false);
        QPalette palette = w->palette();
        // Setting one group alone would bring the opaque colour back when the window loses focus
        // or the view is disabled.
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            palette.setColor(group, QPalette::Base, Qt::transparent);
        }
        w->setPalette(palette);
    }
}
