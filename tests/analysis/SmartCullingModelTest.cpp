// The smart-culling sheet's state against a scripted engine and scan, its
// card texts, and one real run on a sharp photo and its blurred copy.
#include "analysis/SmartCullingModel.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QImage>
#include <QRandomGenerator>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace SmartCullingSheet;
using Screen = SmartCullingModel::Screen;

namespace {

// The path comes from the id unless a file is given, which lets a test use an id that would not do
// as a file name.
PhotoGroupPtr group(const QString& id, const QString& file = {}) {
    const QString name = file.isEmpty() ? id + ".JPG" : file;
    return makePhotoGroup(id, id, {"/shoot/" + name}, 0, 0, CullingFlag::none);
}

// targetCount is fixed at 2, which the card text test relies on for its area line.
BlurPhotoResult result(const PhotoGroupPtr& g, BlurVerdict verdict, double sharpness = 0.5, double confidence = 0.5) {
    BlurPhotoResult r;
    r.id = g->id();
    r.group = g;
    r.verdict = verdict;
    r.sharpness = sharpness;
    r.confidence = confidence;
    r.targetCount = 2;
    return r;
}

QStringList ids(const PhotoGroupList& list) {
    QStringList out;
    for (const auto& g : list)
        out << g->id();
    return out;
}

// An engine the test drives: it records each run and reports when told.
struct ScriptedEngine {
    // Keeps both callbacks, so a test can report progress or completion at any moment and look at
    // the model in between.
    struct Run {
        PhotoGroupList groups;
        SmartCullingService::Sensitivity level;
        std::function<void(int, int)> progress;
        std::function<void(std::vector<BlurPhotoResult>)> done;
    };
    std::vector<Run> runs;
    SmartCullingModel::Analyzer analyzer() {
        // Captures this, so the engine has to outlive any model that uses the returned function.
        return [this](const PhotoGroupList& groups, const SmartCullingService::Sensitivity& level,
                      std::function<void(int, int)> progress, std::function<void(std::vector<BlurPhotoResult>)> done) {
            runs.push_back({groups, level, std::move(progress), std::move(done)});
        };
    }
};

class SmartCullingModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        photos = {group("a"), group("b"), group("c"), group("d")};
        model = std::make_unique<SmartCullingModel>(photos, QString("/shoot"));
        model->analyze = engine.analyzer();
        // Holds the scan back instead of running it. That is what lets a test see the scanning
        // screen, which would otherwise be over before startAnalysis returns.
        model->runner = [this](std::function<void()> block) { scans.push_back(std::move(block)); };
        // Reads the tree when the scan runs, so a test can change it between two runs.
        model->scanFolder = [this](const QString&) { return tree; };
    }
    void runScan() {
        ASSERT_EQ(scans.size(), 1u);
        // Moved out and the queue emptied before the call, so a scan queued by the block itself
        // would not be lost.
        auto block = std::move(scans.front());
        scans.clear();
        block();
        // Delivers what the block posted back to the main thread. Without it the model would still
        // show the scanning screen.
        QCoreApplication::processEvents();
    }

    PhotoGroupList photos;
    PhotoGroupList tree;
    ScriptedEngine engine;
    std::vector<std::function<void()>> scans;
    // Declared last and so destroyed first, while the engine, the queue and the tree used by its
    // callbacks still exist.
    std::unique_ptr<SmartCullingModel> model;
};

TEST_F(SmartCullingModelTest, TheGridsPhotosRunThroughProgressToTheResults) {
    EXPECT_EQ(model->screen(), Screen::start);
    EXPECT_EQ(model->currentFolderChoice(), "Folder saat ini (4 foto)");
    EXPECT_TRUE(model->sourcePickerEnabled());
    EXPECT_FALSE(model->showsSelectButton());
    EXPECT_FALSE(model->showsUseAllButton());
    EXPECT_FALSE(model->showsResetButton());
    model->setSensitivityLevel(SensitivityLevel::high);
    model->startAnalysis();
    ASSERT_EQ(engine.runs.size(), 1u);
    EXPECT_EQ(ids(engine.runs[0].groups), ids(photos));
    EXPECT_DOUBLE_EQ(engine.runs[0].level.blurCutoff, 0.60);
    EXPECT_EQ(model->screen(), Screen::progress);
    EXPECT_EQ(model->progressLine(), "Menganalisis manusia: 0 dari 4…");
    model->startAnalysis();  // while running: nothing
    EXPECT_EQ(engine.runs.size(), 1u);
    // The total of 99 is ignored: the model keeps the 4 it took from the group list, and uses only
    // the count done.
    engine.runs[0].progress(1, 99);
    EXPECT_EQ(model->progressDone(), 1);
    EXPECT_EQ(model->progressTotal(), 4);
    EXPECT_EQ(model->progressLine(), "Menganalisis manusia: 1 dari 4…");

    // "c" could not be read: no result. Results stay in analysis order.
    engine.runs[0].done({result(photos[3], BlurVerdict::blur), result(photos[0], BlurVerdict::sharp),
                         result(photos[1], BlurVerdict::blur)});
    EXPECT_EQ(model->screen(), Screen::results);
    // Counts the three results, not the four groups sent to the engine.
    EXPECT_EQ(model->countLine(), "3 foto dianalisis. Foto Borderline masuk Review agar Anda yang memutuskan.");
    EXPECT_EQ(model->blurCandidates().size() + model->reviewResults().size() + model->sharpResults().size(), 3u);
    // Blur results start out marked, so the user removes marks instead of setting them.
    EXPECT_EQ(model->selectedBlurIDs(), (QSet<QString>{"d", "b"}));
    EXPECT_EQ(model->resultTab(), ResultTab::blur);
    EXPECT_TRUE(model->showsSelectButton());
    EXPECT_EQ(model->selectButtonTitle(), "Pilih di Grid — Blur (2)");
    EXPECT_FALSE(model->showsUseAllButton()) << "the grid's photos were the source";
    EXPECT_TRUE(model->showsResetButton());
    // The marks are a set without order, so the groups are listed by walking the results. d comes
    // before b because the engine reported it first, although the grid has b first.
    EXPECT_EQ(ids(model->selectedGroups()), (QStringList{"d", "b"})) << "analysis order";
}

TEST_F(SmartCullingModelTest, MarksAreForBlurCardsOnly) {
    model->startAnalysis();
    engine.runs[0].done({result(photos[0], BlurVerdict::blur), result(photos[1], BlurVerdict::review),
                         result(photos[2], BlurVerdict::blur), result(photos[3], BlurVerdict::sharp)});
    // b is a review card and d a sharp one. Toggling them does nothing, so neither can slip into
    // the selection.
    model->toggleCard("b");
    model->toggleCard("d");
    EXPECT_EQ(model->selectedBlurIDs(), (QSet<QString>{"a", "c"}));
    model->toggleCard("c");
    EXPECT_EQ(ids(model->selectedGroups()), QStringList{"a"});
    model->toggleCard("c");
    // c was marked again a line earlier, giving a and c; removing a leaves c alone.
    model->toggleCard("a");
    EXPECT_EQ(ids(model->selectedGroups()), QStringList{"c"});
    model->clearSelection();
    EXPECT_FALSE(model->showsSelectButton());
    model->setResultTab(ResultTab::sharp);
    model->selectAllBlur();  // whatever tab is on show
    EXPECT_EQ(model->selectedBlurIDs(), (QSet<QString>{"a", "c"}));
    EXPECT_EQ(model->resultsOf(ResultTab::review).size(), 1u);
}

TEST_F(SmartCullingModelTest, AnEmptyGridGoesStraightToAResultOfZero) {
    // Set beforehand to show that an empty run leaves the tab alone, whereas a run with blur
    // results switches to the blur tab.
    model->setResultTab(ResultTab::sharp);
    model->setInputs({}, QString("/shoot"));
    model->startAnalysis();
    EXPECT_TRUE(engine.runs.empty());
    EXPECT_EQ(model->screen(), Screen::results);
    EXPECT_EQ(model->countLine().left(2), "0 ");
    EXPECT_EQ(model->resultTab(), ResultTab::sharp) << "kept";
    // One and not zero, so a fraction of done over total stays defined.
    EXPECT_EQ(model->progressTotal(), 1);
}

TEST_F(SmartCullingModelTest, TheSubfolderSourceScansThenAnalysesVideosToo) {
    // The video is passed to the engine like the photos: the run below receives all three groups
    // in scan order.
    const PhotoGroupPtr clip = group("/shoot/x\nclip.mov", "x/clip.MOV");
    tree = {group("/shoot\na"), clip, group("/shoot/x\ne")};
    model->setIncludeSubfolders(true);
    EXPECT_TRUE(model->showsUseAllButton() == false);
    model->startAnalysis();
    EXPECT_EQ(model->screen(), Screen::scanning);
    model->startAnalysis();
    // The second start during a scan is ignored; another block in the queue would have led to a
    // second run.
    EXPECT_EQ(scans.size(), 1u);
    runScan();
    EXPECT_EQ(model->screen(), Screen::progress);
    ASSERT_EQ(engine.runs.size(), 1u);
    EXPECT_EQ(ids(engine.runs[0].groups), ids(tree));
    EXPECT_TRUE(model->showsUseAllButton()) << "shown already while the run goes on";
    engine.runs[0].done({result(tree[0], BlurVerdict::sharp)});
    EXPECT_EQ(ids(model->analysisGroups()), ids(tree)) << "groups without a result stay in the set";

    // Starting again keeps the choices and the last run's set.
    model->reset();
    EXPECT_EQ(model->screen(), Screen::start);
    EXPECT_TRUE(model->includeSubfolders());
    EXPECT_TRUE(model->showsUseAllButton());
    EXPECT_FALSE(model->showsResetButton());
    EXPECT_TRUE(model->results().empty());

    // A scan that finds nothing goes to a result of zero.
    tree.clear();
    model->startAnalysis();
    runScan();
    EXPECT_EQ(model->screen(), Screen::results);
    // Still the one earlier run: an empty scan skips the engine. It also replaces the previous
    // set, which is why the use-all button disappears.
    EXPECT_EQ(engine.runs.size(), 1u);
    EXPECT_FALSE(model->showsUseAllButton());
}

TEST_F(SmartCullingModelTest, WithoutAnOpenFolderTheGridsPhotosAreAnalysed) {
    // Built without a folder and outside the fixture, so just the engine is replaced. The run has
    // to start at once, with no scan in between.
    SmartCullingModel noFolder(photos, std::nullopt);
    noFolder.analyze = engine.analyzer();
    EXPECT_FALSE(noFolder.sourcePickerEnabled());
    // Refused without a folder, so the flag stays false even when set from code and not through
    // the disabled picker.
    noFolder.setIncludeSubfolders(true);
    EXPECT_FALSE(noFolder.includeSubfolders());
    noFolder.startAnalysis();
    ASSERT_EQ(engine.runs.size(), 1u);
    EXPECT_EQ(ids(engine.runs[0].groups), ids(photos));
}

TEST_F(SmartCullingModelTest, ANewRunReplacesTheResultsAndAClosedSheetDropsLateReports) {
    model->startAnalysis();
    engine.runs[0].done({result(photos[0], BlurVerdict::blur)});
    // The removed mark and the review tab belong to the first run. Neither may carry over to the
    // second, which marks b and c afresh and opens on blur.
    model->toggleCard("a");
    model->setResultTab(ResultTab::review);
    model->reset();
    model->setSensitivityLevel(SensitivityLevel::low);
    model->startAnalysis();
    ASSERT_EQ(engine.runs.size(), 2u);
    EXPECT_DOUBLE_EQ(engine.runs[1].level.reviewBand, 0.09);
    engine.runs[1].done({result(photos[1], BlurVerdict::blur), result(photos[2], BlurVerdict::blur)});
    EXPECT_EQ(model->selectedBlurIDs(), (QSet<QString>{"b", "c"}));
    EXPECT_EQ(model->resultTab(), ResultTab::blur);

    model->reset();
    model->startAnalysis();
    // A copy of the run, holding its own callbacks, as a worker would still hold them after the
    // sheet is gone.
    auto late = engine.runs[2];
    // Resets the pointer and so destroys the model, unlike model->reset() above, which returns it
    // to the start screen.
    model.reset();  // the sheet closed mid-run
    late.progress(1, 4);
    // There is no model left to check. The test holds if these late calls return without reaching
    // the destroyed object.
    late.done({result(photos[0], BlurVerdict::blur)});
}

TEST(SmartCullingTexts, LevelsAndCardLines) {
    EXPECT_EQ(title(SensitivityLevel::low), "Rendah");
    EXPECT_EQ(rawValue(SensitivityLevel::high), "high");
    EXPECT_EQ(description(SensitivityLevel::normal),
              "Keseimbangan antara menemukan blur dan mengurangi false positive.");
    EXPECT_DOUBLE_EQ(serviceValue(SensitivityLevel::normal).blurCutoff, 0.52);
    EXPECT_EQ(title(ResultTab::sharp), "Tajam");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Percentages are cut off, not rounded: 0.876 shows 87, and 0.999 stays at 99 so that 100
    // means a full score. NaN, infinities and 1e300 show a dash, since converting them to an
    // integer is undefined in C++.
    struct Case {
        double value;
        QString shown;
    } percents[] = {{0.876, "87"}, {0.999, "99"}, {1.0, "100"}, {0.0, "0"}, {0.5, "50"},
                    {nan, "–"},    {inf, "–"},    {-inf, "–"},  {1e300, "–"}};
    for (const Case& c : percents)
        EXPECT_EQ(wholePercent(c.value), c.shown) << c.value;

    const PhotoGroupPtr g = group("a");
    BlurPhotoResult sharp = result(g, BlurVerdict::sharp, 0.734, 0.876);
    EXPECT_EQ(focusLine(sharp), "Fokus 73%");
    EXPECT_EQ(noteLine(sharp), "Confidence 87%");
    EXPECT_EQ(areaLine(sharp), "• 2 area");
    BlurPhotoResult odd = result(g, BlurVerdict::blur, nan, nan);
    EXPECT_EQ(focusLine(odd), "Fokus –");
    EXPECT_EQ(noteLine(odd), "Confidence –");
    // A review card gives its fixed advice in place of the confidence, so the 0.2 does not appear.
    BlurPhotoResult review = result(g, BlurVerdict::review, nan, 0.2);
    EXPECT_EQ(noteLine(review), "Skor dekat batas — periksa visual sebelum memilih.");
}

QImage noise(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    QRandomGenerator rng(11);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int v = static_cast<int>(rng.bounded(256));
            img.setPixel(x, y, qRgb(v, v, v));
        }
    return img;
}

TEST(SmartCullingRealRun, ASharpPhotoAndItsBlurredCopy) {
    QTemporaryDir dir;
    // Shrinking to 48 × 32 averages blocks of about 10 × 10 random pixels, which removes the fine
    // contrast. Enlarging brings back the size but not the detail.
    const QImage sharp = noise(480, 320);
    // Down to a tenth and back: the same picture, softly blurred.
    const QImage blurred = sharp.scaled(48, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                               .scaled(480, 320, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    ASSERT_TRUE(sharp.save(dir.filePath("sharp.png")));
    ASSERT_TRUE(blurred.save(dir.filePath("soft.png")));
    PhotoGroupList groups{makePhotoGroup("sharp", "sharp.png", {dir.filePath("sharp.png")}, 0, 0, CullingFlag::none),
                          makePhotoGroup("soft", "soft.png", {dir.filePath("soft.png")}, 0, 0, CullingFlag::none)};
    // No callback is replaced here, so files, worker threads and measuring all take part. The long
    // wait below allows for slow machines.
    SmartCullingModel model(groups, dir.path());  // the real engine
    model.startAnalysis();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return model.didAnalyze(); }, 60000));
    ASSERT_EQ(model.results().size(), 2u);
    EXPECT_EQ(model.results()[0].id, "sharp");
    EXPECT_EQ(model.results()[0].verdict, BlurVerdict::sharp);
    EXPECT_EQ(model.results()[1].verdict, BlurVerdict::blur);
    EXPECT_GT(model.results()[0].sharpness, model.results()[1].sharpness);
    // The selection comes from the real verdicts: the blurred copy is marked without any click,
    // the sharp photo is not.
    EXPECT_EQ(ids(model.selectedGroups()), QStringList{"soft"});
    EXPECT_EQ(model.progressDone(), 2);
}

} // namespace
