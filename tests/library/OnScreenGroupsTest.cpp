/*
 * Slides a half-open index range over a list of photo groups and checks which groups each update
 * call reports as gone or arrived. The watch callback passed to update makes one signal connection
 * per group, so counting redraws shows whether groups that left are still connected.
 */
#include "library/OnScreenGroups.h"

#include <QObject>
#include <gtest/gtest.h>

namespace {

PhotoGroupPtr group(const QString& key) {
    return makePhotoGroup(key, key, {"/tmp/" + key + ".jpg"}, 0, 0, CullingFlag::none);
}

QStringList ids(const PhotoGroupList& groups) {
    QStringList out;
    for (const auto& g : groups)
        out << g->id();
    return out;
}

} // namespace

TEST(OnScreenGroups, ScrollingReportsWhoLeftAndWhoArrivedAndWatchesOnlyTheCellsOnScreen) {
    PhotoGroupList items;
    for (const char* k : {"a", "b", "c", "d", "e"})
        items.push_back(group(k));
    QObject receiver;
    int redraws = 0;
    OnScreenGroups onScreen;
    const auto watch = [&](const PhotoGroupPtr& g) {
        return QObject::connect(g.get(), &PhotoGroup::changed, &receiver, [&] { ++redraws; });
    };

    auto first = onScreen.update(items, 0, 3, watch);
    EXPECT_TRUE(first.gone.empty());
    EXPECT_EQ(ids(first.arrived), (QStringList{"a", "b", "c"}));

    // The range 0 to 3 held a, b, c and 2 to 5 holds c, d, e, so c stays and is in neither list.
    auto scrolled = onScreen.update(items, 2, 5, watch);
    EXPECT_EQ(ids(scrolled.gone).size(), 2);
    EXPECT_TRUE(ids(scrolled.gone).contains("a") && ids(scrolled.gone).contains("b"));
    EXPECT_EQ(ids(scrolled.arrived), (QStringList{"d", "e"}));
    EXPECT_FALSE(onScreen.contains(items[0].get()));
    EXPECT_TRUE(onScreen.contains(items[2].get()));

    items[0]->setLabelNumber(3); // left the screen: no redraw
    items[3]->setLabelNumber(3);
    // Only d, at index 3, is on screen; a connection still held for a would make this 2.
    EXPECT_EQ(redraws, 1);

    auto hidden = onScreen.update(items, 0, 0, watch);
    EXPECT_EQ(hidden.gone.size(), 3u);
    EXPECT_TRUE(onScreen.entries().isEmpty());
}

TEST(OnScreenGroups, ANewObjectWithAnOldIdLeavesAndArrivesAnew) {
    PhotoGroupList before{group("a"), group("b")};
    OnScreenGroups onScreen;
    onScreen.update(before, 0, 2, {});
    // The second a is another object with an equal id, while b is the same pointer, so only a may
    // change.
    PhotoGroupList after{group("a"), before[1]};
    const auto changes = onScreen.update(after, 0, 2, {});
    ASSERT_EQ(changes.gone.size(), 1u);
    EXPECT_EQ(changes.gone[0].get(), before[0].get());
    ASSERT_EQ(changes.arrived.size(), 1u);
    EXPECT_EQ(changes.arrived[0].get(), after[0].get());
    EXPECT_TRUE(onScreen.contains(after[0].get()));
}
