/*
 * Pins down which photo groups ItemsOnShow::filteredItems returns and in what order, and how
 * selectedItem finds a group by its id. The groups are built in memory with made-up paths, so no
 * files are read. Results are compared as lists of display names, which checks the filter and the
 * order at once.
 */
#include "browser/ItemsOnShow.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

// The id is the lower-cased name, and the id checks below rely on that: "IMG_10" is looked up as
// "img_10". Each extension becomes one file, so group("IMG_2", {"NEF", "JPG"}) holds
// /shoot/IMG_2.NEF and /shoot/IMG_2.JPG.
PhotoGroupPtr group(const QString& name, const QStringList& exts, int label = 0,
                    std::optional<QDateTime> date = std::nullopt) {
    QStringList urls;
    for (const QString& e : exts)
        urls << "/shoot/" + name + "." + e;
    auto g = makePhotoGroup(name.toLower(), name, urls, label, 0, CullingFlag::none);
    g->setCaptureDate(date);
    return g;
}

QStringList names(const PhotoGroupList& list) {
    QStringList out;
    for (const auto& g : list)
        out << g->displayName();
    return out;
}

// Minutes must be 0 to 59, or the time is invalid. Fixed to UTC so the order does not depend on
// the machine's time zone.
QDateTime at(int minute) { return QDateTime(QDate(2024, 5, 1), QTime(10, minute), QTimeZone::utc()); }

} // namespace

TEST(ItemsOnShow, FiltersByKindTextLabelAndBulkSet) {
    const PhotoGroupList items = {group("IMG_2", {"NEF", "JPG"}, 0), group("IMG_10", {"JPG"}, 3),
                                  group("clip", {"MOV"}, 0), group("Party", {"ARW"}, 1)};
    struct Case {
        const char* what;
        ItemsOnShowInputs in;
        QStringList expected;
    };
    std::vector<Case> cases;
    // Default inputs still sort: names ascending, without regard to case, with 2 before 10.
    cases.push_back({"nothing filtered", {}, {"clip", "IMG_2", "IMG_10", "Party"}});
    ItemsOnShowInputs raw;
    raw.fileTypeFilter = PhotoFileTypeFilter::raw;
    cases.push_back({"raw keeps any group holding a raw file", raw, {"IMG_2", "Party"}});
    ItemsOnShowInputs spaces;
    spaces.searchText = "   \n";
    cases.push_back({"spaces filter nothing", spaces, {"clip", "IMG_2", "IMG_10", "Party"}});
    ItemsOnShowInputs ext;
    // The spaces around the text must be dropped before matching, and the match must look at
    // IMG_2.NEF, since the display name holds no extension.
    ext.searchText = " nef ";
    cases.push_back({"an extension matches file names", ext, {"IMG_2"}});
    ItemsOnShowInputs upper;
    upper.searchText = "PAR";
    cases.push_back({"text is case-insensitive", upper, {"Party"}});
    ItemsOnShowInputs unlabelled;
    unlabelled.selectedFilterLabels = {0};
    cases.push_back({"label 0 keeps unlabelled groups", unlabelled, {"clip", "IMG_2"}});
    ItemsOnShowInputs emptyBulk;
    // An optional that holds an empty set is not the same as an unset one: this one lets nothing
    // through, while the unset one in the first case does not filter.
    emptyBulk.bulkMatchedIDs = QSet<QString>();
    cases.push_back({"an empty bulk set shows nothing", emptyBulk, {}});
    ItemsOnShowInputs bulk;
    bulk.bulkMatchedIDs = QSet<QString>{"img_10", "party"};
    cases.push_back({"a bulk set keeps its ids", bulk, {"IMG_10", "Party"}});
    for (const Case& c : cases)
        EXPECT_EQ(names(ItemsOnShow::filteredItems(items, c.in)), c.expected) << c.what;
}

TEST(ItemsOnShow, DateOrderOnlyOnceDatesAreReadyAndUndatedLast) {
    // b and d share 10:05 to test a tie, c is earlier at 10:01, and a and A2 have no date.
    const PhotoGroupList items = {group("b", {"JPG"}, 0, at(5)), group("a", {"JPG"}),
                                  group("c", {"JPG"}, 0, at(1)), group("d", {"JPG"}, 0, at(5)),
                                  group("A2", {"JPG"})};
    ItemsOnShowInputs in;
    in.sortByDate = true;
    in.sortMode = PhotoSortMode::captureDateDescending;
    EXPECT_EQ(names(ItemsOnShow::filteredItems(items, in)), (QStringList{"a", "A2", "b", "c", "d"}))
        << "dates not ready: ascending names";
    in.dateSortReady = true;
    // Turning the direction round moves c but not the rest of the rule: the tied b and d keep that
    // order both ways, and the undated groups stay at the end both ways.
    EXPECT_EQ(names(ItemsOnShow::filteredItems(items, in)), (QStringList{"b", "d", "c", "a", "A2"}));
    in.sortMode = PhotoSortMode::captureDateAscending;
    EXPECT_EQ(names(ItemsOnShow::filteredItems(items, in)), (QStringList{"c", "b", "d", "a", "A2"}));
    in.sortByDate = false;
    in.sortMode = PhotoSortMode::nameDescending;
    EXPECT_EQ(names(ItemsOnShow::filteredItems(items, in)), (QStringList{"d", "c", "b", "A2", "a"}));
    in.sortMode = PhotoSortMode::captureDateDescending;  // a date mode without the date order: names ascending
    EXPECT_EQ(names(ItemsOnShow::filteredItems(items, in)), (QStringList{"a", "A2", "b", "c", "d"}));
}

TEST(ItemsOnShow, NaturalNameOrderAndSelectedItemLooksInAllItems) {
    const PhotoGroupList items = {group("IMG_10", {"JPG"}), group("img_2", {"JPG"}), group("IMG_1", {"JPG"})};
    // Digits compare as numbers, so 2 comes before 10, and "img" equals "IMG".
    EXPECT_EQ(names(ItemsOnShow::filteredItems(items, {})), (QStringList{"IMG_1", "img_2", "IMG_10"}));
    EXPECT_EQ(ItemsOnShow::selectedItem(items, QString("img_10")), items[0]);
    // With no id, or an id that no group has, the result is null, so callers must test it before
    // use.
    EXPECT_FALSE(ItemsOnShow::selectedItem(items, std::nullopt));
    EXPECT_FALSE(ItemsOnShow::selectedItem(items, QString("nope")));
}
