// Building and publishing the close-ups of the photo on screen, and the
// toggle: crops only while the panel is wanted and the same photo is on
// screen, opening the close-ups closes the inspector and the crop panel and
// builds the crops or starts the photo's focus check.
#include "workspace/WorkspaceFakes.h"

#include "workspace/panels/CloseUpsActions.h"

#include <gtest/gtest.h>

namespace {

BlurPhotoResult faces(const PhotoGroupPtr& g, int count) {
    BlurPhotoResult r;
    r.id = g->id();
    r.group = g;
    r.focusKind = BlurFocusKind::face;
    r.sharpness = 0.7;
    r.verdict = BlurVerdict::sharp;
    for (int i = 0; i < count; ++i) {
        FaceAssessment f;
        f.id = i;
        f.rect = f.closeUpRect = QRectF(0.1 * (i % 8), 0.3, 0.1, 0.2);
        r.faceAssessments.push_back(f);
        r.focusRegions.push_back(f.rect);
    }
    return r;
}

struct CloseUpsSetup {
    WorkspaceFakes fakes;
    PhotoGroupList items = {testGroup("a"), testGroup("b")};
    // Declared before the queue, so a focus check still running when a case
    // ends finishes (the queue waits as it goes) before the list it writes to goes.
    std::vector<QString> checks;
    std::unique_ptr<CullingWorkspaceModel> model;
    std::unique_ptr<OperationQueue> queue;

    CloseUpsSetup() {
        QImage preview(400, 300, QImage::Format_RGB32);
        preview.fill(Qt::gray);
        for (const auto& g : items)
            fakes.loader.cache.insert(g->primaryURL(), preview);
        auto services = fakes.services();
        queue = std::make_unique<OperationQueue>(QStringLiteral("test.focus"), 1, Dispatch::Priority::utility);
        services.currentFocusQueue = [this]() -> OperationQueue& { return *queue; };
        services.detectCurrentFocus = [this](const PhotoGroupPtr& g, const QImage&) -> std::optional<BlurPhotoResult> {
            checks.push_back(g->id());
            return std::nullopt;
        };
        model = std::make_unique<CullingWorkspaceModel>(fakes.inputs(items), services);
        model->prepareCloseUpCrops = [m = model.get()](const PhotoGroupPtr& g, const QImage& i, const BlurPhotoResult& r) {
            prepareCloseUpCrops(*m, g, i, r);
        };
    }
    CullingWorkspaceState& s() { return model->state(); }
    // Opens the workspace and lets the first photo's preview arrive.
    void open() {
        model->appear();
        fakes.loader.answer(items[0]->primaryURL(), fakes.loader.cache.value(items[0]->primaryURL()));
        queue->waitForDone(5000);
        fakes.drain();
    }
};

} // namespace

TEST(CloseUpsActionsTest, CropsArePublishedOnlyForThePhotoStillOnScreen) {
    CloseUpsSetup t;
    t.open();
    ASSERT_TRUE(t.s().fullImage());
    const BlurPhotoResult r = faces(t.items[0], 8);

    prepareCloseUpCrops(*t.model, t.items[0], *t.s().fullImage(), r);
    EXPECT_EQ(t.fakes.background.size(), 1u);
    t.fakes.drain();
    EXPECT_EQ(t.s().closeUpCrops().size(), 6); // 8 faces, 6 crops

    // The photo changes before the crops are done: they are dropped.
    prepareCloseUpCrops(*t.model, t.items[0], *t.s().fullImage(), r);
    t.s().setCurrentIndex(1);
    t.fakes.drain();
    EXPECT_TRUE(t.s().closeUpCrops().isEmpty());

    // The panel is closed meanwhile: dropped; while closed nothing is built.
    t.s().setCurrentIndex(0);
    t.fakes.drain();
    prepareCloseUpCrops(*t.model, t.items[0], *t.s().fullImage(), r);
    t.s().setShowCloseUps(false);
    t.fakes.drain();
    EXPECT_TRUE(t.s().closeUpCrops().isEmpty());
    prepareCloseUpCrops(*t.model, t.items[0], *t.s().fullImage(), r);
    EXPECT_TRUE(t.fakes.background.empty());
}

TEST(CloseUpsActionsTest, OpeningClosesThePanelsAndBuildsOrChecks) {
    CloseUpsSetup t;
    t.open();
    t.checks.clear();
    // Starts open; the first toggle closes and leaves the others alone.
    t.s().setShowCropPanel(true);
    toggleCloseUps(*t.model);
    EXPECT_FALSE(t.s().showCloseUps());
    EXPECT_TRUE(t.s().showCropPanel());

    // Opening with the inspector open closes it and the crop panel; with no
    // result yet the photo's focus check starts.
    t.s().setShowInfo(true);
    toggleCloseUps(*t.model);
    EXPECT_TRUE(t.s().showCloseUps());
    EXPECT_FALSE(t.s().showInfo());
    EXPECT_FALSE(t.s().showCropPanel());
    t.queue->waitForDone(5000);
    EXPECT_EQ(t.checks, std::vector<QString>({"a"}));
    EXPECT_TRUE(t.fakes.background.empty());

    // With a result the crops are built at once.
    auto results = t.s().focusResults();
    results.insert(QStringLiteral("a"), faces(t.items[0], 2));
    t.s().setFocusResults(results);
    toggleCloseUps(*t.model);
    toggleCloseUps(*t.model);
    t.fakes.drain();
    EXPECT_EQ(t.s().closeUpCrops().size(), 2);
    EXPECT_EQ(t.checks.size(), 1u);
}

TEST(CloseUpsActionsTest, WithoutItemsOrImageOnlyTheFlagFlips) {
    WorkspaceFakes fakes;
    CullingWorkspaceModel empty(fakes.inputs({}), fakes.services());
    toggleCloseUps(empty);
    toggleCloseUps(empty);
    EXPECT_TRUE(empty.state().showCloseUps());
    EXPECT_TRUE(fakes.background.empty());

    CloseUpsSetup t; // not appeared: no image yet
    toggleCloseUps(*t.model);
    toggleCloseUps(*t.model);
    EXPECT_TRUE(t.s().showCloseUps());
    EXPECT_TRUE(t.fakes.background.empty());
    EXPECT_TRUE(t.checks.empty());
}
