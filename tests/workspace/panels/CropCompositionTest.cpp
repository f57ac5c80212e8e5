// Crop frames and the thirds grid over a 1000 x 750 photo.
#include "workspace/panels/CropComposition.h"
#include "workspace/window/SidePanels.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace CropComposition;

TEST(CropCompositionTest, FramesOnALandscapePhoto) {
    // The photo starts at y = 125, so a frame computed from the origin instead of the photo's
    // corner would fail. Its centre is (500, 500).
    const QRectF fitted(0, 125, 1000, 750);
    struct Case {
        const char* aspect;
        std::optional<QRectF> frame;
    };
    // Each frame is the largest one of its ratio that fits, centred on the photo. For 4:5 the
    // height limits it: 750 * 4 / 5 = 600 wide, so left is (1000 - 600) / 2 = 200. For 16:9 the
    // width limits it: 1000 * 9 / 16 = 562.5 high. 4:3 is the photo's own ratio and covers it all.
    // A ratio outside the presets, such as 5:4, gives no frame.
    const std::vector<Case> cases = {
        {"4:5", QRectF(200, 125, 600, 750)},
        {"16:9", QRectF(0, 500 - 281.25, 1000, 562.5)},
        {"1:1", QRectF(125, 125, 750, 750)},
        {"4:3", QRectF(0, 125, 1000, 750)},
        {"3:2", QRectF(0, 500 - 1000 / 3.0, 1000, 2000 / 3.0)},
        {"Bebas", std::nullopt},
        {"", std::nullopt},
        {"5:4", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto frame = cropFrame(fitted, c.aspect);
        // Stops on a mismatch, so past the check below both optionals hold a value and can be
        // read.
        ASSERT_EQ(frame.has_value(), c.frame.has_value()) << c.aspect;
        if (!frame)
            continue;
        EXPECT_NEAR(frame->left(), c.frame->left(), 1e-9) << c.aspect;
        EXPECT_NEAR(frame->top(), c.frame->top(), 1e-9) << c.aspect;
        EXPECT_NEAR(frame->width(), c.frame->width(), 1e-9) << c.aspect;
        EXPECT_NEAR(frame->height(), c.frame->height(), 1e-9) << c.aspect;
    }
    EXPECT_EQ(presets(), QStringList({"Bebas", "1:1", "4:5", "3:2", "4:3", "16:9"}));
}

TEST(CropCompositionTest, SizesAndRatios) {
    EXPECT_EQ(cropRectSize(QSizeF(500, 1000), 16.0 / 9.0), QSizeF(500, 500 / (16.0 / 9.0)));  // as wide as the photo
    EXPECT_EQ(cropRectSize(QSizeF(800, 800), 1.0), QSizeF(800, 800));
    // A zero or negative side gives an empty size rather than a negative one.
    EXPECT_EQ(cropRectSize(QSizeF(0, 800), 1.0), QSizeF(0, 0));
    EXPECT_EQ(cropRectSize(QSizeF(800, -1), 1.0), QSizeF(0, 0));
    EXPECT_DOUBLE_EQ(cropAspectRatio("4:3"), 4.0 / 3.0);
    EXPECT_DOUBLE_EQ(cropAspectRatio("Bebas"), 0);
}

TEST(CropCompositionTest, TheGridCrossesTheWholePhotoNotTheFrame) {
    // The lines alternate between vertical and horizontal. Both sides divide by three, so the
    // positions are whole: 900 / 3 = 300 across and 125 + 750 / 3 = 375 down.
    const auto lines = compositionGrid(QRectF(0, 125, 900, 750));
    EXPECT_EQ(lines[0], QLineF(300, 125, 300, 875));
    EXPECT_EQ(lines[1], QLineF(0, 375, 900, 375));
    EXPECT_EQ(lines[2], QLineF(600, 125, 600, 875));
    EXPECT_EQ(lines[3], QLineF(0, 625, 900, 625));

    // Drawn: the frame's edge at 200 and the dashed third at 300 and nothing
    // outside the photo is dimmed.
    QImage canvas(1000, 1000, QImage::Format_ARGB32);
    // On black, any red above zero must have been drawn by the overlay.
    canvas.fill(Qt::black);
    QPainter p(&canvas);
    paintOverlays(p, QRectF(0, 125, 1000, 750), true, "4:5");
    p.end();
    EXPECT_GT(qRed(canvas.pixel(200, 500)), 100);
    EXPECT_EQ(qRed(canvas.pixel(100, 500)), 0);
    EXPECT_EQ(qRed(canvas.pixel(100, 50)), 0);
    int lit = 0;
    // The first vertical third lies at 1000 / 3, in column 333. The scan covers 740 rows and stays
    // clear of the frame's top and bottom edges; a solid line would light them all, so a count
    // between 200 and 600 shows gaps.
    for (int y = 130; y < 870; ++y)
        lit += qRed(canvas.pixel(333, y)) > 20;
    EXPECT_GT(lit, 200);
    EXPECT_LT(lit, 600) << "dashed";
}

TEST(SidePanelsTest, OnePanelAtATime) {
    using P = SidePanels::Panel;
    SidePanels s;  // close-ups on, as the workspace opens
    SidePanels crop = s.toggled(P::crop);
    EXPECT_EQ(crop, (SidePanels{false, false, true}));
    EXPECT_EQ(crop.toggled(P::crop), (SidePanels{false, false, false})) << "closing opens nothing";
    EXPECT_EQ(SidePanels{}.toggled(P::info).toggled(P::info), (SidePanels{false, false, false}));
    // Opening a panel closes both others, even when two were on.
    EXPECT_EQ((SidePanels{false, true, true}).toggled(P::closeUps), (SidePanels{true, false, false}));
    // Closing a panel clears only its own flag, so info stays on.
    EXPECT_EQ((SidePanels{true, true, false}).toggled(P::closeUps), (SidePanels{false, true, false}));
}
