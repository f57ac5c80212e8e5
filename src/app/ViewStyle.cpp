/*
 * Makes plain-text labels and fonts sized in pixels, and gives a label the theme's secondary text
 * colour.
 */
#include "app/ViewStyle.h"

#include "ui/VelmorineTheme.h"

#include <QFontDatabase>
#include <QLabel>

namespace ViewStyle {

// A monospaced request ignores the widget's font; a null widget falls back to the application's
// default font.
QFont font(const QWidget* widget, int pixelSize, QFont::Weight weight, bool monospaced) {
    QFont f = monospaced ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : (widget ? widget->font() : QFont());
    f.setPixelSize(pixelSize);
    f.setWeight(weight);
    return f;
}

// The colour is worked out once, from the label's present palette, and the Disabled group keeps
// its own.
void setSecondary(QLabel* label) {
    QPalette palette = label->palette();
    const QColor secondary = VelmorineTheme::secondaryText(palette);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText, secondary);
    label->setPalette(palette);
}

// The reference lends its font and does not become the parent, so the caller must give the label
// an owner, for example through a layout.
QLabel* label(const QString& text, const QWidget* reference, int pixelSize, QFont::Weight weight) {
    auto* l = new QLabel(text);
    l->setFont(font(reference, pixelSize, weight));
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace ViewStyle
