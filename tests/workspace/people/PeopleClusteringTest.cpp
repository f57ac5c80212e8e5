// People grouping: the greedy clustering over synthetic prints whose
// distances the test decides, the rules of a run, the worker threads, and a
// real run on the packaged face photos.
#include "workspace/people/PeopleClustering.h"
#include "workspace/people/PeopleDetection.h"

#include "library/ThumbnailLoader.h"
#include "platform/core/Dispatch.h"
#include "platform/vision/VisionTypes.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTransform>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <thread>

using PeopleClustering::FaceHit;

namespace {

// A synthetic print: values[0] is the face's position on a line, values[1]
// marks a print whose comparisons fail (1) or give NaN (2).
Vision::FaceFeaturePrint at(int position, int broken = 0) {
    return {{static_cast<float>(position), static_cast<float>(broken)}};
}
// Positions are thousandths of the distance scale.
std::optional<float> lineDistance(const Vision::FaceFeaturePrint& a, const Vision::FaceFeaturePrint& b) {
    if (a.values[1] == 1 || b.values[1] == 1)
        return std::nullopt;
    if (a.values[1] == 2 || b.values[1] == 2)
        return std::numeric_limits<float>::quiet_NaN();
    return std::abs(static_cast<float>(a.values[0]) - static_cast<float>(b.values[0])) / 1000.0f;
}

FaceHit face(const QString& group, int position, int broken = 0) { return {group, "/p/" + group + ".jpg", at(position, broken)}; }

std::function<QUuid()> counter() {
    auto n = std::make_shared<int>(0);
    return [n] { return QUuid(static_cast<uint>(++*n), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0); };
}

std::vector<VelmorinePersonCluster> cluster(const std::vector<std::vector<FaceHit>>& photos, float threshold = 0.48f) {
    return PeopleClustering::clusterFaces(photos, threshold, lineDistance, counter());
}

QList<QStringList> members(const std::vector<VelmorinePersonCluster>& clusters) {
    QList<QStringList> out;
    for (const auto& c : clusters)
        out.append(c.memberIDs);
    return out;
}

} // namespace

TEST(PeopleClustering, JoinsTheNearestFounderStrictlyBelowTheThreshold) {
    // exactly at the threshold founds a new person, just below joins
    EXPECT_EQ(members(cluster({{face("a", 0)}, {face("b", 480)}})), (QList<QStringList>{{"a"}, {"b"}}));
    EXPECT_EQ(members(cluster({{face("a", 0)}, {face("b", 479)}})), (QList<QStringList>{{"a", "b"}}));
    // a face is compared with the founding face only, never with later members
    EXPECT_EQ(members(cluster({{face("a", 0)}, {face("b", 400)}, {face("c", 800)}})),
              (QList<QStringList>{{"a", "b"}, {"c"}}));
    // equal minima: the first founded person wins
    const auto tie = cluster({{face("a", 100)}, {face("b", 700)}, {face("c", 400)}}, 0.5f);
    EXPECT_EQ(members(tie), (QList<QStringList>{{"a", "c"}, {"b"}}));
}

TEST(PeopleClustering, BoundaryOfTheFittedThreshold) {
    // The layer's own threshold with prints whose distance lands on it: the
    // largest float below it joins, the threshold itself does not.
    const float t = Vision::faceMatchThreshold();
    const float below = std::nextafter(t, 0.0f);
    auto exact = [](float d) {
        return [d](const Vision::FaceFeaturePrint& a, const Vision::FaceFeaturePrint& b) -> std::optional<float> {
            return a.values == b.values ? 0.0f : d;
        };
    };
    const std::vector<std::vector<FaceHit>> photos{{face("a", 0)}, {face("b", 1)}};
    EXPECT_EQ(PeopleClustering::clusterFaces(photos, t, exact(t), counter()).size(), 2u);
    EXPECT_EQ(PeopleClustering::clusterFaces(photos, t, exact(below), counter()).size(), 1u);
}

TEST(PeopleClustering, FailedOrNonFiniteComparisonsNeverMatch) {
    // The founder's comparisons fail: the face founds a person of its own
    // instead of being filed under one it never matched.
    EXPECT_EQ(members(cluster({{face("a", 0, 1)}, {face("b", 0)}})), (QList<QStringList>{{"a"}, {"b"}}));
    EXPECT_EQ(members(cluster({{face("a", 0, 2)}, {face("b", 0)}})), (QList<QStringList>{{"a"}, {"b"}}));
    // A failed comparison with one founder leaves the others in the running.
    EXPECT_EQ(members(cluster({{face("a", 0, 1)}, {face("b", 500)}, {face("c", 510)}})),
              (QList<QStringList>{{"b", "c"}, {"a"}}));
}

TEST(PeopleClustering, MembersOnceRepresentativesUpToFour) {
    // two faces of one photo: one member, its file twice
    const auto pair = cluster({{face("a", 0), face("a", 10)}});
    ASSERT_EQ(pair.size(), 1u);
    EXPECT_EQ(pair[0].memberIDs, QStringList{"a"});
    EXPECT_EQ(pair[0].representativeURLs, (QStringList{"/p/a.jpg", "/p/a.jpg"}));
    // the fifth and later faces add members but no pictures
    const auto six = cluster({{face("a", 0)}, {face("b", 1)}, {face("c", 2)}, {face("d", 3)}, {face("e", 4)}, {face("f", 5)}});
    ASSERT_EQ(six.size(), 1u);
    EXPECT_EQ(six[0].memberIDs.size(), 6);
    EXPECT_EQ(six[0].representativeURLs, (QStringList{"/p/a.jpg", "/p/b.jpg", "/p/c.jpg", "/p/d.jpg"}));
    EXPECT_TRUE(cluster({}).empty());
}

TEST(PeopleClustering, LargestFirstEqualSizesInFoundingOrder) {
    // founded in the order x (3 members), y (5), z (3)
    std::vector<std::vector<FaceHit>> photos;
    int n = 0;
    auto add = [&](int position, int count) {
        for (int i = 0; i < count; ++i)
            photos.push_back({face(QString("g%1").arg(n++), position)});
    };
    add(0, 3);
    add(1000, 5);
    add(2000, 3);
    const auto sorted = cluster(photos);
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted[0].memberIDs.size(), 5);
    EXPECT_EQ(sorted[1].memberIDs.first(), "g0");  // the earlier founded of the two threes
    EXPECT_EQ(sorted[2].memberIDs.first(), "g8");
    EXPECT_EQ(sorted[1].id, QUuid(1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_NE(sorted[0].id, sorted[1].id);
}

TEST(PeopleClustering, FaceCropsOfEightPixelsOrLessAreSkipped) {
    struct Case {
        QRectF box;
        bool kept;
    };
    const Case cases[] = {
        {QRectF(0.1, 0.1, 9.0 / 100, 9.0 / 100), true},     // 9 x 9 pixels of 100 x 100
        {QRectF(0.1, 0.1, 8.0 / 100, 20.0 / 100), false},   // 8 wide
        {QRectF(0.1, 0.1, 20.0 / 100, 8.0 / 100), false},   // 8 high
        {QRectF(0.95, 0.1, 0.2, 0.2), false},                // only 5 pixels of it inside the frame
        {QRectF(-0.05, 0.5, 0.2, 0.2), true},                // 15 pixels inside
    };
    for (const Case& c : cases)
        EXPECT_EQ(PeopleClustering::faceCrop(c.box, 100, 100).has_value(), c.kept) << c.box.x() << " " << c.box.width();
    // top-left origin: a box at the bottom of the frame lies at the bottom of the pixels
    EXPECT_EQ(*PeopleClustering::faceCrop(QRectF(0, 0, 0.5, 0.25), 100, 200), QRectF(0, 150, 50, 50));
}

TEST(PeopleRun, WorkerCountsAndProgressSteps) {
    EXPECT_EQ(PeopleClustering::workerCount({}), 0);
    EXPECT_EQ(PeopleClustering::workerCount({"/home/a/1.jpg"}), 1);
    EXPECT_EQ(PeopleClustering::workerCount({"/media/card/1.jpg", "/media/card/2.jpg"}), 2);
    QStringList ten;
    for (int i = 0; i < 10; ++i)
        ten << QString("/home/a/%1.jpg").arg(i);
    EXPECT_EQ(PeopleClustering::workerCount(ten), 3);
    ten[7] = "/run/media/u/card/7.jpg";
    EXPECT_EQ(PeopleClustering::workerCount(ten), 2);

    std::vector<int> told;
    for (int d = 1; d <= 12; ++d)
        if (PeopleClustering::publishesProgress(d, 12))
            told.push_back(d);
    EXPECT_EQ(told, (std::vector<int>{5, 10, 12}));
}

TEST(PeopleRun, WorkersShareThePhotosAndTheOutcomeIsTheSameWhoeverFinishesFirst) {
    std::vector<PeopleDetection::Photo> photos;
    for (int i = 0; i < 14; ++i)
        photos.push_back({QString("g%1").arg(i), QString("/p/%1.jpg").arg(i)});
    std::mutex lock;
    std::map<QString, std::set<std::thread::id>> seen;
    auto extract = [&](const PeopleDetection::Photo& p) {
        {
            std::lock_guard<std::mutex> l(lock);
            seen[p.groupID].insert(std::this_thread::get_id());
        }
        // later photos finish first
        std::this_thread::sleep_for(std::chrono::milliseconds(2 * (14 - p.groupID.mid(1).toInt())));
        const int person = p.groupID.mid(1).toInt() % 3;  // three people
        Vision::FaceFeaturePrint print{{0, 0, 0}};
        print.values[static_cast<size_t>(person)] = 1;  // people far apart on the layer's distance
        return std::vector<FaceHit>{{p.groupID, p.url, print}};
    };
    std::vector<int> progress;
    const auto three = PeopleDetection::detect(photos, 3, extract, [&](int d) {
        std::lock_guard<std::mutex> l(lock);
        progress.push_back(d);
    });
    EXPECT_EQ(seen.size(), 14u);
    std::set<std::thread::id> threads;
    for (const auto& [id, t] : seen) {
        EXPECT_EQ(t.size(), 1u) << id.toStdString();
        threads.insert(t.begin(), t.end());
    }
    EXPECT_EQ(threads.size(), 3u);
    std::sort(progress.begin(), progress.end());
    EXPECT_EQ(progress.size(), 14u);
    EXPECT_EQ(progress.back(), 14);
    const auto one = PeopleDetection::detect(photos, 1, extract);
    ASSERT_EQ(three.size(), 3u);
    ASSERT_EQ(one.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(three[i].memberIDs, one[i].memberIDs);
    EXPECT_EQ(three[0].memberIDs, (QStringList{"g0", "g3", "g6", "g9", "g12"}));
}

TEST(PeopleRun, StartTellsProgressAndTheResultOnTheMainThread) {
    std::vector<PeopleDetection::Photo> photos;
    for (int i = 0; i < 12; ++i)
        photos.push_back({QString("g%1").arg(i), QString("/p/%1.jpg").arg(i)});
    std::vector<int> told;
    std::optional<std::vector<VelmorinePersonCluster>> result;
    bool offMain = false;
    PeopleDetection::start(
        photos, 3,
        {[&](int p) {
             offMain |= !Dispatch::isMainThread();
             told.push_back(p);
         },
         [&](std::vector<VelmorinePersonCluster> c) {
             offMain |= !Dispatch::isMainThread();
             result = std::move(c);
         },
         {}},
        [](const PeopleDetection::Photo&) { return std::vector<FaceHit>{}; });
    ASSERT_TRUE(TestSupport::waitUntil([&] { return result.has_value(); }));
    EXPECT_FALSE(offMain);
    std::sort(told.begin(), told.end());
    EXPECT_EQ(told, (std::vector<int>{5, 10, 12}));
    EXPECT_TRUE(result->empty());  // no faces: no people
}

TEST(PeopleRun, StartWithoutPrintsSaysSoAndGroupsNothing) {
    bool unavailable = false, completed = false, extracted = false, progressed = false;
    PeopleDetection::start(
        {{"g0", "/p/0.jpg"}, {"g1", "/p/1.jpg"}}, 2,
        {[&](int) { progressed = true; }, [&](std::vector<VelmorinePersonCluster>) { completed = true; },
         [&] { unavailable = Dispatch::isMainThread(); }},
        [&](const PeopleDetection::Photo&) {
            extracted = true;
            return std::vector<FaceHit>{};
        },
        [] { return false; });
    ASSERT_TRUE(TestSupport::waitUntil([&] { return unavailable; }));
    EXPECT_FALSE(completed);
    EXPECT_FALSE(extracted);
    EXPECT_FALSE(progressed);
}

namespace {

const char* kAstronaut = "/usr/lib/python3/dist-packages/skimage/data/astronaut.png";
const char* kMessi = "/usr/share/doc/opencv-doc/examples/data/messi5.jpg";
const char* kCamera = "/usr/lib/python3/dist-packages/skimage/data/camera.png";
const char* kBuilding = "/usr/share/doc/opencv-doc/examples/data/building.jpg";

bool photosInstalled() {
    for (const char* p : {kAstronaut, kMessi, kCamera, kBuilding})
        if (!QFile::exists(QString::fromUtf8(p)))
            return false;
    return true;
}

// A copy of the photo framed a little differently and re-encoded, as a
// second frame of the same person would be.
QString reframed(const QString& dir, const char* source, const QString& name, double shift) {
    const QImage photo(QString::fromUtf8(source));
    const int w = static_cast<int>(photo.width() * 0.9), h = static_cast<int>(photo.height() * 0.9);
    const QImage copy = photo.copy(static_cast<int>((photo.width() - w) * shift), 0, w, h);
    const QString path = dir + "/" + name;
    copy.save(path, "JPEG", 85);
    return path;
}

} // namespace

TEST(PeopleRun, RealRunOnPackagedFaces) {
    if (!photosInstalled())
        GTEST_SKIP() << "packaged photos not installed (python3-skimage, opencv-doc)";
    if (!Vision::faceFeaturePrintAvailable())
        GTEST_SKIP() << "face-recognition model not installed (scripts/setup)";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ThumbnailLoader::clearMemoryCache();
    std::vector<PeopleDetection::Photo> photos{
        {"astronaut-1", reframed(dir.path(), kAstronaut, "astronaut 1.jpg", 0)},
        {"messi-1", reframed(dir.path(), kMessi, "messi 1.jpg", 0)},
        {"building", reframed(dir.path(), kBuilding, "building.jpg", 0)},
        {"astronaut-2", reframed(dir.path(), kAstronaut, "astronaut 2.jpg", 1)},
        {"camera", reframed(dir.path(), kCamera, "camera.jpg", 0.5)},
        {"messi-2", reframed(dir.path(), kMessi, "messi 2.jpg", 1)},
        {"astronaut-3", reframed(dir.path(), kAstronaut, "astronaut 3.jpg", 0.5)},
    };
    const auto clusters = PeopleDetection::detect(photos, 3, [](const PeopleDetection::Photo& p) {
        return PeopleClustering::facesOfPhoto(p.groupID, p.url);
    });
    // Each person's photos come together and no cluster mixes people. (The
    // detector may also report a false face that recurs in every copy of
    // one photo; it forms a cluster of that photo's copies only.)
    auto person = [](const QString& id) { return id.section('-', 0, 0); };
    bool astronauts = false, messis = false, camera = false;
    for (size_t i = 0; i < clusters.size(); ++i) {
        const QStringList& m = clusters[i].memberIDs;
        EXPECT_FALSE(m.contains("building"));
        for (const QString& id : m)
            EXPECT_EQ(person(id), person(m.first())) << m.join(",").toStdString();
        if (i > 0) {
            EXPECT_LE(m.size(), clusters[i - 1].memberIDs.size());
        }
        astronauts |= m == QStringList{"astronaut-1", "astronaut-2", "astronaut-3"};
        messis |= m == QStringList{"messi-1", "messi-2"};
        camera |= m == QStringList{"camera"} && clusters[i].representativeURLs == QStringList{photos[4].url};
    }
    EXPECT_TRUE(astronauts);
    EXPECT_TRUE(messis);
    EXPECT_TRUE(camera);
    EXPECT_EQ(clusters[0].memberIDs.size(), 3);
}

TEST(PeopleRun, PhotosOnAnUnpluggedDriveGiveNoPeople) {
    std::vector<PeopleDetection::Photo> gone{{"a", "/media/gone/DCIM/IMG_1.JPG"}, {"b", "/media/gone/DCIM/IMG_2.CR3"}};
    const auto clusters = PeopleDetection::detect(gone, PeopleClustering::workerCount({gone[0].url, gone[1].url}),
                                                  [](const PeopleDetection::Photo& p) {
                                                      return PeopleClustering::facesOfPhoto(p.groupID, p.url);
                                                  });
    EXPECT_TRUE(clusters.empty());
}

TEST(PeopleRun, ThumbnailsAtAFixedScaleWhateverTheScreen) {
    // 720 points at scale 2 on every screen (the offscreen test screen has
    // scale 1), so the faces found never depend on the monitor.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage big(3000, 2000, QImage::Format_RGB32);
    big.fill(Qt::darkGray);
    const QString path = dir.path() + "/big.jpg";
    ASSERT_TRUE(big.save(path, "JPEG", 80));
    ThumbnailLoader::clearMemoryCache();
    const QImage thumbnail = PeopleClustering::peopleThumbnail(path);
    EXPECT_EQ(std::max(thumbnail.width(), thumbnail.height()), 1440);
}

TEST(PeopleRun, FiveFacesGiveThree) {
    if (!photosInstalled())
        GTEST_SKIP() << "packaged photos not installed";
    // five people side by side: the first three the detector reports count
    const QImage face = QImage(QString::fromUtf8(kAstronaut)).copy(140, 20, 200, 240);
    QImage row(5 * 220, 280, QImage::Format_RGB32);
    row.fill(Qt::white);
    QPainter painter(&row);
    for (int i = 0; i < 5; ++i)
        painter.drawImage(10 + i * 220, 20, face);
    painter.end();
    const auto all = Vision::makeImageRequestHandler(row)->detectFaces();
    ASSERT_TRUE(all.has_value());
    ASSERT_EQ(all->size(), 5u);
    const auto hits = PeopleClustering::facesInImage("row", "/p/row.jpg", row);
    EXPECT_EQ(hits.size(), 3u);
}
