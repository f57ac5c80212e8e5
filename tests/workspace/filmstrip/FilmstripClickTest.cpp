// Clicks on filmstrip cells: plain, Ctrl and Shift, with and without a
// usable anchor.
#include "workspace/filmstrip/FilmstripClick.h"

#include <gtest/gtest.h>

namespace {

// A click's position is an index into this list, so 0 is "a" and 9 is "j".
const QStringList shown = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};

QSet<QString> ids(std::initializer_list<const char*> list) {
    QSet<QString> out;
    for (const char* s : list)
        out.insert(s);
    return out;
}

struct Case {
    const char* name;
    int position;
    Qt::KeyboardModifiers modifiers;
    QSet<QString> selected;
    std::optional<QString> anchor;
    int current;
    QSet<QString> expectSelected;
    std::optional<QString> expectAnchor;
    // Empty means that the current cell doesn't change.
    std::optional<int> expectIndex;
};

} // namespace

TEST(FilmstripClickTest, ClicksAsATable) {
    const Qt::KeyboardModifiers none = Qt::NoModifier, ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
    // A shift range runs between the anchor and the click, and the anchor stays put: from "h" to 3
    // selects d to h, then a click at 9 replaces that with h to j. An anchor that isn't shown
    // counts as none, so shift alone acts as a plain click and clears, while shift+ctrl toggles
    // the clicked cell and keeps the hidden "x" selected. Removing a cell with ctrl still makes it
    // the anchor and the current cell.
    const std::vector<Case> cases = {
        {"plain click opens and clears", 4, none, ids({"a", "b"}), QString("a"), 0, {}, QString("e"), 4},
        {"plain click on the current cell stays", 2, none, ids({"a", "b"}), QString("a"), 2, {}, QString("c"),
         std::nullopt},
        {"ctrl adds", 3, ctrl, ids({"a"}), QString("a"), 0, ids({"a", "d"}), QString("d"), 3},
        {"ctrl removes", 0, ctrl, ids({"a", "d"}), QString("d"), 3, ids({"d"}), QString("a"), 0},
        {"shift from 7 to 3", 3, shift, {}, QString("h"), 7, ids({"d", "e", "f", "g", "h"}), QString("h"), 3},
        {"shift on from 7 to 9", 9, shift, ids({"d", "e", "f", "g", "h"}), QString("h"), 3, ids({"h", "i", "j"}),
         QString("h"), 9},
        {"shift without anchor is a plain click", 5, shift, ids({"a"}), std::nullopt, 0, {}, QString("f"), 5},
        {"shift+ctrl without anchor is a ctrl-click", 5, shift | ctrl, ids({"a"}), std::nullopt, 0,
         ids({"a", "f"}), QString("f"), 5},
        {"shift with a filtered-out anchor", 1, shift, ids({"x"}), QString("x"), 0, {}, QString("b"), 1},
        {"shift+ctrl with a filtered-out anchor", 1, shift | ctrl, ids({"x"}), QString("x"), 0, ids({"x", "b"}),
         QString("b"), 1},
    };
    for (const Case& c : cases) {
        // Each row starts from a fresh input, so the second shift row spells out the selection
        // left by the first.
        FilmstripClickInput in;
        in.shownIDs = shown;
        in.position = c.position;
        in.modifiers = c.modifiers;
        in.selectedIDs = c.selected;
        in.selectionAnchorID = c.anchor;
        in.currentIndex = c.current;
        const auto out = filmstripClick(in);
        EXPECT_EQ(out.selectedIDs, c.expectSelected) << c.name;
        EXPECT_EQ(out.selectionAnchorID, c.expectAnchor) << c.name;
        EXPECT_EQ(out.newCurrentIndex, c.expectIndex) << c.name;
    }
}

TEST(FilmstripClickTest, CtrlClickTwiceLeavesTheCellUnselectedWithTheAnchorOnIt) {
    FilmstripClickInput in;
    in.shownIDs = shown;
    in.position = 6;
    in.modifiers = Qt::ControlModifier;
    in.currentIndex = 6;
    auto out = filmstripClick(in);
    // The selection and anchor are handed back by hand to make the second click follow the first:
    // the first selects "g", the second removes it, and the anchor stays there.
    in.selectedIDs = out.selectedIDs;
    in.selectionAnchorID = out.selectionAnchorID;
    out = filmstripClick(in);
    EXPECT_TRUE(out.selectedIDs.isEmpty());
    EXPECT_EQ(out.selectionAnchorID, QString("g"));
}
