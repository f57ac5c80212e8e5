#pragma once
// Small helpers the workspace's panels share for fonts and style sheets.
#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

namespace PanelStyle {

inline QColor black(double opacity) { return QColor::fromRgbF(0, 0, 0, float(opacity)); }

inline QString css(const QColor& c) {
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF(), 0, 'f', 3);
}

// The same with the alpha on the 0-255 scale, as the bars and popovers write it.
inline QString rgbaCss(const QColor& c) {
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

inline QFont font(const QFont& base, int pixelSize, QFont::Weight weight = QFont::Normal) {
    QFont f = base;
    f.setPixelSize(pixelSize);
    f.setWeight(weight);
    return f;
}

// The widget's own font at a pixel size rounded to the nearest pixel.
inline QFont widgetFont(const QWidget* w, double px, QFont::Weight weight = QFont::Normal) {
    return font(w->font(), int(px + 0.5), weight);
}

// Digits of fixed width: the desktop's sans fonts draw their digits at one
// width already, and Qt 6.4 cannot ask for the font feature.
inline QFont digits(const QFont& base, int pixelSize, QFont::Weight weight = QFont::Normal) {
    return font(base, pixelSize, weight);
}

} // namespace PanelStyle
