/*
 * Grabs a widget into a PNG file and builds a fixed dark palette, one colour role at a time.
 */
#include "support/SheetScreenshots.h"

#include <QColor>
#include <QPixmap>
#include <QWidget>

void saveShot(QWidget& w, const QString& name) {
    // QPixmap::save() creates no folders, so the named one must exist already.
    const QString dir = qEnvironmentVariable("VELMORINE_SCREENSHOTS");
    if (!dir.isEmpty())
        w.grab().save(dir + "/" + name + ".png");
}

QPalette darkPalette() {
    // Roles not set below keep the default palette's colours.
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x1e, 0x1e, 0x1e));
    p.setColor(QPalette::WindowText, QColor(0xf0, 0xf0, 0xf0));
    p.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
    p.setColor(QPalette::Text, QColor(0xf0, 0xf0, 0xf0));
    p.setColor(QPalette::Button, QColor(0x33, 0x33, 0x33));
    p.setColor(QPalette::ButtonText, QColor(0xf0, 0xf0, 0xf0));
    return p;
}
