#include "browser/GridCellBatch.h"

#include "browser/BrowserColors.h"

#include <QPainter>
#include <QSemaphore>
#include <QThreadPool>
#include <algorithm>

namespace GridCellBatch {
namespace {

constexpr size_t maxTasks = 4;

} // namespace

Job makeJob(const PhotoGroup& group, const QRect& area, const QRectF& cell, const ThumbnailCell::Look& look,
            double thumbnailSize, qreal devicePixelRatio) {
    Job job;
    job.group = &group;
    job.areaSize = area.size();
    job.cellOffset = cell.topLeft() - QPointF(area.topLeft());
    job.cellSize = cell.size();
    job.thumbnailSize = thumbnailSize;
    job.devicePixelRatio = devicePixelRatio;
    job.look = look;
    return job;
}

QImage paint(const Job& job) {
    // Opaque, as a pixmap filled with an opaque colour is.
    QImage image(job.areaSize * job.devicePixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(job.devicePixelRatio);
    image.fill(BrowserColors::background(job.look.dark));
    QPainter painter(&image);
    ThumbnailCell::paint(painter, QRectF(job.cellOffset, job.cellSize), job.thumbnailSize, *job.group, job.look);
    painter.end();
    return image;
}

void paintAll(std::vector<Job>& jobs) {
    // A few tasks, each painting its share in turn: a key that moves on
    // needs two or three cells at once, a new screen a score.
    const size_t tasks = std::min<size_t>(jobs.size(), maxTasks);
    QSemaphore done;
    int started = 0;
    for (size_t t = 0; t < tasks; ++t) {
        const size_t begin = jobs.size() * t / tasks, end = jobs.size() * (t + 1) / tasks;
        const auto paintShare = [&jobs, &done, begin, end] {
            for (size_t i = begin; i < end; ++i)
                jobs[i].image = paint(jobs[i]);
            done.release();
        };
        if (QThreadPool::globalInstance()->tryStart(paintShare)) {
            ++started;
        } else {
            for (size_t i = begin; i < end; ++i)
                jobs[i].image = paint(jobs[i]);
        }
    }
    done.acquire(started);
}

} // namespace GridCellBatch
