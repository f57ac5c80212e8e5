// The grid's scroll to the current cell on a virtual clock: one scroll eases
// in and out over 0.25 s; keys faster than that keep the current cell on
// screen all the way and leave the view where one scroll to the last cell
// would; a real grid does the same under a stream of keys.
#include "browser/GridLayout.h"
#include "browser/GridScrollEase.h"
#include "browser/PhotoGridView.h"
#include "support/TestSupport.h"

#include <QScrollBar>
#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double D = GridScrollEase::durationMs;

// A grid of 2,000 cells in a 1200 x 800 view, as the window lays it out.
struct Grid {
    GridLayout::Metrics m = GridLayout::compute(1200, 178, 250, 2000);
    double height = 800;
    double maximum() const { return std::ceil(m.contentHeight) - height; }
    GridScrollEase::Target target(int index) const {
        return GridScrollEase::centring(m.cellRect(index), height, 0, maximum());
    }
    bool shows(int index, double value) const {
        const QRectF r = m.cellRect(index);
        return r.top() >= value - 0.5 && r.bottom() <= value + height + 0.5;
    }
};

// Keys every keyMs for runMs from cell `first`, one cell on per key, a frame
// every 16 ms; what the frames showed.
struct KeyRun {
    double lastKeyAt = 0;
    int last = 0;
    int framesHidingCurrent = 0;
    double movedAfterHalf = 0;  // how far the view went in the first half
};

KeyRun runKeys(const Grid& g, GridScrollEase& ease, int first, int step, double keyMs, double runMs) {
    KeyRun run;
    int current = first;
    double view = ease.valueAt(0);
    double nextKey = 0, nextFrame = 16;
    for (double now = 0; now <= runMs + 2 * D; now += 1) {
        if (now >= nextKey && now <= runMs) {
            current += step;
            ease.scrollTo(g.target(current), view, now);
            view = std::round(ease.valueAt(now));  // the view applies a new target at once
            run.lastKeyAt = now;
            nextKey += keyMs;
        }
        if (now >= nextFrame) {
            view = std::round(ease.valueAt(now));
            if (!g.shows(current, view))
                ++run.framesHidingCurrent;
            if (now <= runMs / 2)
                run.movedAfterHalf = view;
            nextFrame += 16;
        }
    }
    run.last = current;
    return run;
}

} // namespace

TEST(GridScrollEase, OneScrollEasesInAndOutOverTheDuration) {
    const Grid g;
    GridScrollEase ease;
    const GridScrollEase::Target t = g.target(60);
    ASSERT_GT(t.value, 1000);
    ease.scrollTo(t, 0, 1000);
    for (double at : {0.0, 25.0, 62.5, 125.0, 200.0, 249.0}) {
        SCOPED_TRACE(at);
        EXPECT_NEAR(ease.valueAt(1000 + at), t.value * GridScrollEase::easeInOut(at / D), 1e-9);
        EXPECT_TRUE(ease.isRunning(1000 + at));
    }
    EXPECT_EQ(ease.valueAt(1000 + D), t.value);
    EXPECT_FALSE(ease.isRunning(1000 + D));
    EXPECT_DOUBLE_EQ(GridScrollEase::easeInOut(0.25), 0.125);
    EXPECT_DOUBLE_EQ(GridScrollEase::easeInOut(0.75), 0.875);

    // Already there: nothing runs.
    GridScrollEase still;
    still.scrollTo(g.target(0), g.target(0).value, 0);
    EXPECT_FALSE(still.isRunning(0));
}

// The next cell of the same row has the same target: the scroll on its way
// goes on as it was, not from its start again.
TEST(GridScrollEase, ATargetInTheSamePlaceChangesNothing) {
    const Grid g;
    ASSERT_GE(g.m.columns, 3);
    const int rowStart = 30 * g.m.columns;
    GridScrollEase once, twice;
    once.scrollTo(g.target(rowStart), 0, 0);
    twice.scrollTo(g.target(rowStart), 0, 0);
    twice.scrollTo(g.target(rowStart + 1), twice.valueAt(100), 100);
    twice.scrollTo(g.target(rowStart + 2), twice.valueAt(180), 180);
    for (double at : {100.0, 150.0, 200.0, 250.0})
        EXPECT_EQ(once.valueAt(at), twice.valueAt(at)) << at;
}

// Keys faster than the scroll, down and up, at several rates: every frame
// shows the current cell; the view gets going rather than waiting for the
// keys to stop; after the last key it rests where one scroll to the last
// cell would, within the duration.
TEST(GridScrollEase, FastKeysKeepTheCurrentCellOnScreenAndEndOnTheLast) {
    struct Case {
        const char* name;
        double keyMs;
        int first;
        int step;
    };
    for (const Case& c : {Case{"every 10 ms down", 10, 600, 1}, Case{"every 10 ms up", 10, 1500, -1},
                          Case{"every 40 ms down", 40, 600, 1}, Case{"every 2 ms down", 2, 600, 1},
                          Case{"every 10 ms a row down", 10, 0, 6}}) {
        SCOPED_TRACE(c.name);
        const Grid g;
        GridScrollEase ease;
        ease.scrollTo(g.target(c.first), 0, -10 * D);  // long settled at the first cell
        ASSERT_EQ(ease.valueAt(0), g.target(c.first).value);
        const KeyRun run = runKeys(g, ease, c.first, c.step, c.keyMs, 1000);
        EXPECT_EQ(run.framesHidingCurrent, 0);
        EXPECT_GT(std::abs(run.movedAfterHalf - g.target(c.first).value), 0.5 * g.m.rowHeight);
        EXPECT_EQ(ease.valueAt(run.lastKeyAt + D), g.target(run.last).value);
        EXPECT_FALSE(ease.isRunning(run.lastKeyAt + D));
    }
}

// Turning back while the view runs the other way: it still shows the cell
// and ends on it.
TEST(GridScrollEase, TurningBackEndsOnTheCell) {
    const Grid g;
    GridScrollEase ease;
    ease.scrollTo(g.target(300), 0, 0);
    const double at = 125;
    ease.scrollTo(g.target(290), ease.valueAt(at), at);
    for (double now = at; now < at + D; now += 16)
        EXPECT_TRUE(g.shows(290, std::round(ease.valueAt(now)))) << now;
    EXPECT_EQ(ease.valueAt(at + D), g.target(290).value);
}

// A cell at the top or bottom rests where the range ends; one taller than
// the view is held at its centre.
TEST(GridScrollEase, TargetsAtTheEndsAndForTallCells) {
    const Grid g;
    const GridScrollEase::Target top = g.target(0);
    EXPECT_EQ(top.value, 0);
    EXPECT_EQ(top.lowest, 0);
    EXPECT_TRUE(g.shows(0, top.highest));
    const GridScrollEase::Target bottom = g.target(1999);
    EXPECT_EQ(bottom.value, g.maximum());
    EXPECT_EQ(bottom.highest, g.maximum());
    const GridScrollEase::Target tall = GridScrollEase::centring(QRectF(0, 1000, 200, 900), 800, 0, 5000);
    EXPECT_EQ(tall.lowest, 1050);
    EXPECT_EQ(tall.value, 1050);
    EXPECT_EQ(tall.highest, 1050);
}

// The real grid under a key every 10 ms for a second: the current cell
// comes on screen after every key and the view settles exactly where a scroll
// without animation puts it. A single key still animates.
TEST(GridScrollFollow, GridKeepsTheCurrentCellOnScreenUnderFastKeys) {
    PhotoGroupList items;
    for (int i = 0; i < 2000; ++i)
        items.push_back(makePhotoGroup(QString("g%1").arg(i), QString("G%1").arg(i), {QString("/x/G%1.JPG").arg(i)}, 0,
                                       0, CullingFlag::none));
    PhotoGridView grid;
    grid.resize(1200, 800);
    grid.show();
    grid.setItems(items);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return grid.isVisible() && grid.viewport()->height() > 0; }));
    QScrollBar* bar = grid.verticalScrollBar();
    const auto shows = [&](int index) {
        const QRectF r = grid.cellRect(index);
        return r.top() >= bar->value() && r.bottom() <= bar->value() + grid.viewport()->height();
    };

    int current = 0;
    int hidden = 0;
    for (int key = 0; key < 100; ++key) {
        grid.scrollToCentre(items[size_t(++current)]->id());
        TestSupport::spin(10);
        // The view moves on its frames; a loaded machine may be late with
        // one, hence the margin beyond the animation's quarter second.
        if (!shows(current) && !TestSupport::waitUntil([&] { return shows(current); }, 1000))
            ++hidden;
    }
    EXPECT_EQ(hidden, 0);
    EXPECT_GT(bar->value(), 0);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !grid.isScrollAnimating(); }, 3000));
    const int rested = bar->value();
    grid.scrollToCentre(items[size_t(current)]->id(), false);
    EXPECT_EQ(rested, bar->value());

    // One key from rest: the view starts where it is and gets there later.
    const int before = bar->value();
    grid.scrollToCentre(items[size_t(current + 3 * grid.columnCount())]->id());
    EXPECT_EQ(bar->value(), before);
    EXPECT_TRUE(grid.isScrollAnimating());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !grid.isScrollAnimating(); }, 3000));
    const int animatedEnd = bar->value();
    grid.scrollToCentre(items[size_t(current + 3 * grid.columnCount())]->id(), false);
    EXPECT_EQ(animatedEnd, bar->value());
    EXPECT_GT(animatedEnd, before);
}
