// The arithmetic of the analysis overlays: score and verdict colours, where
// the face pins stand and which one the pointer is over, the subject boxes,
// the close-up crops and the texts of the cards.
#include "workspace/viewer/AnalysisColors.h"
#include "workspace/viewer/FocusBoxColor.h"
#include "workspace/viewer/AnalysisMarkerLayout.h"
#include "workspace/panels/CloseUpCrops.h"
#include "workspace/panels/CloseUpTexts.h"
#include "workspace/panels/CloseUpsContent.h"
#include "ui/VelmorineTheme.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <limits>

namespace {

// Runs pure layout, crop and text functions on small hand-built inputs and compares exact numbers.
// Rectangles on a photo are fractions of its width and height with y counted from the top; the
// functions map them into the drawn photo's rectangle or into bitmap pixels. The marker, crop and
// card tests build their faces through one helper, which reuses the face's own rectangle as the
// close-up when none is given. The tests share nothing but that helper and one constant rectangle,
// so they can run in any order.
FaceAssessment face(std::int64_t id, QRectF rect, QRectF closeUp = {}) {
    FaceAssessment f;
    f.id = id;
    f.rect = rect;
    f.closeUpRect = closeUp.isNull() ? rect : closeUp;
    return f;
}

// The place a 4:3 photo takes in a 1000 x 1000 view, with 125 free above and below. A fraction x
// lands at 1000 * x and a fraction y at 125 + 750 * y, which is where the sums below come from.
const QRectF kFitted(0, 125, 1000, 750);

} // namespace

// Two scores share each band: 9 and 10 green, 7 and 8 yellow, 5 and 6 orange, the rest red. Scores
// outside the scale are not clamped: 11 is red, not green like 10.
TEST(AnalysisColors, ScoreBadgesFollowTheBands) {
    const struct {
        int score;
        QColor colour;
    } cases[] = {
        {10, VelmorineTheme::systemGreen().dark}, {9, VelmorineTheme::systemGreen().dark},
        {8, VelmorineTheme::systemYellow().dark}, {7, VelmorineTheme::systemYellow().dark},
        {6, VelmorineTheme::systemOrange().dark}, {5, VelmorineTheme::systemOrange().dark},
        {4, VelmorineTheme::systemRed().dark},    {1, VelmorineTheme::systemRed().dark},
        {0, VelmorineTheme::systemRed().dark},    {11, VelmorineTheme::systemRed().dark},
        {-3, VelmorineTheme::systemRed().dark},
    };
    for (const auto& c : cases)
        EXPECT_EQ(focusScoreColor(c.score), c.colour) << c.score;
    EXPECT_EQ(focusBoxColor(BlurVerdict::blur), VelmorineTheme::systemRed().dark);
    EXPECT_EQ(focusBoxColor(BlurVerdict::review), VelmorineTheme::systemOrange().dark);
    EXPECT_EQ(focusBoxColor(BlurVerdict::sharp), VelmorineTheme::systemGreen().dark);
}

// The pin's x is the middle of the face. Its y is the face's bottom edge plus a gap of 0.18 of the
// face's height, with a floor for the gap and a ceiling for the result.
TEST(FaceMarkers, PinStandsUnderTheFace) {
    // A face at the top centre: 18 % of its height below its bottom edge.
    QPointF c = AnalysisMarkers::faceMarkerCenter(QRectF(0.45, 0.05, 0.1, 0.1), kFitted);
    EXPECT_DOUBLE_EQ(c.x(), 500);
    // Bottom edge 0.05 + 0.1 = 0.15, gap 0.18 * 0.1 = 0.018, so 0.168 of the height, which is y =
    // 251.
    EXPECT_NEAR(c.y(), 125 + 0.168 * 750, 1e-9);
    // A face at the bottom edge is held at 98 % of the photo.
    c = AnalysisMarkers::faceMarkerCenter(QRectF(0.2, 0.75, 0.1, 0.2), kFitted);
    // The bottom edge 0.95 plus the gap 0.036 would give 0.986; the limit turns that into 0.98, so
    // y = 860.
    EXPECT_NEAR(c.y(), 125 + 0.98 * 750, 1e-9);
    // A very flat face still gets 0.008 of the photo's height.
    c = AnalysisMarkers::faceMarkerCenter(QRectF(0.6, 0.5, 0.02, 0.01), kFitted);
    EXPECT_NEAR(c.x(), 610, 1e-9);
    // 0.18 * 0.01 is only 0.0018, below the floor, so 0.008 is added to the bottom edge 0.51.
    EXPECT_NEAR(c.y(), 125 + (0.51 + 0.008) * 750, 1e-9);

    // The box is a fixed 38 x 38 square around the pin, whatever the size of the face. Here it
    // spans x 481 to 519 and y 232 to 270.
    const QRectF box = AnalysisMarkers::faceMarkerBox(QRectF(0.45, 0.05, 0.1, 0.1), kFitted);
    EXPECT_DOUBLE_EQ(box.width(), 38);
    EXPECT_DOUBLE_EQ(box.height(), 38);
    EXPECT_NEAR(box.center().y(), 251, 1e-9);
    EXPECT_EQ(AnalysisMarkers::pinMetrics(true).headDiameter, 10);
    EXPECT_EQ(AnalysisMarkers::pinMetrics(false).stemHeight, 3);
}

// The last argument is the id of the face hovered so far, and the result is the id hovered now, or
// nothing.
TEST(FaceMarkers, HoverLastsExactlyWhileInsideTheSquare) {
    const std::vector<FaceAssessment> faces = {face(0, QRectF(0.45, 0.05, 0.1, 0.1)),
                                               face(1, QRectF(0.1, 0.5, 0.1, 0.1))};
    const QPointF pin0(500, 251);
    // Entering: the pin's face; its corner is still inside; one step out ends it.
    EXPECT_EQ(AnalysisMarkers::faceMarkerAt(faces, kFitted, pin0, std::nullopt), 0);
    // 18.5 in both directions is about 26 from the centre. It still hits because the area is a
    // square reaching 19 each way, not a circle of radius 19.
    EXPECT_EQ(AnalysisMarkers::faceMarkerAt(faces, kFitted, pin0 + QPointF(18.5, -18.5), 0), 0);
    // Having been hovered gives a pin no extra reach: 19.5 is past the edge, and the hover ends
    // although 0 is passed in.
    EXPECT_EQ(AnalysisMarkers::faceMarkerAt(faces, kFitted, pin0 + QPointF(19.5, 0), 0), std::nullopt);
    // Where the callout covers nothing of the square, it does not hold the hover.
    EXPECT_EQ(AnalysisMarkers::faceMarkerAt(faces, kFitted, pin0 + QPointF(60, -34), 0), std::nullopt);
    // Face 1 ends at 0.6, so its pin stands at 0.6 + 0.018 = 0.618 of the height, and at x = 150.
    EXPECT_EQ(AnalysisMarkers::faceMarkerAt(faces, kFitted, QPointF(150, 125 + 0.618 * 750), std::nullopt), 1);
}

// The pins stand at x 450 and 460 on the same height, so their squares overlap from 441 to 469.
// The ids 3 and 4 differ from the list positions 0 and 1, which shows that the id is returned.
TEST(FaceMarkers, OverlappingPinsPreferTheHoveredThenTheLater) {
    const std::vector<FaceAssessment> faces = {face(3, QRectF(0.40, 0.2, 0.1, 0.1)),
                                               face(4, QRectF(0.41, 0.2, 0.1, 0.1))};
    const QPointF between(460, 125 + 0.318 * 750);
    EXPECT_EQ(AnalysisMarkers::faceMarkerAt(faces, kFitted, between, std::nullopt), 4);
    // The hovered face wins as long as its square holds the pointer, even though the point is the
    // exact centre of the other pin. Without this rule the hover would jump between overlapping
    // pins.
    EXPECT_EQ(AnalysisMarkers::faceMarkerAt(faces, kFitted, between, 3), 3);
}

TEST(SubjectBoxes, MapTheRegionAndKeepAMinimumSize) {
    QRectF r = AnalysisMarkers::subjectBoxRect(QRectF(0.1, 0.2, 0.5, 0.4), kFitted);
    EXPECT_NEAR(r.left(), 100, 1e-9);
    EXPECT_NEAR(r.top(), 125 + 150, 1e-9);
    EXPECT_NEAR(r.width(), 500, 1e-9);
    EXPECT_NEAR(r.height(), 300, 1e-9);
    // This region would be 1 x 0.75 on screen. Each side is raised to 4 and the box grows around
    // its centre, so the middle stays at 500.5 instead of the corner staying at 500.
    r = AnalysisMarkers::subjectBoxRect(QRectF(0.5, 0.5, 0.001, 0.001), kFitted);
    EXPECT_DOUBLE_EQ(r.width(), 4);
    EXPECT_DOUBLE_EQ(r.height(), 4);
    EXPECT_NEAR(r.center().x(), 500.5, 1e-9);
}

// A plain rectangle is scaled to pixels and cut at the photo's edges: x from -250 to 250 and y
// from -100 to 200 leave 250 x 200 at the corner.
TEST(CloseUpCrops, PixelRectangles) {
    const QSize bitmap(1000, 800);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        QRectF rect;
        // A widened region has a ratio of about 1.45 in fractions of the photo, not in pixels: 313
        // / 1000 to 172 / 800. At the left edge it keeps the same 313 x 172 as in the centre, so
        // it is moved inside rather than cut. Widening does not rescue a region that lies outside
        // the photo.
        bool widen;
        std::optional<QRect> expected;
    } cases[] = {
        {"face as it stands", QRectF(0.2, 0.3, 0.25, 0.25), false, QRect(200, 240, 250, 200)},
        {"partly outside is clipped", QRectF(-0.25, -0.125, 0.5, 0.375), false, QRect(0, 0, 250, 200)},
        {"region at the left edge starts at the edge", QRectF(0.0, 0.4, 0.1, 0.1), true, QRect(0, 273, 313, 172)},
        {"region widened beyond the photo takes its full width", QRectF(0.1, 0.4, 0.8, 0.1), true,
         QRect(0, 0, 1000, 776)},
        {"centred region keeps its centre", QRectF(0.45, 0.45, 0.1, 0.1), true, QRect(343, 313, 313, 172)},
        {"under 2 pixels", QRectF(0.5, 0.5, 0.001, 0.001), false, std::nullopt},
        {"outside the photo", QRectF(1.2, 0.1, 0.2, 0.2), true, std::nullopt},
        {"empty", QRectF(0.3, 0.3, 0, 0.2), false, std::nullopt},
        {"not a number", QRectF(nan, 0.1, 0.2, 0.2), false, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CloseUps::cropPixelRect(bitmap, c.rect, c.widen), c.expected) << c.name;
    // A bitmap without width has no pixels to cut, even for a rectangle that covers the whole
    // photo.
    EXPECT_EQ(CloseUps::cropPixelRect(QSize(0, 10), QRectF(0, 0, 1, 1), false), std::nullopt);
}

// Rows 0 to 39 are red and the rest blue, so a crop counted from the bottom would come out in the
// wrong colour.
TEST(CloseUpCrops, CutsTopRowsFirstWithoutFlip) {
    QImage image(100, 80, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 100; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    auto top = cropImage(image, QRectF(0.1, 0.05, 0.3, 0.3), false);
    ASSERT_TRUE(top);
    // 0.3 of 100 by 0.3 of 80. The crop starts at row 4 and ends at row 27, inside the red half.
    EXPECT_EQ(top->size(), QSize(30, 24));
    EXPECT_EQ(QColor(top->pixel(5, 5)), QColor(Qt::red));
    // Rows 56 to 71, all in the blue half.
    auto bottom = cropImage(image, QRectF(0.1, 0.7, 0.3, 0.2), false);
    ASSERT_TRUE(bottom);
    EXPECT_EQ(QColor(bottom->pixel(2, 2)), QColor(Qt::blue));
    EXPECT_FALSE(cropImage(QImage(), QRectF(0, 0, 1, 1), false));
}

// Face crops are keyed by face id, region crops by position in the list.
TEST(CloseUpCrops, FirstSixFacesByIdOrSixRegionsByPosition) {
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::gray);
    BlurPhotoResult faces;
    faces.focusKind = BlurFocusKind::eyes;
    for (int i = 0; i < 8; ++i)
        faces.faceAssessments.push_back(face(10 + i, QRectF(0.1 * i, 0.1, 0.1, 0.1)));
    // The face's own rectangle still lies inside the photo, so the missing crop shows that the
    // close-up rectangle is the one cut.
    faces.faceAssessments[2].closeUpRect = QRectF(1.5, 0, 0.1, 0.1); // outside: no crop
    const auto faceCrops = CloseUps::buildCloseUpCrops(image, faces);
    // The limit of six is applied before cutting: ids 10 to 15 are taken, 12 yields nothing, and
    // 16 does not move up to fill the gap.
    EXPECT_EQ(faceCrops.size(), 5);
    for (int id : {10, 11, 13, 14, 15})
        EXPECT_TRUE(faceCrops.contains(id)) << id;
    EXPECT_FALSE(faceCrops.contains(16));

    BlurPhotoResult regions;
    regions.focusKind = BlurFocusKind::person;
    // The seventh region lies inside the photo too, so it is the limit that leaves it out.
    for (int i = 0; i < 7; ++i)
        regions.focusRegions.push_back(QRectF(0.1 * i, 0.3, 0.1, 0.3));
    regions.faceAssessments = faces.faceAssessments; // not used for body results
    const auto regionCrops = CloseUps::buildCloseUpCrops(image, regions);
    EXPECT_EQ(regionCrops.size(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(regionCrops.contains(i)) << i;
    // Widened to 1.45 : 1 of the photo's width and height.
    EXPECT_NEAR(double(regionCrops[3].width()) / regionCrops[3].height(), 1.45 * 400 / 300, 0.02);
}

TEST(CloseUpTexts, FaceCards) {
    FaceAssessment f = face(0, QRectF(0.1, 0.1, 0.2, 0.2));
    f.eyeState = FaceEyeState::open;
    f.expression = FaceExpression::smiling;
    f.verdict = BlurVerdict::sharp;
    // Both values lie at the ends on purpose: rounded they would read 0% and 100%, but the face
    // caption keeps its percentages within 1 to 99.
    f.humanQuality = 0.004;
    f.focus = 0.996;
    // Titles count from one, so id 0 reads as Face 1.
    EXPECT_EQ(CloseUpTexts::faceCardTitle(f), QStringLiteral("Face 1 • Extreme Close-up"));
    EXPECT_EQ(CloseUpTexts::faceCardSubtitle(f), QStringLiteral("Mata terbuka • Senyum • fokus baik"));
    EXPECT_EQ(CloseUpTexts::faceCaptionParts(f),
              QStringList({"Human 1%", "•", "Fokus 99%", "•", "Mata terbuka"}));
    // A quality that is not a number falls to the lower end of the range instead of showing a dash
    // as the region caption does.
    f.humanQuality = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(CloseUpTexts::faceCaptionParts(f).first(), QStringLiteral("Human 1%"));
    // Blur and review share their tag and callout word; only the suffix of the subtitle tells them
    // apart.
    const struct {
        BlurVerdict verdict;
        const char* suffix;
        const char* tag;
        const char* callout;
    } verdicts[] = {{BlurVerdict::blur, " • fokus lemah", "Review", "Review"},
                    {BlurVerdict::review, " • perlu dicek", "Review", "Review"},
                    {BlurVerdict::sharp, " • fokus baik", "Good", "Good Focus"}};
    f.eyeState = FaceEyeState::oneClosed;
    f.expression = FaceExpression::unknown;
    for (const auto& v : verdicts) {
        f.verdict = v.verdict;
        EXPECT_EQ(CloseUpTexts::faceCardSubtitle(f),
                  QStringLiteral("Satu mata tertutup • Ekspresi tidak terbaca") + QString::fromUtf8(v.suffix));
        EXPECT_EQ(CloseUpTexts::faceVerdictTag(v.verdict), QString::fromUtf8(v.tag));
        EXPECT_EQ(CloseUpTexts::calloutVerdictWord(v.verdict), QString::fromUtf8(v.callout));
    }
}

TEST(CloseUpTexts, RegionCardsShowTheUnclampedSharpness) {
    EXPECT_EQ(CloseUpTexts::regionCardTitle(1), QStringLiteral("Subjek 2"));
    EXPECT_EQ(CloseUpTexts::regionTag(BlurVerdict::sharp), QStringLiteral("Tajam"));
    EXPECT_EQ(CloseUpTexts::regionTagIcon(BlurVerdict::sharp), QStringLiteral("eye.fill"));
    EXPECT_EQ(CloseUpTexts::regionTag(BlurVerdict::blur), QStringLiteral("Perlu dicek"));
    EXPECT_EQ(CloseUpTexts::regionTagIcon(BlurVerdict::review), QStringLiteral("exclamationmark.triangle.fill"));
    // Halves round up: 0.125 is 12.5 and gives 13, 0.005 gives 1. A small negative value reads 0%
    // without a minus sign, values above 1 pass 100%, and values that are not finite show a dash.
    const struct {
        double sharpness;
        const char* caption;
    } cases[] = {{0.004, "Fokus 0%"},   {1.0, "Fokus 100%"},  {0.574, "Fokus 57%"}, {0.125, "Fokus 13%"},
                 {0.005, "Fokus 1%"},   {1.5, "Fokus 150%"},  {-0.004, "Fokus 0%"}, {12.34, "Fokus 1234%"},
                 {std::numeric_limits<double>::quiet_NaN(), "Fokus –"},
                 {std::numeric_limits<double>::infinity(), "Fokus –"}};
    for (const auto& c : cases)
        EXPECT_EQ(CloseUpTexts::regionFocusCaption(c.sharpness), QString::fromUtf8(c.caption)) << c.sharpness;
}

// The badge needs a photo and a result, while the list also needs the loaded image and at least
// one focus region.
TEST(CloseUpsContent, BadgeAndList) {
    BlurPhotoResult twoFaces;
    twoFaces.focusKind = BlurFocusKind::face;
    twoFaces.targetCount = 2;
    twoFaces.faceAssessments = {face(0, QRectF(0.1, 0.1, 0.1, 0.1)), face(1, QRectF(0.5, 0.1, 0.1, 0.1))};
    twoFaces.focusRegions = {QRectF(0.1, 0.1, 0.1, 0.1), QRectF(0.5, 0.1, 0.1, 0.1)};
    BlurPhotoResult person;
    person.focusKind = BlurFocusKind::person;
    // One target but three regions: the badge reads the target count, not the length of the region
    // list.
    person.targetCount = 1;
    person.focusRegions = {QRectF(0, 0, 0.2, 0.5), QRectF(0.3, 0, 0.2, 0.5), QRectF(0.6, 0, 0.2, 0.5)};
    // Its faces are still there, yet the list is empty, because the regions decide that for faces
    // as well.
    BlurPhotoResult facesNoRegions = twoFaces;
    facesNoRegions.focusRegions.clear();

    const struct {
        const char* name;
        bool group, image;
        const BlurPhotoResult* result;
        std::optional<QString> badge;
        CloseUpsList list;
    } cases[] = {
        {"two faces", true, true, &twoFaces, QStringLiteral("2 faces"), CloseUpsList::faces},
        {"a person, three regions", true, true, &person, QStringLiteral("1 area"), CloseUpsList::regions},
        {"faces without regions", true, true, &facesNoRegions, QStringLiteral("2 faces"), CloseUpsList::empty},
        {"image not loaded yet", true, false, &twoFaces, QStringLiteral("2 faces"), CloseUpsList::empty},
        {"no result", true, true, nullptr, std::nullopt, CloseUpsList::empty},
        {"no photo", false, true, &twoFaces, std::nullopt, CloseUpsList::empty},
    };
    for (const auto& c : cases) {
        const CloseUpsContent content = closeUpsContent(c.group, c.image, c.result);
        EXPECT_EQ(content.badge, c.badge) << c.name;
        EXPECT_EQ(content.list, c.list) << c.name;
    }
}
