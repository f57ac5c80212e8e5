/*
 * Drives a CullingWorkspaceModel built on fakes and checks which previews it asks for, what the
 * state shows while a load is open, and which answers it accepts. Time passes when a test advances
 * the fake clock, and a load ends when the test answers it, so waits and late answers can be
 * placed exactly. Many cases clear the recorded requests just before the step they check, so the
 * paths left belong to that step alone. The last test leaves the model out and reads a
 * PreviewInterest from several threads while it is being updated.
 */
#include "workspace/WorkspaceFakes.h"
#include "workspace/model/PreviewInterest.h"

#include <gtest/gtest.h>
#include <atomic>
#include <thread>

namespace {

// The ids count up from g0, so an id's number is also its index while no filter is on: photos(4)
// gives g0 to g3. A count of 0 gives an empty list.
PhotoGroupList photos(int n) {
    PhotoGroupList out;
    for (int i = 0; i < n; ++i)
        out.push_back(testGroup(QStringLiteral("g%1").arg(i)));
    return out;
}

// Tests pass unusual sizes so that they can tell by width or size which image reached the viewer.
// The fill is needed because a new QImage starts with uninitialised pixels.
QImage image(int w = 40, int h = 30) {
    QImage i(w, h, QImage::Format_RGB32);
    i.fill(Qt::gray);
    return i;
}

// The fakes are declared before the model, so the model is destroyed first and the services it was
// given outlive it.
struct Loaded {
    WorkspaceFakes fakes;
    std::unique_ptr<CullingWorkspaceModel> model;
    explicit Loaded(PhotoGroupList items, std::optional<QString> initial = std::nullopt) {
        model = std::make_unique<CullingWorkspaceModel>(fakes.inputs(std::move(items), initial), fakes.services());
    }
    CullingWorkspaceState& s() { return model->state(); }
    // Indexes the list on show, not the full list, so the same number can mean another photo after
    // a filter change. The index is not checked; the caller keeps it in range.
    QString path(int i) const { return model->displayItems()[size_t(i)]->primaryURL(); }
};

} // namespace

TEST(WorkspaceLoadingTest, AppearShowsTheInitialPhotoAndAsksForItsPreviewAtTheFixedScale) {
    Loaded l(photos(4), QString("g2"));
    l.model->appear();
    EXPECT_EQ(l.s().currentIndex(), 2);
    EXPECT_TRUE(l.s().workspaceFocused());
    ASSERT_FALSE(l.fakes.loader.requests.empty());
    // The newest request is the one for the photo on screen.
    const auto& r = l.fakes.loader.requests.back();
    EXPECT_EQ(r.path, l.path(2));
    EXPECT_EQ(r.maxSize, 2000);
    EXPECT_EQ(r.scale, 2.0);
    // The question is answered at the moment of the call, so the same request can turn from needed
    // to not needed later on.
    EXPECT_TRUE(r.isStillNeeded());
    EXPECT_TRUE(l.s().loadingImage());

    // A name that is not on show keeps the first photo.
    Loaded other(photos(3), QString("missing"));
    other.model->appear();
    EXPECT_EQ(other.s().currentIndex(), 0);
}

TEST(WorkspaceLoadingTest, TenMovesInHalfASecondLoadOnlyTheLast) {
    Loaded l(photos(20));
    l.model->appear();
    // Ends the first photo's load, and the clear below then removes that request and whatever the
    // answer led to. What is recorded afterwards comes from the moves.
    l.fakes.loader.answer(l.path(0), image());
    l.fakes.loader.requests.clear();
    // Each move comes 0.05 s after the one before, which is too soon for the earlier photo's load
    // to start. After the tenth move 0.25 s pass in all, and only g10 is asked for.
    for (int i = 0; i < 10; ++i) {
        l.model->moveNext();
        l.fakes.clock.advance(0.05);
    }
    l.fakes.clock.advance(0.2);
    EXPECT_EQ(l.fakes.loader.paths(), QStringList{l.path(10)});
    EXPECT_EQ(l.s().currentIndex(), 10);

    // Until the load answers, the thumbnail stands in.
    PhotoGroupPtr g11 = l.model->displayItems()[11];
    // The size 8x6 differs from the 40x30 default, so the check below proves that the thumbnail is
    // what is shown.
    g11->setThumbnail(image(8, 6));
    l.model->moveNext();
    ASSERT_TRUE(l.s().fullImage());
    EXPECT_EQ(l.s().fullImage()->size(), QSize(8, 6));
    EXPECT_TRUE(l.s().loadingImage());
}

TEST(WorkspaceLoadingTest, ACachedPreviewShowsAtOnceAndAFilmstripClickLoadsWithoutTheWait) {
    Loaded l(photos(5));
    l.model->appear();
    l.fakes.loader.requests.clear();
    // Cached only after appear() and only for g1, so the move to it is a hit while its neighbours
    // still have to be asked for.
    l.fakes.loader.cache.insert(l.path(1), image(400, 300));
    l.model->moveNext();
    ASSERT_TRUE(l.s().fullImage());
    EXPECT_EQ(l.s().fullImage()->width(), 400);
    EXPECT_FALSE(l.s().loadingImage());
    // The cache hit still prefetches the neighbours, and nothing waits on the clock.
    EXPECT_EQ(l.fakes.loader.paths(), (QStringList{l.path(2), l.path(0)}));
    // A full second would let a delayed load through; the count staying at two shows that none was
    // pending. The next photo was asked for before the previous one.
    l.fakes.clock.advance(1);
    EXPECT_EQ(l.fakes.loader.requests.size(), 2u);

    l.fakes.loader.requests.clear();
    // The clock is not advanced between the click and the check, so a load that waited would be
    // missing here.
    l.model->selectFromFilmstrip(4);
    EXPECT_EQ(l.fakes.loader.paths(), QStringList{l.path(4)});
    // The clicked index is used up by the selection and does not linger in the state.
    EXPECT_FALSE(l.s().clickedFilmstripIndex());
}

TEST(WorkspaceLoadingTest, StaleResultsAreDroppedAndAFailedPreviewLeavesABlankViewer) {
    Loaded l(photos(3));
    l.model->appear();
    const QString first = l.path(0);
    l.model->moveNext();
    // Lets the wait for g1 run out, so its request is recorded behind the one for g0.
    l.fakes.clock.advance(0.1);
    // The first photo's answer comes after the move: dropped.
    EXPECT_FALSE(l.fakes.loader.requests.front().isStillNeeded());
    // Width 999 marks the late answer. The viewer may be empty or hold something else at this
    // point, so the check rules out only this image.
    l.fakes.loader.answer(first, image(999, 10));
    EXPECT_FALSE(l.s().fullImage() && l.s().fullImage()->width() == 999);
    EXPECT_TRUE(l.s().loadingImage());
    // The current one fails: no image, no longer loading, no check, neighbours still prefetched.
    l.fakes.loader.requests.back().isStillNeeded();
    // A null QImage is how the loader reports a failed load.
    l.fakes.loader.answer(l.path(1), QImage());
    EXPECT_FALSE(l.s().fullImage());
    EXPECT_FALSE(l.s().loadingImage());
    EXPECT_TRUE(l.s().focusResults().isEmpty());
    // Skips the requests for g0 and g1 made before the failure, leaving the two prefetches.
    QStringList after = l.fakes.loader.paths().mid(2);
    EXPECT_EQ(after, (QStringList{l.path(2), l.path(0)}));

    // EXIF is applied only for the photo still on screen.
    l.fakes.drain();
    ASSERT_TRUE(l.s().exif());
    EXPECT_EQ(l.s().exif()->cameraModel, QString("Fake"));
}

TEST(WorkspaceLoadingTest, PrefetchAndInterestFollowTheNeighbours) {
    Loaded l({testGroup("a"), testGroup("v", {"v.mov"}), testGroup("b"), testGroup("c")});
    l.model->appear();
    // A reference to the state's own object, so the later checks see the updates made as the index
    // moves.
    PreviewInterest& interest = *l.s().previewInterest();
    EXPECT_TRUE(interest.isCurrent(l.path(0)));
    // The video next door counts as wanted although no preview is prefetched for it. Index 2 is
    // two steps away and is not wanted.
    EXPECT_TRUE(interest.isWanted(l.path(1)));
    EXPECT_FALSE(interest.isWanted(l.path(2)));
    l.fakes.loader.requests.clear();
    l.fakes.loader.answer(l.path(0), image());
    // First photo: only the next one, and not when it is a video.
    l.model->applyLoadedPreview(image(), l.model->displayItems()[0]);
    EXPECT_TRUE(l.fakes.loader.requests.empty());

    l.s().setCurrentIndex(2);
    // Lets the load caused by the index change go out before the clear, so that only the prefetch
    // from applyLoadedPreview() is counted.
    l.fakes.clock.advance(0.1);
    l.fakes.loader.requests.clear();
    l.model->applyLoadedPreview(image(), l.model->displayItems()[2]);
    EXPECT_EQ(l.fakes.loader.paths(), QStringList{l.path(3)}); // the video before it is skipped
    EXPECT_TRUE(l.fakes.loader.requests[0].isStillNeeded());

    // Outside the list: nothing is current or wanted.
    l.s().setCurrentIndex(9);
    EXPECT_FALSE(interest.isCurrent(l.path(2)));
    // This request was made for index 3 as a neighbour of index 2. With the index at 9 in a list
    // of four, it is no longer needed.
    EXPECT_FALSE(l.fakes.loader.requests[0].isStillNeeded());

    // On an external drive only the next photo is prefetched.
    PhotoGroupList external;
    for (int i = 0; i < 3; ++i)
        external.push_back(makePhotoGroup(QString::number(i), QString::number(i),
                                          {QStringLiteral("/media/card/%1.jpg").arg(i)}, 0, 0, CullingFlag::none));
    // Starts on the middle photo, which has a neighbour on both sides, so the missing request for
    // the previous one is down to the drive and not to the list's end.
    Loaded e(external, QString("1"));
    e.model->appear();
    e.fakes.loader.requests.clear();
    e.model->applyLoadedPreview(image(), e.model->displayItems()[1]);
    EXPECT_EQ(e.fakes.loader.paths(), QStringList{e.path(2)});
}

TEST(WorkspaceLoadingTest, VideosGetAPlayerAndNoPreviewAndLeavingStopsIt) {
    Loaded l({testGroup("a"), testGroup("v", {"v.mov"}), testGroup("w", {"w.mp4"})});
    l.model->appear();
    l.fakes.loader.requests.clear();
    l.model->moveNext();
    ASSERT_EQ(l.fakes.players.size(), 1u);
    // This shared pointer keeps the player alive after the state lets go of it, so its rate can
    // still be read.
    auto first = l.fakes.players[0];
    EXPECT_EQ(l.s().videoPlayer(), first);
    EXPECT_GT(first->rate(), 0);
    EXPECT_FALSE(l.s().fullImage());
    EXPECT_FALSE(l.s().exif());
    // Longer than the wait before a photo's load, so a request for the video would have shown up.
    l.fakes.clock.advance(1);
    EXPECT_TRUE(l.fakes.loader.requests.empty());

    l.model->moveNext();
    ASSERT_EQ(l.fakes.players.size(), 2u);
    EXPECT_EQ(first->rate(), 0);
    // The first step back returns to v and makes a third player; the second reaches photo a, which
    // has none and must stop that player.
    l.model->movePrevious();
    l.model->movePrevious();
    EXPECT_FALSE(l.s().videoPlayer());
    EXPECT_EQ(l.fakes.players[2]->rate(), 0);

    l.model->moveNext();
    auto playing = l.s().videoPlayer();
    ASSERT_TRUE(playing);
    // Leaving the workspace drops the player and also stops it, even though the test still holds a
    // pointer to it.
    l.model->disappear();
    EXPECT_FALSE(l.s().videoPlayer());
    EXPECT_EQ(std::static_pointer_cast<FakeVideoPlayer>(playing)->rate(), 0);
}

TEST(WorkspaceLoadingTest, FilterTabAndLabelChangesMoveTheIndexAndTheSelection) {
    // Labels and flags overlap on purpose: a and b carry label 1, a and d are picked, and d is the
    // only RAW file and has no label.
    PhotoGroupList items{testGroup("a", {}, 1, CullingFlag::pick), testGroup("b", {}, 1), testGroup("c", {}, 2),
                         testGroup("d", {"d.nef"}, 0, CullingFlag::pick)};
    Loaded l(items);
    l.model->appear();
    l.s().setCurrentIndex(3);
    // Picked keeps a and d. The old index 3 is past the end of that list of two and comes down to
    // 1, which is d.
    l.s().setFilter(WorkspaceFilter::picked);
    EXPECT_EQ(l.s().currentIndex(), 1);
    EXPECT_EQ(l.model->currentGroup()->id(), "d");
    // Nothing is rejected, so the index rests at 0 with no current group and no image.
    l.s().setFilter(WorkspaceFilter::rejected);
    EXPECT_EQ(l.s().currentIndex(), 0);
    EXPECT_EQ(l.model->currentGroup(), nullptr);
    EXPECT_FALSE(l.s().fullImage());

    l.s().setFilter(WorkspaceFilter::all);
    l.s().setCurrentIndex(2);
    // Label 1 keeps a and b, and choosing a label also selects the photos it leaves on show. The
    // old index 2 is out of range and goes to 0.
    l.s().setActiveLabelFilters({1});
    EXPECT_EQ(l.s().currentIndex(), 0);
    EXPECT_EQ(l.s().selectedIDs(), (QSet<QString>{"a", "b"}));
    EXPECT_TRUE(l.s().selectionAnchorID());

    // Filled by hand so that the change of file type has something to clear.
    l.s().setFilmstripImages({{"a", image()}});
    l.s().setFilmstripFailedIDs({"b"});
    l.s().setCurrentIndex(1);
    l.s().setMediaFilter(PhotoFileTypeFilter::raw);
    EXPECT_TRUE(l.s().filmstripImages().isEmpty());
    EXPECT_TRUE(l.s().filmstripFailedIDs().isEmpty());
    EXPECT_EQ(l.s().currentIndex(), 0);
    // Labels chosen, nothing labelled 1 is RAW: nothing on show, nothing selected.
    EXPECT_TRUE(l.model->displayItems().empty());
    EXPECT_TRUE(l.s().selectedIDs().isEmpty());
    EXPECT_FALSE(l.s().selectionAnchorID());

    // Any change of photo resets the zoom.
    l.s().setMediaFilter(PhotoFileTypeFilter::all);
    l.s().setActiveLabelFilters({});
    l.s().setZoom(1.8);
    l.model->moveNext();
    EXPECT_DOUBLE_EQ(l.s().zoom(), 1.0);
}

TEST(WorkspaceLoadingTest, TheWorkspaceFollowsTheBrowserWindowsList) {
    Loaded l(photos(3));
    l.model->appear();
    // The file-type filter is on while the list changes, so the new photo has to pass through it
    // to be shown.
    l.s().setMediaFilter(PhotoFileTypeFilter::jpeg);
    PhotoGroupList next = l.s().items();
    next.push_back(testGroup("late"));
    l.model->setItems(next);
    EXPECT_EQ(ids(l.model->displayItems()), (QStringList{"g0", "g1", "g2", "late"}));
    EXPECT_TRUE(l.s().sourceByID().contains("late"));

    // The photo on screen stays on screen when the list shifts under it.
    l.s().setMediaFilter(PhotoFileTypeFilter::all);
    l.s().setCurrentIndex(2);
    l.fakes.loader.requests.clear();
    // Without g0, the photo g2 stands at index 1 instead of 2, and the index follows it there.
    PhotoGroupList shifted{next[1], next[2], next[3]};
    l.model->setItems(shifted);
    EXPECT_EQ(l.s().currentIndex(), 1);
    EXPECT_EQ(l.model->currentGroup()->id(), "g2");
    // When it leaves the list, the photo now at its place is loaded.
    l.fakes.clock.advance(0.1);
    l.fakes.loader.requests.clear();
    // Removes g2 and leaves g1 and late, so index 1 now means late.
    l.model->setItems({next[1], next[3]});
    EXPECT_EQ(l.model->currentGroup()->id(), "late");
    EXPECT_TRUE(l.s().loadingImage());
    // The state says loading at once, but the request itself goes out only after the wait.
    l.fakes.clock.advance(0.1);
    EXPECT_EQ(l.fakes.loader.paths(), QStringList{"/photos/late.jpg"});
}

TEST(PreviewInterestTest, ComparesStandardizedPathsAndAnswersUnderConcurrentUpdates) {
    PreviewInterest interest;
    EXPECT_FALSE(interest.isCurrent("/a/b.jpg"));
    // The two spellings stand for /a/b.jpg and /a/c.jpg, the forms asked for below.
    interest.update(QString("/a/./b.jpg"), {"/a/x/../c.jpg"});
    EXPECT_TRUE(interest.isCurrent("/a/b.jpg"));
    // The current file is wanted without being named among the neighbours.
    EXPECT_TRUE(interest.isWanted("/a/b.jpg"));
    EXPECT_TRUE(interest.isWanted("/a/c.jpg"));
    EXPECT_FALSE(interest.isCurrent("/a/c.jpg"));
    // No current file and no neighbours: the earlier names are forgotten, not added to.
    interest.update(std::nullopt, {});
    EXPECT_FALSE(interest.isWanted("/a/b.jpg"));

    // Readers on other threads only ever see whole updates: the current file
    // of each update is always among its wanted ones, and never a file that
    // no update named.
    std::atomic<bool> stop{false};
    std::atomic<int> odd{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t)
        readers.emplace_back([&] {
            while (!stop.load()) {
                // /never.jpg is in no update, and /n1.jpg is only ever a neighbour, so a yes to
                // either is wrong at whatever moment it is asked.
                if (interest.isWanted("/never.jpg") || interest.isCurrent("/n1.jpg"))
                    odd.fetch_add(1);
                // These answers change with the updates, so they are not checked. The calls keep
                // the readers busy with names that come and go.
                interest.isCurrent("/c0.jpg");
                interest.isWanted("/n0.jpg");
            }
        });
    // Even rounds name c0 and n0, odd rounds c1 and n1, so each update replaces both names.
    for (int i = 0; i < 20000; ++i)
        interest.update(QStringLiteral("/c%1.jpg").arg(i % 2), {QStringLiteral("/n%1.jpg").arg(i % 2)});
    // Must come before the joins, since the readers loop until they see it.
    stop = true;
    for (auto& r : readers)
        r.join();
    EXPECT_EQ(odd.load(), 0);
}
