#pragma once
// The system font at a size given in points of the layout (one point is one
// device-independent pixel here), rounded to whole pixels.
#include <QFont>
#include <cmath>

inline QFont overlayFont(double size, QFont::Weight weight = QFont::Normal) {
    QFont f;
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
    f.setWeight(weight);
    return f;
}
