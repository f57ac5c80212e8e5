/*
 * Checks the drawing rules of a photo card through the static functions of ThumbnailCell, and then
 * the drawing itself. The first tests build a small group and compare the content state, colours
 * and widths that follow from its label and the selection. The paint test draws two cards into an
 * in-memory image and probes single pixels, so it needs no window on screen.
 */
#include "browser/BrowserColors.h"
#include "browser/ThumbnailCell.h"
#include "library/FinderLabel.h"
#include "library/PhotoGroup.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The tests vary only the label number and the file list; the default is one JPEG without a
// culling flag.
PhotoGroupPtr group(int label, const QStringList& urls = {"/s/a.JPG"}) {
    return makePhotoGroup("a", "a", urls, label, 0, CullingFlag::none);
}

// QColor keeps alpha as an integer, so the expected colour has to pass through the same setAlphaF
// rounding to compare equal. The colour is taken by value and the caller's copy keeps its alpha.
QColor alpha(QColor c, double a) {
    c.setAlphaF(static_cast<float>(a));
    return c;
}

} // namespace

TEST(ThumbnailCell, ContentStateImageWinsOverFailure) {
    auto g = group(0);
    EXPECT_EQ(ThumbnailCell::contentFor(*g), ThumbnailCell::Content::spinner);  // even with no load running
    g->setLoadFailed(true);
    EXPECT_EQ(ThumbnailCell::contentFor(*g), ThumbnailCell::Content::failed);
    g->setThumbnail(QImage(4, 4, QImage::Format_RGB32));
    EXPECT_EQ(ThumbnailCell::contentFor(*g), ThumbnailCell::Content::image);
}

TEST(ThumbnailCell, SelectionAndLabelColours) {
    const bool dark = false;
    const QColor border = BrowserColors::border(dark);
    const QColor blue = ThumbnailCell::selectedBlue();
    const QColor yellow = FinderLabel::colors()[3];
    struct Case {
        int label;
        bool selected;
        QColor outline;
        double width;
        QColor strip;
        QColor info;
        std::optional<QColor> tint;
    };
    // A label decides the hue even when the card is selected: label 3 stays yellow, and selection
    // only widens its outline from 2 to 3. The strip ignores selection altogether. The tint exists
    // for selected cards only.
    const Case cases[] = {
        {0, false, border, 1, border, BrowserColors::panel(dark), std::nullopt},
        {0, true, blue, 2.5, border, alpha(blue, 0.16), alpha(blue, 0.14)},
        {3, false, yellow, 2, yellow, BrowserColors::panel(dark), std::nullopt},
        {3, true, yellow, 3, yellow, alpha(yellow, 0.18), alpha(yellow, 0.14)},
    };
    for (const Case& c : cases) {
        auto g = group(c.label);
        const auto outline = ThumbnailCell::outlineFor(*g, c.selected, dark);
        EXPECT_EQ(outline.color, c.outline) << c.label << c.selected;
        EXPECT_EQ(outline.width, c.width) << c.label << c.selected;
        EXPECT_EQ(ThumbnailCell::labelStripColor(*g, dark), c.strip) << c.label;
        EXPECT_EQ(ThumbnailCell::infoBackground(*g, c.selected, dark), c.info) << c.label << c.selected;
        EXPECT_EQ(ThumbnailCell::imageTint(*g, c.selected), c.tint) << c.label << c.selected;
    }
}

TEST(ThumbnailCell, PaintsEveryStateWithoutTouchingOutsideItsCard) {
    QImage canvas(260, 260, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    ThumbnailCell::Look look;
    look.isSelected = true;
    auto stack = group(2, {"/s/a.NEF", "/s/a.JPG"});
    stack->setFlag(CullingFlag::pick);
    auto video = group(0, {"/s/clip.MOV"});
    video->setLoadFailed(true);
    QPainter p(&canvas);
    // The card covers x from 30 to 208, so the probe at x 255 lies well to its right and the one
    // at (100, 100) inside it.
    const QRectF card(30, 30, 178, ThumbnailCell::height(178, look.font, false));
    ThumbnailCell::paint(p, card, 178, *stack, look);
    look.isSelected = false;
    look.isHovering = true;
    ThumbnailCell::paint(p, card, 178, *video, look);
    p.end();
    // The image area's backdrop is drawn; the far corner of the canvas stays empty.
    EXPECT_NE(canvas.pixelColor(100, 100).alpha(), 0);
    EXPECT_EQ(canvas.pixelColor(255, 5).alpha(), 0);
}

// Label numbers index the Finder colour list directly; 0 means no label and yields no colour, just
// like a number outside the range.
TEST(ThumbnailCell, OnlyLabelsOneToSevenHaveAColour) {
    EXPECT_FALSE(ThumbnailCell::labelColor(0));
    EXPECT_FALSE(ThumbnailCell::labelColor(8));
    EXPECT_FALSE(ThumbnailCell::labelColor(-1));
    EXPECT_EQ(ThumbnailCell::labelColor(1), FinderLabel::colors()[1]);
    EXPECT_EQ(ThumbnailCell::labelColor(7), FinderLabel::colors()[7]);
}
