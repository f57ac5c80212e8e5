/*
 * Three stateless helpers turn decoded pixels upright by mirroring and quarter turns, or work out
 * the matching size from numbers alone.
 */
#include "platform/images/ImageOrientation.h"

#include <QTransform>

#include <algorithm>
#include <cmath>

QImage applyExifOrientation(const QImage& image, int orientation) {
    if (image.isNull() || orientation <= 1 || orientation > 8)
        return image;
    QTransform rotate90;
    rotate90.rotate(90);
    switch (orientation) {
    case 2: return image.mirrored(true, false);
    case 3: return image.mirrored(true, true);
    case 4: return image.mirrored(false, true);
    // The order matters: flipping top to bottom and then turning clockwise moves pixel (x, y) to
    // (y, x), a plain transpose.
    case 5: return image.mirrored(false, true).transformed(rotate90);
    case 6: return image.transformed(rotate90);
    case 7: return image.mirrored(true, false).transformed(rotate90);
    case 8: {
        QTransform rotate270;
        rotate270.rotate(270);
        return image.transformed(rotate270);
    }
    default: return image;
    }
}

QSize orientedSize(const QSize& stored, int orientation) {
    return orientation >= 5 && orientation <= 8 ? stored.transposed() : stored;
}

QSize fittedSize(const QSize& size, int maxPixelSize) {
    const int longer = std::max(size.width(), size.height());
    if (maxPixelSize < 1 || longer <= maxPixelSize || longer <= 0)
        return size;
    const double ratio = double(maxPixelSize) / double(longer);
    // 6000 x 4000 fitted to 440 gives 440 x 293; 5000 x 2 fitted to 100 would round its height to
    // 0, so it is held at 1.
    const int w = std::max(1, int(std::lround(size.width() * ratio)));
    const int h = std::max(1, int(std::lround(size.height() * ratio)));
    return {w, h};
}
