// Cells painted by the pool's tasks are the cells the event loop's thread
// paints, in every state a cell shows, many at once.
#include "browser/GridCellBatch.h"
#include "browser/ThumbnailCell.h"
#include "library/PhotoGroup.h"

#include <QImage>
#include <gtest/gtest.h>

TEST(GridCellBatch, PoolPaintsTheSamePixelsAsThisThread) {
    ThumbnailCell::ScaledImageCache cache;
    // Owns the groups. A job holds only a plain pointer to its group, so this list must live until
    // the last paint.
    PhotoGroupList groups;
    std::vector<GridCellBatch::Job> jobs;
    // Different remainders of i mix the states. Cell 5 is a RAW and JPEG pair that failed to load,
    // hovered, not selected, dark, at pixel ratio 2.
    for (int i = 0; i < 24; ++i) {
        auto g = makePhotoGroup(QString("g%1").arg(i), QString("DSC_%1").arg(i),
                                i % 2 ? QStringList{QString("/s/DSC_%1.NEF").arg(i), QString("/s/DSC_%1.JPG").arg(i)}
                                      : QStringList{QString("/s/DSC_%1.MOV").arg(i)},
                                i % 8, 0, CullingFlag(i % 3));
        if (i % 4 == 1)
            g->setLoadFailed(true);
        // Remainders 2 and 3 get a thumbnail and 1 a failed load; 0 has neither.
        if (i % 4 >= 2) {
            QImage thumb(160 + i, 100 + 3 * i, QImage::Format_RGB32);
            thumb.fill(QColor::fromHsv(i * 29 % 360, 180, 210));
            g->setThumbnail(thumb);
        }
        groups.push_back(g);
        GridCellBatch::Job job;
        job.group = g.get();
        job.areaSize = QSize(212, 273);
        // Fractional offsets put cells between pixels. The largest, 6.5 and 4.8, still keep the
        // cell inside the area.
        job.cellOffset = QPointF(6 + (i % 3) * 0.25, 4 + (i % 5) * 0.2);
        job.cellSize = QSizeF(200, 259.5);
        job.thumbnailSize = 178;
        job.devicePixelRatio = i % 6 == 5 ? 2 : 1;
        job.look.isSelected = i % 2 == 0;
        job.look.isHovering = i % 5 == 0;
        job.look.dark = i % 7 != 0;
        // A fixed phase, since a moving spinner would make two paintings of one cell differ.
        job.look.spinnerPhase = 0.25;
        // Scaled here in advance, so the jobs carry their own image and the pool's tasks are not
        // given the shared cache.
        job.look.scaledThumbnail = ThumbnailCell::scaledThumbnail(QRectF(job.cellOffset, job.cellSize), 178, *g, cache,
                                                                  job.devicePixelRatio);
        jobs.push_back(job);
    }
    GridCellBatch::paintAll(jobs);
    for (const GridCellBatch::Job& job : jobs) {
        // Here, drawing the thumbnail from the cache as the grid did.
        GridCellBatch::Job here = job;
        // Without the prepared image, paint has to fetch the thumbnail through the cache.
        here.look.scaledThumbnail = QImage();
        here.look.imageCache = &cache;
        const QImage expected = GridCellBatch::paint(here);
        ASSERT_EQ(job.image.size(), expected.size()) << job.group->id().toStdString();
        EXPECT_EQ(job.image.devicePixelRatio(), job.devicePixelRatio);
        EXPECT_TRUE(job.image == expected) << job.group->id().toStdString();
    }
}
