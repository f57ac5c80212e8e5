/*
 * Pins down the fixed tables behind the workspace filters and the focus comparisons: their raw
 * names, order, titles and icons, and the rule that decides whether a score is kept. Raw names are
 * checked in both directions, so a filter turned into text and back must come out the same.
 */
#include "workspace/model/WorkspaceFilter.h"

#include <QStringList>
#include <gtest/gtest.h>

TEST(WorkspaceFilterTest, RawValuesAreTheCaseNamesInOrderAndMatchExactly) {
    // Collected in the order of allCases, so moving a case fails the test just as renaming one
    // does.
    QStringList raws;
    for (WorkspaceFilter f : WorkspaceFilters::allCases)
        raws << WorkspaceFilters::rawValue(f);
    EXPECT_EQ(raws, (QStringList{"all", "review", "focus", "people", "picked", "rejected"}));
    for (WorkspaceFilter f : WorkspaceFilters::allCases)
        EXPECT_EQ(WorkspaceFilters::fromRawValue(WorkspaceFilters::rawValue(f)), f);
    EXPECT_EQ(WorkspaceFilters::fromRawValue("review"), WorkspaceFilter::review);
    // Matching is case-sensitive, and an unknown or empty name gives no value instead of a
    // default.
    EXPECT_FALSE(WorkspaceFilters::fromRawValue("Review"));
    EXPECT_FALSE(WorkspaceFilters::fromRawValue(""));

    QStringList modes;
    for (FocusFilterMode m : FocusFilterModes::allCases)
        modes << FocusFilterModes::rawValue(m);
    EXPECT_EQ(modes, (QStringList{"above", "below", "exact"}));
    EXPECT_FALSE(FocusFilterModes::fromRawValue("Exact"));
    EXPECT_EQ(FocusFilterModes::fromRawValue("below"), FocusFilterMode::below);
}

TEST(WorkspaceFilterTest, TitlesIconsAndComparisons) {
    EXPECT_EQ(WorkspaceFilters::title(WorkspaceFilter::picked), "Disimpan");
    EXPECT_EQ(WorkspaceFilters::icon(WorkspaceFilter::rejected), "xmark.circle.fill");
    EXPECT_EQ(FocusFilterModes::title(FocusFilterMode::above), "↑ Di atas");
    EXPECT_EQ(FocusFilterModes::sign(FocusFilterMode::exact), "=");
    // Above and below are strict: with 5 chosen, a score of 5 is kept only by exact, while 6
    // passes above and 4 passes below.
    struct Case {
        FocusFilterMode mode;
        int score, chosen;
        bool kept;
    } cases[] = {{FocusFilterMode::above, 6, 5, true},  {FocusFilterMode::above, 5, 5, false},
                 {FocusFilterMode::below, 4, 5, true},  {FocusFilterMode::below, 5, 5, false},
                 {FocusFilterMode::exact, 5, 5, true},  {FocusFilterMode::exact, 6, 5, false}};
    for (const Case& c : cases)
        EXPECT_EQ(FocusFilterModes::keeps(c.mode, c.score, c.chosen), c.kept) << c.score << " vs " << c.chosen;
}
