/*
 * Decodes an image file upright and within a size limit, letting the reader scale while it
 * decodes.
 */
#include "analysis/AnalysisImageProvider.h"

#include <QImageReader>

namespace SmartCullingService {

std::optional<QImage> loadUprightImage(const QString& path, int maxPixelSize) {
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QSize size = reader.size();
    if (size.isValid() && maxPixelSize > 0) {
        if (reader.transformation() & QImageIOHandler::TransformationRotate90)
            size.transpose();
        if (std::max(size.width(), size.height()) > maxPixelSize) {
            QSize scaled = size.scaled(maxPixelSize, maxPixelSize, Qt::KeepAspectRatio);
            // The scaled size applies before the rotation, so it is turned back: 6000 × 4000
            // stored sideways counts as 4000 × 6000, fits 2800 as 1866 × 2800 and is requested as
            // 2800 × 1866.
            if (reader.transformation() & QImageIOHandler::TransformationRotate90)
                scaled.transpose();
            reader.setScaledSize(scaled);
        }
    }
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return image;
}

} // namespace SmartCullingService
