// Face feature prints on the packaged face photos: varied copies of one face,
// and one person in two photos, must stay closer than the threshold, other
// people's faces must not, and the threshold fit itself must pick the cut
// the pairs call for.
#include "platform/vision/FaceFeaturePrint.h"
#include "platform/vision/VisionTypes.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <algorithm>
#include <string>
#include <thread>
#include <QFile>
#include <QImage>
#include <QTransform>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>

namespace {

// The index of an entry in kPeople is the identity that the pairing below compares, and the
// position of a path in paths tells the photos of that person apart.
struct Person {
    const char* name;
    std::vector<const char*> paths;  // photos of this one person
};
// The last person is the only one with two photos, so removing either leaves no cross-photo pair
// and the final check of the first test fails.
const Person kPeople[] = {
    {"astronaut", {"/usr/lib/python3/dist-packages/skimage/data/astronaut.png"}},
    {"messi", {"/usr/share/doc/opencv-doc/examples/data/messi5.jpg"}},
    {"cameraman", {"/usr/lib/python3/dist-packages/skimage/data/camera.png"}},
    // Two frames of one clip: the player on the left is the largest face.
    {"basketball player",
     {"/usr/share/doc/opencv-doc/examples/data/basketball1.png", "/usr/share/doc/opencv-doc/examples/data/basketball2.png"}},
};

// Mean over a square of side 2 * radius + 1, done as a horizontal pass and then a vertical one
// over its result. Integer division drops the fraction in both passes.
QImage boxBlur(const QImage& src, int radius) {
    QImage in = src.convertToFormat(QImage::Format_RGB32);
    QImage out(in.size(), QImage::Format_RGB32);
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < in.height(); ++y)
            for (int x = 0; x < in.width(); ++x) {
                int r = 0, g = 0, b = 0, n = 0;
                for (int d = -radius; d <= radius; ++d) {
                    // Positions off the edge repeat the border pixel, so n stays 2 * radius + 1
                    // everywhere. With radius 1 and a row starting 30, 60, the first pixel becomes
                    // (30 + 30 + 60) / 3 = 40.
                    const int xx = pass == 0 ? std::clamp(x + d, 0, in.width() - 1) : x;
                    const int yy = pass == 1 ? std::clamp(y + d, 0, in.height() - 1) : y;
                    const QRgb p = in.pixel(xx, yy);
                    r += qRed(p), g += qGreen(p), b += qBlue(p), ++n;
                }
                out.setPixel(x, y, qRgb(r / n, g / n, b / n));
            }
        in = out.copy();
    }
    return out;
}

// Applies gamma on the 0 to 1 scale first, then gain and offset on the 0 to 255 scale, each
// channel alone. With gain 0.7, offset 40 and gamma 1, 0 becomes 40 and 200 becomes 180, so
// contrast shrinks; a gamma below 1 lifts the middle tones.
QImage light(const QImage& src, double gain, double offset, double gamma) {
    QImage out = src.convertToFormat(QImage::Format_RGB32);
    auto f = [&](int v) {
        const double g = std::pow(v / 255.0, gamma) * 255.0;
        // Clamped because an offset can leave the byte range: 255 with gain 1 and offset 40 would
        // be 295.
        return std::clamp(static_cast<int>(std::lround(g * gain + offset)), 0, 255);
    };
    for (int y = 0; y < out.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            row[x] = qRgb(f(qRed(row[x])), f(qGreen(row[x])), f(qBlue(row[x])));
    }
    return out;
}

QImage jpeg(const QImage& src, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    src.save(&buffer, "JPEG", quality);
    return QImage::fromData(bytes, "JPEG");
}

// Qt enlarges the image to hold the turned photo, so the size changes with the angle; the
// conversion drops the alpha channel the turn brings in.
QImage rotated(const QImage& src, double degrees) {
    return src.transformed(QTransform().rotate(degrees), Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

// Keeps 88 percent of each side. fx and fy run from 0 to 1 and place the window: for a width of
// 500 the window is 440 wide and starts at 0 for fx 0, at 60 for fx 1.
QImage shifted(const QImage& src, double fx, double fy) {
    const int w = static_cast<int>(src.width() * 0.88), h = static_cast<int>(src.height() * 0.88);
    return src.copy(static_cast<int>((src.width() - w) * fx), static_cast<int>((src.height() - h) * fy), w, h);
}

QImage scaledBy(const QImage& src, double factor) {
    return src.scaled(static_cast<int>(src.width() * factor), static_cast<int>(src.height() * factor),
                      Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The varied copies of one photo: framing, size, tilt, light, sharpness and
// compression, each on its own and a few together.
std::vector<std::pair<const char*, QImage>> variants(const QImage& photo) {
    return {
        {"original", photo},
        {"shift top-left", shifted(photo, 0, 0)},
        {"shift bottom-right", shifted(photo, 1, 1)},
        {"scale 0.7", scaledBy(photo, 0.7)},
        {"scale 1.4", scaledBy(photo, 1.4)},
        {"rotate +10", rotated(photo, 10)},
        {"rotate -10", rotated(photo, -10)},
        {"rotate +5", rotated(photo, 5)},
        {"darker", light(photo, 0.6, 0, 1.0)},
        {"brighter", light(photo, 1.0, 40, 0.8)},
        {"flat contrast", light(photo, 0.7, 40, 1.0)},
        {"blur 1", boxBlur(photo, 1)},
        {"blur 2", boxBlur(photo, 2)},
        {"jpeg 30", jpeg(photo, 30)},
        {"jpeg 60", jpeg(photo, 60)},
        {"tilted, dark, jpeg", jpeg(light(rotated(photo, -7), 0.7, 0, 1.1), 50)},
        {"shifted, small, blurred", boxBlur(scaledBy(shifted(photo, 1, 0), 0.8), 1)},
    };
}

// One print with the indexes of its person and photo in kPeople. variant points at a string
// literal from variants, so it needs no owner and outlives the list.
struct Face {
    int person;
    int photo;
    const char* variant;
    Vision::FaceFeaturePrint print;
};

// The largest face of every copy of every photo.
const std::vector<Face>& faces() {
    // Built once, on the first call, and shared by later callers. A photo that does not load
    // empties the whole list rather than leaving one person out.
    static const std::vector<Face> all = [] {
        std::vector<Face> out;
        for (int p = 0; p < static_cast<int>(std::size(kPeople)); ++p) {
            for (int k = 0; k < static_cast<int>(kPeople[p].paths.size()); ++k) {
                const QImage photo =
                    QImage(QString::fromUtf8(kPeople[p].paths[static_cast<size_t>(k)])).convertToFormat(QImage::Format_RGB32);
                if (photo.isNull())
                    return std::vector<Face>{};
                for (const auto& [name, image] : variants(photo)) {
                    // A copy in which detection fails or finds nothing is passed over, so a photo
                    // may give fewer prints than its 17 copies.
                    auto found = Vision::makeImageRequestHandler(image)->detectFaces();
                    if (!found || found->empty())
                        continue;
                    const auto largest = std::max_element(found->begin(), found->end(), [](const auto& a, const auto& b) {
                        return a.boundingBox.width() * a.boundingBox.height() < b.boundingBox.width() * b.boundingBox.height();
                    });
                    // The box is relative to this copy, so the print must be taken from the same
                    // image that was searched.
                    auto print = Vision::faceFeaturePrint(image, largest->boundingBox);
                    if (print)
                        out.push_back({p, k, name, std::move(*print)});
                }
            }
        }
        return out;
    }();
    return all;
}

// Tells whether the photo tests can run; on false, why holds the reason for the skip message. A
// file that exists but does not decode still passes here and shows up as an empty faces list.
bool photosAndModelInstalled(std::string& why) {
    for (const Person& person : kPeople)
        for (const char* path : person.paths)
            if (!QFile::exists(QString::fromUtf8(path))) {
                why = "packaged face photos not installed (python3-skimage, opencv-doc)";
                return false;
            }
    if (!Vision::faceFeaturePrintAvailable()) {
        why = "face-recognition model not installed (scripts/setup)";
        return false;
    }
    return true;
}

} // namespace

TEST(FaceFeaturePrint, SamePersonBelowThresholdOthersAtOrAbove) {
    std::string why;
    if (!photosAndModelInstalled(why))
        GTEST_SKIP() << why;
    const auto& all = faces();
    // Six prints give a person 15 pairs. An empty faces list fails here for everyone, so the pair
    // checks cannot pass for want of pairs.
    for (int p = 0; p < static_cast<int>(std::size(kPeople)); ++p) {
        const auto n = std::count_if(all.begin(), all.end(), [&](const Face& f) { return f.person == p; });
        // The face floor passes over the weakest copies (heavy blur, dark); enough stay to pair.
        EXPECT_GE(n, 6) << kPeople[p].name << ": too few copies gave a face and a print";
    }
    std::vector<float> same, different, samePhoto;
    float acrossPhotos = 0;  // the largest distance of one person in two photos
    const float threshold = Vision::faceMatchThreshold();
    // j starts after i, so each unordered pair is measured once and no print meets itself.
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) {
            const auto d = Vision::featurePrintDistance(all[i].print, all[j].print);
            ASSERT_TRUE(d.has_value());
            if (all[i].person == all[j].person) {
                same.push_back(*d);
                if (all[i].photo == all[j].photo)
                    samePhoto.push_back(*d);
                else
                    acrossPhotos = std::max(acrossPhotos, *d);
                // A distance equal to the threshold counts as different people, hence less-than
                // here and at-least below.
                EXPECT_LT(*d, threshold) << kPeople[all[i].person].name << ": " << all[i].variant << " / "
                                         << all[j].variant;
            } else {
                different.push_back(*d);
                EXPECT_GE(*d, threshold) << kPeople[all[i].person].name << " " << all[i].variant << " / "
                                         << kPeople[all[j].person].name << " " << all[j].variant;
            }
        }
    // The fitted cut is printed, not compared with the threshold in use; what is required is that
    // it separates all the measured pairs.
    const auto fit = Vision::fitMatchThreshold(same, different);
    ASSERT_TRUE(fit.has_value());
    std::printf("face prints: %zu faces; %d same-person pairs up to %.4f (copies of one photo up to %.4f, one "
                "person in two photos up to %.4f), %d different-person pairs from %.4f; fitted cut %.4f, "
                "separation %.2f, %d misjudged\n",
                all.size(), fit->sameCount, fit->largestSame,
                samePhoto.empty() ? 0.0f : *std::max_element(samePhoto.begin(), samePhoto.end()), acrossPhotos,
                fit->differentCount, fit->smallestDifferent, fit->threshold, fit->separation, fit->misjudged);
    EXPECT_EQ(fit->misjudged, 0);
    EXPECT_GT(acrossPhotos, 0) << "no pair of one person in two photos";
}

// A print made alone is the reference, and the ones made in parallel must equal it value for
// value, with no tolerance.
TEST(FaceFeaturePrint, PrintsMadeSideBySideEqualTheOneMadeAlone) {
    std::string why;
    if (!photosAndModelInstalled(why))
        GTEST_SKIP() << why;
    const QImage photo = QImage(QString::fromUtf8(kPeople[0].paths[0])).convertToFormat(QImage::Format_RGB32);
    const auto found = Vision::makeImageRequestHandler(photo)->detectFaces();
    ASSERT_TRUE(found && !found->empty());
    const QRectF box = found->front().boundingBox;
    const auto alone = Vision::faceFeaturePrint(photo, box);
    ASSERT_TRUE(alone.has_value());
    // Several workers make prints at once: no network may serve two of them.
    std::vector<std::optional<Vision::FaceFeaturePrint>> prints(4);
    std::vector<std::thread> threads;
    // Each thread writes its own slot through a reference, so prints must keep its size until the
    // joins. photo is shared and only read.
    for (auto& p : prints)
        threads.emplace_back([&p, &photo, box] {
            for (int i = 0; i < 2; ++i)
                p = Vision::faceFeaturePrint(photo, box);
        });
    // All threads are joined before any check that can leave the test; destroying a joinable
    // thread would end the process.
    for (auto& t : threads)
        t.join();
    for (const auto& p : prints) {
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->values, alone->values);
    }
}

TEST(FaceFeaturePrint, DistanceOfItselfIsZeroAndMismatchedPrintsDoNotCompare) {
    const Vision::FaceFeaturePrint a{{0.1f, 0.2f, 0.3f}}, b{{0.1f, 0.2f, 0.7f}}, c{{0.4f, 0.6f, 0.3f}},
        shorter{{0.1f, 0.2f}}, empty{};
    // An empty optional never equals 0.0f, so this also demands that a distance exists.
    EXPECT_EQ(Vision::featurePrintDistance(a, a), 0.0f);
    EXPECT_NEAR(*Vision::featurePrintDistance(a, b), 0.4, 1e-6);
    EXPECT_NEAR(*Vision::featurePrintDistance(a, c), 0.5, 1e-6);  // Euclidean: 0.3 and 0.4 apart
    const float huge = std::numeric_limits<float>::max();
    EXPECT_FALSE(Vision::featurePrintDistance({{huge, -huge}}, {{-huge, huge}}).has_value());  // never infinite
    EXPECT_FALSE(Vision::featurePrintDistance(a, shorter).has_value());
    EXPECT_FALSE(Vision::featurePrintDistance(empty, empty).has_value());
}

TEST(FaceFeaturePrint, NoPrintWithoutAFace) {
    EXPECT_FALSE(Vision::faceFeaturePrint(QImage(), QRectF(0.2, 0.2, 0.5, 0.5)).has_value());
    QImage tiny(40, 40, QImage::Format_RGB32);
    tiny.fill(Qt::gray);
    // Boxes are fractions of the image: 0.01 of 40 pixels is 0.4 of a pixel.
    EXPECT_FALSE(Vision::faceFeaturePrint(tiny, QRectF(0.5, 0.5, 0.01, 0.01)).has_value());  // under 4 pixels
}

// The expected thresholds of the first two cases are midpoints between neighbouring distances. In
// the second, 0.35 misjudges the same-person 0.6 and 0.8 misjudges the different 0.5; the gap from
// 0.6 to 1.0 is 0.4 against 0.3 from 0.2 to 0.5, so 0.8 wins.
TEST(FitMatchThreshold, CutsBetweenTheKindsAndCountsTheMisjudged) {
    struct Case {
        std::vector<float> same, different;
        float threshold;
        int misjudged;
    };
    const Case cases[] = {
        {{0.1f, 0.2f, 0.3f}, {0.7f, 0.8f}, 0.5f, 0},           // widest gap: between 0.3 and 0.7
        {{0.1f, 0.2f, 0.6f}, {0.5f, 1.0f, 1.1f}, 0.8f, 1},       // one overlap: 0.35 and 0.8 tie on errors; 0.8's gap is wider
        {{0.4f}, {0.4f}, 0.4f, 1},                               // equal distances: strictly below keeps the different pair out
    };
    for (const Case& c : cases) {
        const auto fit = Vision::fitMatchThreshold(c.same, c.different);
        ASSERT_TRUE(fit.has_value());
        EXPECT_FLOAT_EQ(fit->threshold, c.threshold);
        EXPECT_EQ(fit->misjudged, c.misjudged);
    }
    const auto fit = Vision::fitMatchThreshold({0.1f, std::numeric_limits<float>::quiet_NaN()}, {0.9f});
    ASSERT_TRUE(fit.has_value());
    EXPECT_EQ(fit->sameCount, 1);  // the non-finite distance is left out
    EXPECT_GT(fit->separation, 0);
    EXPECT_FALSE(Vision::fitMatchThreshold({}, {0.5f}).has_value());
}
