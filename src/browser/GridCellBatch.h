#pragma once
// The grid's cells painted into images, a paint's worth at a time. Qt's
// raster engine hands every fill taller than about 96 rows to its global
// thread pool and waits for it, unless it already runs in a thread of that
// pool; a cell has ten or so such fills, and on a busy machine those round
// trips cost several times the painting itself. So the cells a paint lacks
// are painted by a few tasks in that pool, each fill done in place, while
// the event loop's thread waits once. The pixels are the same either way.
// A task reads its jobs and the groups they name and nothing else: the
// caller waits, so nothing changes them meanwhile.
#include "browser/ThumbnailCell.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <vector>

class PhotoGroup;

namespace GridCellBatch {

struct Job {
    const PhotoGroup* group = nullptr;
    QSize areaSize;     // the image, in device-independent pixels
    QPointF cellOffset; // the cell's place inside it
    QSizeF cellSize;
    double thumbnailSize = 0;
    qreal devicePixelRatio = 1;
    // No image cache: a pool thread touches no pixmap. The thumbnail comes
    // already scaled in look.scaledThumbnail.
    ThumbnailCell::Look look;
    QImage image;  // the result
};

// The job that paints group's cell at cell (viewport coordinates) into an
// image covering area.
Job makeJob(const PhotoGroup& group, const QRect& area, const QRectF& cell, const ThumbnailCell::Look& look,
            double thumbnailSize, qreal devicePixelRatio);

// Paints one job on the calling thread.
QImage paint(const Job& job);

// Paints every job, in Qt's global pool while threads of it are free, the
// rest here; returns when all are done.
void paintAll(std::vector<Job>& jobs);

} // namespace GridCellBatch
