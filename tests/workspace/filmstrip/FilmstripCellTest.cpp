// How a filmstrip cell looks: label colour and selection, picture or
// spinner or placeholder, flag mark.
#include "library/FinderLabel.h"
#include "workspace/filmstrip/FilmstripCell.h"
#include "workspace/viewer/FocusBoxColor.h"
#include "workspace/window/PanelStyle.h"
#include "workspace/window/WorkspaceColors.h"

#include <gtest/gtest.h>

using namespace FilmstripCell;

TEST(FilmstripCellTest, FrameByLabelAndSelection) {
    // The colour list is indexed by the label number itself, with no offset.
    const QColor red = FinderLabel::colors()[1];
    struct Case {
        int label;
        bool selected;
        QColor fill;
        std::optional<QColor> border;
        double width;
    };
    const QColor purple = WorkspaceColors::purple();
    const std::vector<Case> cases = {
        {0, false, WorkspaceColors::white(0.035), std::nullopt, 0},
        {0, true, WorkspaceColors::withOpacity(purple, 0.3), purple, 2.5},
        {1, false, WorkspaceColors::withOpacity(red, 0.12), WorkspaceColors::withOpacity(red, 0.7), 1.5},
        {1, true, WorkspaceColors::withOpacity(red, 0.28), WorkspaceColors::withOpacity(red, 0.95), 2.5},
        {8, false, WorkspaceColors::white(0.035), std::nullopt, 0},  // out of range: no label colour
        {-1, true, WorkspaceColors::withOpacity(purple, 0.3), purple, 2.5},
    };
    // Selecting a cell without a label turns it purple, while a labelled cell keeps its own colour
    // and gets stronger: for red the fill goes from 0.12 to 0.28, the border from 0.7 to 0.95 and
    // its width from 1.5 to 2.5. Labels 8 and -1 behave like 0.
    for (const Case& c : cases) {
        const Frame f = frameFor(c.label, c.selected);
        // A failure prints the label followed by the selection, so "10" means label 1, unselected.
        EXPECT_EQ(f.fill, c.fill) << c.label << c.selected;
        EXPECT_EQ(f.border, c.border) << c.label << c.selected;
        // The width means nothing without a border, so the zeros in the borderless rows aren't
        // compared.
        if (c.border) {
            EXPECT_DOUBLE_EQ(f.borderWidth, c.width) << c.label << c.selected;
        }
    }
    for (int label = 1; label <= 7; ++label)
        EXPECT_EQ(labelColor(label), FinderLabel::colors()[static_cast<size_t>(label)]);
}

TEST(FilmstripCellTest, PictureAndMarks) {
    // An image wins even when both other states are set; either of those alone gives the spinner.
    EXPECT_EQ(pictureFor({true, true, true}), Picture::image);
    EXPECT_EQ(pictureFor({false, true, false}), Picture::spinner);
    EXPECT_EQ(pictureFor({false, false, true}), Picture::spinner);
    EXPECT_EQ(pictureFor({false, false, false}), Picture::placeholder);
    EXPECT_EQ(flagSymbol(CullingFlag::pick), QString("checkmark"));
    EXPECT_EQ(flagSymbol(CullingFlag::reject), QString("xmark"));
    EXPECT_EQ(flagSymbol(CullingFlag::none), std::nullopt);
}

TEST(FilmstripCellTest, PicturesAreScaledOncePerImageAndSize) {
    ScaledPictures cache;
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QPixmap first = cache.scaled("a", image, QSize(178, 112));
    // Equal cache keys mean the same pixmap came back; scaling again would have produced a new
    // key.
    EXPECT_EQ(first.cacheKey(), cache.scaled("a", image, QSize(178, 112)).cacheKey());
    EXPECT_NE(first.cacheKey(), cache.scaled("a", image, QSize(356, 224)).cacheKey());
    EXPECT_LE(first.width(), 178);
    EXPECT_LE(first.height(), 112);
}
