/*
 * Checks the texts, visibility and button callbacks of three status widgets: the status bar, the
 * overlay shown during transfers and the view for an empty grid. Each is given plain values, with
 * no browser state behind it, and is then read back through its labels and buttons.
 */
#include "browser/EmptyStateView.h"
#include "browser/StatusBarView.h"
#include "browser/TransferBusyOverlay.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(StatusBar, CountsSelectionAndBulkResult) {
    StatusBarView bar;
    // isVisible is false for a child of a hidden window, so without this the checks for hidden
    // parts would prove nothing and those for shown parts would fail.
    bar.show();
    StatusBarValues v;
    bar.setValues(v);
    EXPECT_EQ(bar.countLabel()->text(), "0 file/kelompok");
    EXPECT_FALSE(bar.selectionLabel()->isVisible());
    EXPECT_FALSE(bar.bulkButton()->isVisible());
    EXPECT_FALSE(bar.selectedNameLabel()->isVisible());
    v.itemCount = 12000;
    v.selectedCount = 1;
    // Zero matches is still a bulk result, so the button shows; it is hidden while the count is
    // unset, as above.
    v.bulkMatchCount = 0;
    // The line break must become a space, keeping the name on one line.
    v.selectedName = QString("two\nlines");
    bar.setValues(v);
    EXPECT_EQ(bar.countLabel()->text(), "12000 file/kelompok") << "no grouping separators";
    EXPECT_EQ(bar.selectionLabel()->text(), "1 dipilih");
    EXPECT_TRUE(bar.bulkButton()->isVisible());
    EXPECT_EQ(bar.bulkButton()->text(), "Hasil daftar: 0 · Tampilkan semua");
    EXPECT_EQ(bar.selectedNameLabel()->text(), "two lines");
    bool showAll = false;
    bar.onShowAll = [&] { showAll = true; };
    bar.bulkButton()->click();
    EXPECT_TRUE(showAll);
}

TEST(BusyOverlay, ProgressTextAndBar) {
    struct Case {
        // Unset progress and a total of 0 are treated alike: a general text and no bar. With a
        // known total the bar shows from 0 done through to 12 of 12.
        std::optional<ProgressPair> progress;
        QString text;
        bool bar;
    };
    const Case cases[] = {
        {std::nullopt, "Memproses file…", false},
        {ProgressPair{0, 0}, "Memproses file…", false},
        {ProgressPair{0, 12}, "Memproses file 0 dari 12…", true},
        {ProgressPair{12, 12}, "Memproses file 12 dari 12…", true},
    };
    QWidget window;
    TransferBusyOverlay overlay(&window);
    for (const Case& c : cases) {
        overlay.setProgress(c.progress);
        EXPECT_EQ(overlay.textLabel()->text(), c.text);
        EXPECT_EQ(TransferBusyOverlay::showsBar(c.progress), c.bar);
        if (c.bar) {
            EXPECT_EQ(overlay.bar()->maximum(), c.progress->total);
            EXPECT_EQ(overlay.bar()->value(), c.progress->done);
        }
    }
    // The overlay was made before the window had this size, so its geometry has to follow the
    // parent.
    window.resize(800, 600);
    window.show();
    overlay.show();
    EXPECT_EQ(overlay.geometry(), window.rect()) << "covers the whole window";
}

TEST(EmptyState, ModesAndTextsQuoteTheSearchAsTyped) {
    // A running search wins over the text. After it, two spaces still count as a search without a
    // match; an empty string alone means that no folder is open.
    EXPECT_EQ(EmptyStateView::modeFor(true, "x"), EmptyStateView::Mode::searching);
    EXPECT_EQ(EmptyStateView::modeFor(false, "  "), EmptyStateView::Mode::noMatch);
    EXPECT_EQ(EmptyStateView::modeFor(false, ""), EmptyStateView::Mode::noFolder);
    EXPECT_EQ(EmptyStateView::noMatchText(" dsc "), "Tidak ada file yang cocok dengan “ dsc ”");
    EXPECT_EQ(EmptyStateView::searchingText("IMG"), "Mencari “IMG” di drive…");
    EmptyStateView view;
    bool cleared = false;
    view.onClearSearch = [&] { cleared = true; };
    view.setValues(false, "nef");
    view.show();
    // Stays null if no button has this caption, so the assertion below comes before the click.
    QPushButton* clear = nullptr;
    for (QPushButton* b : view.findChildren<QPushButton*>())
        if (b->text() == "Hapus pencarian")
            clear = b;
    ASSERT_TRUE(clear && clear->isVisible());
    clear->click();
    EXPECT_TRUE(cleared);
}
