// Chip counts, choosing labels, and clearing every label.
#include "workspace/filmstrip/ColorLabelChips.h"

#include <gtest/gtest.h>

using namespace ColorLabelChips;

namespace {

// The key serves as the id and as the file name, so groups with different keys have different
// files.
PhotoGroupPtr group(const QString& key, int label, CullingFlag flag = CullingFlag::none) {
    return makePhotoGroup(key, key, {"/s/" + key + ".JPG"}, label, 0, flag);
}

} // namespace

TEST(ColorLabelChipsTest, CountsAndToggles) {
    const PhotoGroupList source = {group("a", 1), group("b", 1), group("c", 5), group("d", 0), group("e", 7)};
    const auto counts = labelCounts(source);
    // The index is the label number: labels 1, 1, 5, 0 and 7 give two in slot 1 and one each in
    // slots 5 and 7. Slot 0 stays 0 although "d" has no label, because unlabelled photos aren't
    // counted.
    EXPECT_EQ(counts, (std::array<int, 8>{0, 2, 0, 0, 0, 1, 0, 1}));
    EXPECT_EQ(labelCounts({}), (std::array<int, 8>{}));
    EXPECT_EQ(toggled({}, 3), QSet<int>({3}));
    EXPECT_EQ(toggled({3, 5}, 3), QSet<int>({5}));
    EXPECT_EQ(tooltip(1, true), "Batalkan pilihan foto Merah");
    EXPECT_EQ(tooltip(5, false), "Pilih semua foto Biru untuk disalin atau dipindahkan");
}

TEST(ColorLabelChipsTest, ClearingGoesThroughTheCallbackAndKeepsFlags) {
    const PhotoGroupList items = {group("a", 3, CullingFlag::pick), group("b", 0, CullingFlag::reject),
                                  group("c", 6)};
    // A per-type copy of "a", as the RAW tab holds it.
    const auto copy = makePhotoGroup("a", "a", {"/s/a.NEF"}, 3, 0, CullingFlag::pick);
    QHash<QString, PhotoGroupPtr> sourceByID;
    for (const auto& g : items)
        sourceByID.insert(g->id(), g);
    // "a" has label 3 and "c" has 6; "b" has 0 and doesn't count.
    EXPECT_EQ(labelledCount(items), 2);
    EXPECT_EQ(resetMessage(2), "Semua color label pada 2 foto akan dikembalikan ke tanpa warna. Keputusan "
                               "Simpan/Tolak tidak ikut berubah.");

    QStringList calls;
    clearLabels(items, {copy}, sourceByID, [&](const PhotoGroupPtr& g, int label) {
        calls << g->id() + "=" + QString::number(label);
        g->setLabelNumber(label);  // as the browser window does
    });
    // "a" is reported once although two groups carry that id, and "b" is left out because it has
    // nothing to clear. The separate copy must still end up at 0, or its tab would go on showing
    // the old colour.
    EXPECT_EQ(calls, QStringList({"a=0", "c=0"}));
    EXPECT_EQ(copy->labelNumber(), 0);
    EXPECT_EQ(items[0]->flag(), CullingFlag::pick);
    EXPECT_EQ(items[1]->flag(), CullingFlag::reject);
    EXPECT_EQ(copy->flag(), CullingFlag::pick);
}
