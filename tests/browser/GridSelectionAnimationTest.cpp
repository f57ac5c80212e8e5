// A change of selection in the grid eases out over 0.12 s, cell by cell;
// select-all changes at once. The loading spinners turn without repainting
// anything else.
#include "browser/BrowserColors.h"
#include "browser/PhotoGridView.h"
#include "browser/ThumbnailCell.h"
#include "support/TestSupport.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

PhotoGroupList groups(int n) {
    PhotoGroupList list;
    for (int i = 0; i < n; ++i)
        list.push_back(makePhotoGroup(QString("g%1").arg(i), QString("G%1").arg(i), {QString("/x/G%1.JPG").arg(i)}, 0,
                                      0, CullingFlag::none));
    return list;
}

// The regions the viewport is asked to repaint.
class PaintRecorder : public QObject {
public:
    QRegion painted;
    int events = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
            ++events;
        }
        return false;
    }
};

QImage cellImage(const PhotoGroup& group, double phase, bool spinnerOnly, bool selected) {
    QImage image(260, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter p(&image);
    ThumbnailCell::Look look;
    look.dark = true;
    look.isSelected = selected;
    look.spinnerPhase = spinnerOnly ? 0.5 : phase;
    const QRectF rect(20, 20, 200, 260);
    ThumbnailCell::paint(p, rect, 178, group, look);
    if (spinnerOnly) {
        look.spinnerPhase = phase;
        ThumbnailCell::paintSpinnerArea(p, rect, 178, group, look);
    }
    return image;
}

} // namespace

// While cells load, the spinner's tick repaints their spinner squares only;
// a grid with nothing loading is not repainted at all.
TEST(GridSpinner, TicksRepaintOnlyTheSpinningCells) {
    PhotoGridView grid;
    grid.resize(900, 600);
    grid.show();
    PhotoGroupList items = groups(60);
    for (size_t i = 0; i < items.size(); ++i) {
        if (i % 3 != 0)
            items[i]->setThumbnail(QImage(40, 30, QImage::Format_RGB32));
    }
    grid.setItems(items);
    // The first whole paint of the grid comes and goes before the count.
    PaintRecorder recorder;
    grid.viewport()->installEventFilter(&recorder);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return recorder.events > 0; }));
    TestSupport::spin(200);
    recorder.painted = QRegion();
    recorder.events = 0;
    TestSupport::spin(450);  // four ticks or so
    ASSERT_GT(recorder.events, 0) << "the spinners turn";
    QRegion spinners;
    int spinning = 0;
    const int top = grid.verticalScrollBar()->value();
    for (const QString& id : grid.visibleIDs()) {
        const int index = id.mid(1).toInt();
        if (index % 3 != 0)
            continue;
        ++spinning;
        spinners += ThumbnailCell::spinnerRect(grid.cellRect(index), grid.thumbnailSize()).translated(0, -top).toAlignedRect();
    }
    ASSERT_GT(spinning, 3);
    EXPECT_TRUE(recorder.painted.subtracted(spinners).isEmpty())
        << "painted " << recorder.painted.boundingRect().width() << "x" << recorder.painted.boundingRect().height();

    for (auto& g : items)
        g->setThumbnail(QImage(40, 30, QImage::Format_RGB32));
    TestSupport::spin(50);
    recorder.events = 0;
    TestSupport::spin(300);
    EXPECT_EQ(recorder.events, 0) << "nothing loading, nothing to repaint";
}

// The spinner square painted alone is what the whole cell's paint shows there.
TEST(GridSpinner, TheSpinnerSquareMatchesTheWholeCell) {
    for (bool selected : {false, true}) {
        auto group = groups(1).front();
        for (double phase : {0.0, 0.375, 0.875}) {
            const QImage whole = cellImage(*group, phase, false, selected);
            const QImage square = cellImage(*group, phase, true, selected);
            int worst = 0;
            for (int y = 0; y < whole.height(); ++y)
                for (int x = 0; x < whole.width(); ++x) {
                    const QRgb a = whole.pixel(x, y), b = square.pixel(x, y);
                    worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                      std::abs(qBlue(a) - qBlue(b))});
                }
            EXPECT_LE(worst, 2) << phase;
        }
    }
}

// The grid paints each cell once and copies it after: what it shows, at rest,
// after a scroll that moved the painted pixels and in the middle of a change
// of selection, is what painting every cell afresh shows, and a change to a
// group is seen.
TEST(GridSpinner, CopiedCellsShowWhatAFreshPaintShows) {
    QWidget window;
    window.resize(900, 600);
    PhotoGridView grid(&window);
    grid.resize(900, 600);
    window.show();
    PhotoGroupList items = groups(40);
    for (size_t i = 0; i < items.size(); ++i) {
        QImage thumb(160, 120, QImage::Format_RGB32);
        thumb.fill(QColor::fromHsv(int(i * 37 % 360), 160, 200));
        items[i]->setThumbnail(thumb);
        items[i]->setLabelNumber(int(i % 8));
    }
    items[7]->setFlag(CullingFlag::pick);
    items[8]->setFlag(CullingFlag::reject);
    grid.setItems(items);
    grid.setSelectedIDs({"g2"});
    TestSupport::spin(300);
    // Every cell on screen painted straight onto the viewport, as the grid
    // stands scrolled now.
    auto reference = [&](const QString& selected) {
        QImage image(grid.viewport()->size(), QImage::Format_RGB32);
        QPainter p(&image);
        const bool dark = BrowserColors::isDark(grid.palette());
        p.fillRect(image.rect(), BrowserColors::background(dark));
        ThumbnailCell::ScaledImageCache cache;
        ThumbnailCell::Look look;
        look.imageCache = &cache;
        look.dark = dark;
        look.palette = grid.palette();
        look.font = grid.font();
        const int top = grid.verticalScrollBar()->value();
        for (const QString& id : grid.visibleIDs()) {
            const int index = id.mid(1).toInt();
            look.isSelected = id == selected;
            ThumbnailCell::paint(p, grid.cellRect(index).translated(0, -top), grid.thumbnailSize(),
                                 *items[size_t(index)], look);
        }
        return image;
    };
    auto worstDifference = [](const QImage& a, const QImage& b) {
        int worst = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                  std::abs(qBlue(p) - qBlue(q))});
            }
        return worst;
    };
    // What the window's backing store holds: the scrolled pixels, not a new paint.
    auto onScreen = [&] {
        const QPoint at = grid.viewport()->mapTo(&window, QPoint(0, 0));
        return window.screen()
            ->grabWindow(window.winId(), at.x(), at.y(), grid.viewport()->width(), grid.viewport()->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    grid.viewport()->repaint();  // from the copies now
    const QImage shown = grid.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), grid.viewport()->size());
    EXPECT_LE(worstDifference(shown, reference("g2")), 2);

    EXPECT_LE(worstDifference(onScreen(), reference("g2")), 2) << "at rest on screen";
    // A scroll by less than a row moves what is painted and paints the rest:
    // the same as the whole viewport painted at that place. (A fresh paint of
    // a cell moved by whole pixels may differ by a few levels on the
    // antialiased edge of its thumbnail.)
    ASSERT_GT(grid.verticalScrollBar()->maximum(), 200);
    for (int step : {37, 120, 40, -75}) {
        grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->value() + step);
        TestSupport::spin(30);
        const QImage scrolled = onScreen();
        ASSERT_EQ(scrolled.size(), grid.viewport()->size());
        const QImage whole = grid.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_LE(worstDifference(scrolled, whole), 2) << "scrolled to " << grid.verticalScrollBar()->value();
        EXPECT_LE(worstDifference(whole, reference("g2")), 10) << "scrolled to " << grid.verticalScrollBar()->value();
    }
    grid.verticalScrollBar()->setValue(0);
    TestSupport::spin(30);

    // Half way through a change of selection: the old look with the new one
    // faded in over it, by the eased progress at the moment of the paint.
    // The next row's cell: the two cells' region is not one rectangle.
    const QString next = QString("g%1").arg(3 + grid.columnCount());
    const QImage before = reference("g2"), after = reference(next);
    grid.setSelectedIDs({next});
    TestSupport::spin(PhotoGridView::selectionAnimationMs / 3);
    const double from = PhotoGridView::easeOut(grid.selectionAnimationProgress(next).value_or(1));
    const QImage fading = grid.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const double to = PhotoGridView::easeOut(grid.selectionAnimationProgress(next).value_or(1));
    ASSERT_LT(from, 0.99) << "the grab comes while the change eases";
    int outside = 0;
    for (int y = 0; y < fading.height(); ++y)
        for (int x = 0; x < fading.width(); ++x) {
            const QRgb b = before.pixel(x, y), a = after.pixel(x, y), f = fading.pixel(x, y);
            for (int shift : {16, 8, 0}) {
                const int cb = (b >> shift) & 0xff, ca = (a >> shift) & 0xff, cf = (f >> shift) & 0xff;
                const double low = cb + (ca - cb) * from, high = cb + (ca - cb) * to;
                if (cf < std::min(low, high) - 2.5 || cf > std::max(low, high) + 2.5)
                    ++outside;
            }
        }
    EXPECT_EQ(outside, 0);
    TestSupport::spin(PhotoGridView::selectionAnimationMs + 50);
    EXPECT_LE(worstDifference(grid.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32), after), 2);
    // On screen the frames were painted into the two cells alone.
    EXPECT_LE(worstDifference(onScreen(), after), 2);

    items[5]->setLabelNumber(1);
    items[6]->setThumbnail(QImage());
    TestSupport::spin(50);
    const QImage changed = grid.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(worstDifference(changed, after), 20) << "the changed cells are painted anew";
}

TEST(GridSelectionAnimation, EaseOutCurve) {
    EXPECT_DOUBLE_EQ(PhotoGridView::easeOut(0), 0);
    EXPECT_DOUBLE_EQ(PhotoGridView::easeOut(1), 1);
    EXPECT_DOUBLE_EQ(PhotoGridView::easeOut(0.5), 0.875);
    EXPECT_DOUBLE_EQ(PhotoGridView::easeOut(-1), 0);
    EXPECT_DOUBLE_EQ(PhotoGridView::easeOut(2), 1);
    double last = 0;
    for (int i = 1; i <= 20; ++i) {
        const double v = PhotoGridView::easeOut(i / 20.0);
        EXPECT_GT(v, last);
        last = v;
    }
}

TEST(GridSelectionAnimation, ChangedCellsAnimateAndSettle) {
    PhotoGridView grid;
    grid.resize(900, 600);
    grid.show();
    grid.setItems(groups(200));
    grid.setSelectedIDs({"g1"});
    grid.setSelectedIDs({"g2"});
    const auto oldCell = grid.selectionAnimationProgress("g1");
    const auto newCell = grid.selectionAnimationProgress("g2");
    ASSERT_TRUE(oldCell && newCell);
    EXPECT_LT(*newCell, 1.0);
    EXPECT_FALSE(grid.selectionAnimationProgress("g3"));
    grid.repaint();  // paints the mid-animation look without trouble
    TestSupport::spin(PhotoGridView::selectionAnimationMs + 120);
    EXPECT_FALSE(grid.selectionAnimationProgress("g1"));
    EXPECT_FALSE(grid.selectionAnimationProgress("g2"));

    QSet<QString> all;
    for (int i = 0; i < 200; ++i)
        all.insert(QString("g%1").arg(i));
    grid.setSelectedIDs(all);
    EXPECT_FALSE(grid.selectionAnimationProgress("g5"));
}
