// One batch run through the workspace on the real engine and real photos:
// the astronaut's portrait is measured on her face, the building (no people)
// on the grid; the face gets a pin inside the photo and a close-up crop.
#include "workspace/WorkspaceFakes.h"

#include "analysis/SmartCullingService.h"
#include "platform/core/Dispatch.h"
#include "workspace/viewer/AnalysisMarkerLayout.h"
#include "workspace/panels/CloseUpCrops.h"
#include "workspace/focus/FocusAnalysisRun.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>

namespace {

// Looks for a test photo in two places: first relative to this source file through __FILE__, then
// under tests/ in the working folder and each folder above it, stopping short of the root.
QString fixture(const char* name) {
    const QString rel = QStringLiteral("analysis/fixtures/") + QString::fromUtf8(name);
    const QString beside = QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + QStringLiteral("/../") + rel;
    if (QFileInfo::exists(beside))
        return beside;
    // Built with relative source paths: look upwards from the working folder.
    for (QDir dir = QDir::current(); !dir.isRoot(); dir.cdUp()) {
        const QString candidate = dir.filePath(QStringLiteral("tests/") + rel);
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    // Neither place had the file. The first path is still returned, so the caller's existence
    // check fails and prints where the photo was expected.
    return beside;
}

} // namespace

TEST(RealEngineRunTest, PortraitOnItsFaceAndBuildingOnTheGrid) {
    const QString astronaut = fixture("astronaut.jpg"), building = fixture("building.jpg");
    ASSERT_TRUE(QFileInfo::exists(astronaut)) << astronaut.toStdString();
    // Three groups with one file each. The last path cannot be loaded, which is what separates the
    // total (3) from the number of results (2) further down.
    const PhotoGroupList items = {makePhotoGroup("astronaut", "astronaut.jpg", {astronaut}, 0, 0, CullingFlag::none),
                                  makePhotoGroup("building", "building.jpg", {building}, 0, 0, CullingFlag::none),
                                  makePhotoGroup("missing", "missing.jpg", {QStringLiteral("/nonexistent/missing.jpg")},
                                                 0, 0, CullingFlag::none)};
    WorkspaceFakes fakes;
    CullingWorkspaceServices services = fakes.services();
    // The real dispatcher takes the place of the fake one, because here the work is real and its
    // callbacks have to come back to the main thread while the loop below pumps events.
    services.onMain = [](std::function<void()> fn) { Dispatch::onMain(std::move(fn)); };
    services.detectBlur = [](const PhotoGroupList& groups, std::function<void(int, int)> progress,
                             std::function<void(std::vector<BlurPhotoResult>)> completion) {
        SmartCullingService::detectBlur(groups, SmartCullingService::normalSensitivity, std::move(progress),
                                        std::move(completion), SmartCullingService::loadUprightImage);
    };
    CullingWorkspaceModel model(fakes.inputs(items), services);
    // Collects the progress value at each change signal, so the test can check what listeners were
    // told as well as the final state.
    std::vector<int> seen;
    QObject::connect(&model.state(), &CullingWorkspaceState::fieldChanged, &model, [&](CullingWorkspaceState::Field f) {
        if (f == CullingWorkspaceState::Field::analysisProgress)
            seen.push_back(model.state().analysisProgress());
    });
    ASSERT_TRUE(FocusAnalysisRun::runAutoAnalysis(model, true));
    // Two minutes is the upper limit. If the run hangs, the loop ends and the next assertion fails
    // instead of blocking the whole test program.
    QDeadlineTimer deadline(120000);
    while (model.state().isAnalyzing() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_FALSE(model.state().isAnalyzing());

    const CullingWorkspaceState& s = model.state();
    EXPECT_EQ(s.analysisProgress(), 2); // the missing file gets no result
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 2);
    EXPECT_EQ(s.analysisTotal(), 3);
    EXPECT_EQ(s.filter(), WorkspaceFilter::review);
    // Both keys are asserted before the lookups below, so an absent result stops the test here.
    ASSERT_TRUE(s.focusResults().contains(QStringLiteral("astronaut")));
    ASSERT_TRUE(s.focusResults().contains(QStringLiteral("building")));

    const BlurPhotoResult& portrait = s.focusResults()[QStringLiteral("astronaut")];
    EXPECT_TRUE(portrait.focusKind == BlurFocusKind::eyes || portrait.focusKind == BlurFocusKind::face);
    ASSERT_FALSE(portrait.faceAssessments.empty());
    const FaceAssessment& face = portrait.faceAssessments.front();
    // Her face lies in the upper half, left of centre: the pin stands under it, inside the photo.
    const QRectF fitted(0, 0, 512, 512);
    // The face rectangle is in fractions of the photo, while the pin is in the coordinates of the
    // fitted rectangle. A face ending at 0.4 has its lower edge at 0.4 * 512 = 204.8, and the
    // pin's y must be greater than that.
    const QPointF pin = AnalysisMarkers::faceMarkerCenter(face.rect, fitted);
    EXPECT_TRUE(fitted.contains(pin));
    EXPECT_GT(pin.y(), face.rect.bottom() * 512);
    EXPECT_LT(face.rect.center().y(), 0.5);
    const QImage image(astronaut);
    const auto crops = CloseUps::buildCloseUpCrops(image, portrait);
    // Crops are keyed by the face's id converted to int, not by position in the list.
    EXPECT_TRUE(crops.contains(int(face.id)));

    const BlurPhotoResult& landscape = s.focusResults()[QStringLiteral("building")];
    EXPECT_EQ(landscape.focusKind, BlurFocusKind::multiRegion);
    EXPECT_TRUE(landscape.faceAssessments.empty());
    // With no assessed faces there is nothing to crop, so a readable image still gives an empty
    // result.
    EXPECT_TRUE(CloseUps::buildCloseUpCrops(QImage(building), landscape).isEmpty());
}
