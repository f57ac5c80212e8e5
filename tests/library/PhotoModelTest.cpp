/*
 * Checks the small value types of the photo library: groups of files, culling flags, label
 * numbers, media keys and type filters. Most tests run a table of cases through one function,
 * while the group tests also cover signal order and the thread on which a group is destroyed.
 */
#include "library/CullingFlag.h"
#include "library/FinderLabel.h"
#include "library/PhotoFileTypeFilter.h"
#include "library/PhotoGroup.h"
#include "library/VelmorineMedia.h"

#include "platform/core/Dispatch.h"

#include <QCoreApplication>
#include <QSet>
#include <thread>
#include <gtest/gtest.h>

// A JPEG is preferred as primary even when listed after the raw file; of two JPEGs the first wins.
// The badge holds the distinct upper-case extensions in alphabetical order, so a.jpg with a.JPG is
// a stack whose badge is just JPG.
TEST(PhotoGroup, ClampsAndPicksThePrimaryFile) {
    struct Case {
        QStringList urls;
        const char* primary;
        bool stack;
        const char* badge;
        bool video;
    } cases[] = {
        {{"/f/IMG_7.NEF", "/f/IMG_7.JPG"}, "/f/IMG_7.JPG", true, "JPG+NEF", false},
        {{"/f/IMG_7.CR3"}, "/f/IMG_7.CR3", false, "CR3", false},
        {{"/f/IMG_7.jpg", "/f/IMG_7.JPEG"}, "/f/IMG_7.jpg", true, "JPEG+JPG", false},
        {{"/f/IMG_5.NEF", "/f/IMG_5.TIF"}, "/f/IMG_5.NEF", true, "NEF+TIF", false},
        {{"/f/a.jpg", "/f/a.JPG"}, "/f/a.jpg", true, "JPG", false},
        {{"/f/Clip.MP4"}, "/f/Clip.MP4", false, "MP4", true},
    };
    for (const auto& c : cases) {
        PhotoGroup g("k", "d", c.urls, 0, 0, CullingFlag::none);
        EXPECT_EQ(g.primaryURL(), QString(c.primary));
        EXPECT_EQ(g.isStack(), c.stack);
        EXPECT_EQ(g.extensionBadge(), QString(c.badge));
        EXPECT_EQ(g.isVideo(), c.video);
    }
    PhotoGroup clamped("k", "d", {"/f/a.jpg"}, 9, -2, CullingFlag::pick);
    EXPECT_EQ(clamped.labelNumber(), 7);
    EXPECT_EQ(clamped.rating(), 0);
    PhotoGroup low("k", "d", {"/f/a.jpg"}, -1, 6, CullingFlag::pick);
    EXPECT_EQ(low.labelNumber(), 0);
    EXPECT_EQ(low.rating(), 5);
}

// A listener to willChange can still read the old value, here 0, and changed arrives when the new
// value is readable.
TEST(PhotoGroup, AnnouncesBeforeEachPublishedChange) {
    PhotoGroup g("k", "d", {"/f/a.jpg"}, 0, 0, CullingFlag::none);
    QStringList events;
    QObject::connect(&g, &PhotoGroup::willChange, [&] { events << QString("will:%1").arg(g.labelNumber()); });
    QObject::connect(&g, &PhotoGroup::changed, [&] { events << QString("did:%1").arg(g.labelNumber()); });
    g.setLabelNumber(3);
    EXPECT_EQ(events, (QStringList{"will:0", "did:3"}));
}

TEST(PhotoGroup, GroupsBuiltOffTheMainThreadAreDestroyedOnIt) {
    PhotoGroupPtr group;
    std::thread([&] { group = makePhotoGroup("k", "d", {"/f/a.jpg"}, 0, 0, CullingFlag::none); }).join();
    EXPECT_EQ(group->thread(), QCoreApplication::instance()->thread());
    bool destroyedOnMain = false;
    QObject::connect(group.get(), &QObject::destroyed, [&] { destroyedOnMain = Dispatch::isMainThread(); });
    // Moving the pointer into the lambda makes the worker the last owner, so reset drops the final
    // reference there. The lambda is mutable because reset changes the captured pointer.
    std::thread([g = std::move(group)]() mutable { g.reset(); }).join();
    // The release only queues the deletion; it runs when the main thread handles its events.
    EXPECT_FALSE(destroyedOnMain);
    QCoreApplication::processEvents();
    EXPECT_TRUE(destroyedOnMain);
}

TEST(CullingFlag, RawValuesAreExact) {
    EXPECT_EQ(CullingFlags::fromRawValue("pick"), CullingFlag::pick);
    EXPECT_EQ(CullingFlags::fromRawValue("reject"), CullingFlag::reject);
    EXPECT_EQ(CullingFlags::fromRawValue("none"), CullingFlag::none);
    EXPECT_EQ(CullingFlags::fromRawValue("Pick"), std::nullopt);
    EXPECT_EQ(CullingFlags::fromRawValue(""), std::nullopt);
}

TEST(FinderLabel, NumbersRoundTrip) {
    struct Case {
        int finder;
        int app;
    } cases[] = {{6, 1}, {1, 7}, {0, 0}, {9, 0}, {-1, 0}, {7, 2}, {2, 4}};
    // Numbers outside the file manager's range, such as 9 and -1, become 0, meaning no label.
    for (const auto& c : cases)
        EXPECT_EQ(FinderLabel::appNumber(c.finder), c.app) << c.finder;
    // finderNumbers is indexed by the app's number, so looking up each entry must lead back to its
    // index.
    for (int label = 0; label < 8; ++label)
        EXPECT_EQ(FinderLabel::appNumber(FinderLabel::finderNumbers[label]), label);
    EXPECT_EQ(FinderLabel::colors()[0].alpha(), 0);
    EXPECT_EQ(FinderLabel::names()[7], "Abu-abu");
}

// Photos drop their extension from the key, so a JPG and a NEF of one shot group together. Videos
// keep theirs, so clip.mov and clip.MP4 stay apart.
TEST(VelmorineMedia, KeysOfFiles) {
    EXPECT_EQ(VelmorineMedia::groupName("/f/photo.JPG"), VelmorineMedia::groupName("/f/PHOTO.nef"));
    EXPECT_NE(VelmorineMedia::groupName("/f/clip.mov"), VelmorineMedia::groupName("/f/clip.MP4"));
    EXPECT_EQ(VelmorineMedia::groupName("/f/Clip.MOV"), "clip\nvideo:mov");
    EXPECT_EQ(VelmorineMedia::metadataName("/f/Clip.MOV"), "clip.mov");
    EXPECT_EQ(VelmorineMedia::metadataName("/f/IMG_0042.NEF"), "img_0042");
    // NFD and NFC spellings of one name are one key.
    EXPECT_EQ(VelmorineMedia::groupName(QString::fromUtf8("/f/Cafe\xCC\x81.jpg")),
              VelmorineMedia::groupName(QString::fromUtf8("/f/Caf\xC3\xA9.NEF")));
}

// File extensions match in any case, but the stored filter name must match exactly. The raw filter
// turns away PNG and HEIC, not just JPEG.
TEST(PhotoFileTypeFilter, AdmitsByExtension) {
    using F = PhotoFileTypeFilter;
    struct Case {
        F filter;
        const char* path;
        bool admitted;
    } cases[] = {
        {F::raw, "/a/x.png", false}, {F::raw, "/a/x.heic", false}, {F::raw, "/a/x.DNG", true},
        {F::all, "/a/x.png", true},  {F::jpeg, "/a/x.JPEG", true}, {F::jpeg, "/a/x.nef", false},
        {F::video, "/a/x.M4V", true}, {F::video, "/a/x.jpg", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PhotoFileTypeFilters::matches(c.filter, c.path), c.admitted) << c.path;
    EXPECT_EQ(PhotoFileTypeFilters::fromRawValue("RAW"), std::nullopt);
    EXPECT_EQ(PhotoFileTypeFilters::fromRawValue("raw"), F::raw);
    EXPECT_EQ(PhotoFileTypeFilters::title(F::all), "Foto + Video");
}
