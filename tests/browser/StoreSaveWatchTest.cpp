/*
 * Checks which folders StoreSaveWatch names as unsaved, depending on the groups on show and the
 * current folder. The test emits the metadata stores' signals itself, so no write has to fail for
 * real, and then waits for the watch to react.
 */
#include "browser/StatusBarView.h"
#include "browser/StoreSaveWatch.h"
#include "platform/core/Paths.h"
#include "support/TestSupport.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The file's path is what ties a group to its folder here. With the card's trailing slash it holds
// a double one, as in card//A.JPG, and must still count as the card's.
PhotoGroupPtr groupIn(const QString& folder, const QString& name) {
    return makePhotoGroup(name, name, {folder + "/" + name}, 0, 0, CullingFlag::none);
}

} // namespace

// The red line's folders: failing ones among those on show, dropped when a
// save of the folder succeeds or when it is no longer on show.
TEST(StoreSaveWatch, SpeaksOnlyOfFailingFoldersStillOnShow) {
    QTemporaryDir root;
    const QString card = root.path() + "/card/";  // unstandardized on purpose
    const QString disk = root.path() + "/disk";
    auto cardStore = PhotoMetadataStore::forFolder(card);
    auto diskStore = PhotoMetadataStore::forFolder(disk);
    StoreSaveWatch watch;
    watch.watch(cardStore);
    watch.watch(diskStore);
    // Attached before the first signal, so that no alert is missed.
    QSignalSpy alerts(&watch, &StoreSaveWatch::saveFailed);
    emit cardStore->saveFailed(cardStore->folder(), "No such device");
    // A second failure of the same folder should raise no second alert: one is expected for the
    // two signals.
    emit cardStore->saveFailed(cardStore->folder(), "No such device");
    ASSERT_TRUE(TestSupport::waitUntil([&] { return alerts.count() == 1; }));
    const QStringList failing{standardizedPath(card)};

    struct Case {
        const char* what;
        PhotoGroupList items;
        // Unset when the items come from a search. While a folder is still loading, this path
        // alone must be enough to name it.
        std::optional<QString> current;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"the card open", {groupIn(card, "A.JPG")}, card, failing},
        {"its groups among a search's results", {groupIn(disk, "B.JPG"), groupIn(card, "A.JPG")}, std::nullopt, failing},
        {"the card open, still loading", {}, standardizedPath(card), failing},
        {"a folder on the disk open", {groupIn(disk, "B.JPG")}, disk, {}},
        {"nothing open", {}, std::nullopt, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(watch.unsavedFoldersOnShow(c.items, c.current), c.expected) << c.what;

    // A different folder failing does raise a new alert, bringing the count to 2.
    emit diskStore->saveFailed(diskStore->folder(), "No space left on device");
    ASSERT_TRUE(TestSupport::waitUntil([&] { return alerts.count() == 2; }));
    const PhotoGroupList both{groupIn(card, "A.JPG"), groupIn(disk, "B.JPG")};
    EXPECT_EQ(watch.unsavedFoldersOnShow(both, std::nullopt), (QStringList{standardizedPath(card), disk}));
    // The card's recovery takes it off the list and must leave the disk's failure in place.
    emit cardStore->saveRecovered(cardStore->folder());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return watch.unsavedFoldersOnShow(both, std::nullopt) == QStringList{disk}; }));
    EXPECT_TRUE(StatusBarView::unsavedToolTip({disk}).contains(disk));
    EXPECT_TRUE(StatusBarView::unsavedToolTip({}).isEmpty());
}
