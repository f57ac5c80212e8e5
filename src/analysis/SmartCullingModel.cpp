/*
 * Takes the sheet from its start screen through scan and analysis to results, and emits changed()
 * so that a view can read the state again. startAnalysis() uses the groups at hand or first scans
 * the root folder through the runner; both ways lead to runAnalysis(), which gives the list to the
 * engine and takes results back by callback. The callbacks hold a QPointer, which turns null once
 * the model is destroyed. The free functions turn levels, tabs and measures into display text and
 * engine values.
 */
#include "analysis/SmartCullingModel.h"

#include "analysis/SmartCullingService.h"
#include "library/PhotoLibraryService.h"
#include "platform/core/Dispatch.h"

#include <QPointer>
#include <cmath>

namespace SmartCullingSheet {

QString rawValue(SensitivityLevel level) {
    switch (level) {
    case SensitivityLevel::low:
        return QStringLiteral("low");
    case SensitivityLevel::normal:
        return QStringLiteral("normal");
    case SensitivityLevel::high:
        return QStringLiteral("high");
    }
    return QString();
}

QString title(SensitivityLevel level) {
    switch (level) {
    case SensitivityLevel::low:
        return QStringLiteral("Rendah");
    case SensitivityLevel::normal:
        return QStringLiteral("Normal");
    case SensitivityLevel::high:
        return QStringLiteral("Tinggi");
    }
    return QString();
}

QString description(SensitivityLevel level) {
    switch (level) {
    case SensitivityLevel::low:
        return QStringLiteral("Hanya menandai foto yang sangat mungkin blur.");
    case SensitivityLevel::normal:
        return QStringLiteral("Keseimbangan antara menemukan blur dan mengurangi false positive.");
    case SensitivityLevel::high:
        return QStringLiteral("Lebih agresif; lebih banyak foto masuk Review.");
    }
    return QString();
}

SmartCullingService::Sensitivity serviceValue(SensitivityLevel level) {
    switch (level) {
    case SensitivityLevel::low:
        return SmartCullingService::lowSensitivity;
    case SensitivityLevel::normal:
        return SmartCullingService::normalSensitivity;
    case SensitivityLevel::high:
        return SmartCullingService::highSensitivity;
    }
    // A value outside the enumerators falls back to the normal band, not to an error.
    return SmartCullingService::normalSensitivity;
}

QString title(ResultTab tab) {
    switch (tab) {
    case ResultTab::blur:
        return QStringLiteral("Blur");
    case ResultTab::review:
        return QStringLiteral("Review");
    case ResultTab::sharp:
        return QStringLiteral("Tajam");
    }
    return QString();
}

QString wholePercent(double value) {
    const double scaled = value * 100.0;
    // Casting a value that is not a number (or beyond any integer) is undefined.
    if (!std::isfinite(scaled) || std::fabs(scaled) > 1e12)
        return QStringLiteral("–");
    // Truncating means 0.519 shows 51 and 0.999 shows 99, so 100 appears only for a full measure.
    return QString::number(static_cast<qint64>(std::trunc(scaled)));
}

QString focusLine(const BlurPhotoResult& result) {
    const QString percent = wholePercent(result.sharpness);
    // The dash stands without a percent sign: 0.519 reads "Fokus 51%", a sharpness that is not a
    // number "Fokus –".
    return QStringLiteral("Fokus ") + percent + (percent == QStringLiteral("–") ? QString() : QStringLiteral("%"));
}

QString areaLine(const BlurPhotoResult& result) {
    return QStringLiteral("• ") + QString::number(result.targetCount) + QStringLiteral(" area");
}

QString noteLine(const BlurPhotoResult& result) {
    // With a band of 0.10, resultConfidence() stays at about 33 percent or less inside review, so
    // the card gives advice in place of the figure.
    if (result.verdict == BlurVerdict::review)
        return QStringLiteral("Skor dekat batas — periksa visual sebelum memilih.");
    const QString percent = wholePercent(result.confidence);
    return QStringLiteral("Confidence ") + percent +
           (percent == QStringLiteral("–") ? QString() : QStringLiteral("%"));
}

} // namespace SmartCullingSheet

// Fills the three hooks with working defaults; replace them before startAnalysis(). An empty
// scanFolder counts as an empty folder, but runner and analyze must be callable.
SmartCullingModel::SmartCullingModel(PhotoGroupList groups, std::optional<QString> rootFolder, QObject* parent)
    : QObject(parent), groups_(std::move(groups)), rootFolder_(std::move(rootFolder)) {
    scanFolder = [](const QString& folder) { return PhotoLibraryService::loadGroupsRecursively(folder, false); };
    runner = [](std::function<void()> block) { Dispatch::global(Dispatch::Priority::utility, std::move(block)); };
    analyze = [](const PhotoGroupList& list, const SmartCullingService::Sensitivity& level,
                 std::function<void(int, int)> progress, std::function<void(std::vector<BlurPhotoResult>)> done) {
        SmartCullingService::detectBlur(list, level, std::move(progress), std::move(done));
    };
}

// Replaces the inputs alone. Results, marks and analysisGroups_ still describe the last run.
void SmartCullingModel::setInputs(PhotoGroupList groups, std::optional<QString> rootFolder) {
    groups_ = std::move(groups);
    rootFolder_ = std::move(rootFolder);
    emit changed();
}

void SmartCullingModel::setIncludeSubfolders(bool value) {
    // Without an open folder the choice stays on the grid's photos.
    if (value && !rootFolder_)
        return;
    if (value == includeSubfolders_)
        return;
    includeSubfolders_ = value;
    emit changed();
}

void SmartCullingModel::setSensitivityLevel(SensitivityLevel level) {
    if (level == sensitivityLevel_)
        return;
    sensitivityLevel_ = level;
    emit changed();
}

// startAnalysis() leaves didAnalyze_ as it was while a folder is scanned, so scanning has to be
// tested before results.
SmartCullingModel::Screen SmartCullingModel::screen() const {
    if (isScanningSubfolders_)
        return Screen::scanning;
    if (isAnalyzing_)
        return Screen::progress;
    if (didAnalyze_)
        return Screen::results;
    return Screen::start;
}

void SmartCullingModel::startAnalysis() {
    // One run at a time: a call during a scan or an analysis is ignored.
    if (isAnalyzing_ || isScanningSubfolders_)
        return;
    // Both are tested because setInputs() can take the folder away while the subfolder choice
    // stays on; the run then uses groups_.
    if (includeSubfolders_ && rootFolder_) {
        isScanningSubfolders_ = true;
        emit changed();
        QPointer<SmartCullingModel> self(this);
        // Folder and scan function are copied: the block runs off the main thread, where the
        // model's fields must not be read.
        const QString folder = *rootFolder_;
        FolderScan scan = scanFolder;
        runner([self, folder, scan] {
            PhotoGroupList found = scan ? scan(folder) : PhotoGroupList();
            Dispatch::onMain([self, found = std::move(found)] {
                // Tested here on the main thread, where the model lives, and not in the background
                // block.
                if (!self)
                    return;
                self->analysisGroups_ = found;
                // Cleared before runAnalysis(), whose changed() then leads straight to progress,
                // or to results for an empty list.
                self->isScanningSubfolders_ = false;
                self->runAnalysis(found);
            });
        });
        return;
    }
    analysisGroups_ = groups_;
    runAnalysis(groups_);
}

// Expects analysisGroups_ to hold the same list already, since the progress texts count that field
// and not the argument.
void SmartCullingModel::runAnalysis(const PhotoGroupList& list) {
    // An empty list finishes at once as an analysed run with no results; the engine is not called.
    if (list.empty()) {
        results_.clear();
        didAnalyze_ = true;
        emit changed();
        return;
    }
    isAnalyzing_ = true;
    didAnalyze_ = false;
    progressDone_ = 0;
    emit changed();
    QPointer<SmartCullingModel> self(this);
    analyze(
        list, SmartCullingSheet::serviceValue(sensitivityLevel_),
        [self](int done, int) {
            if (!self)
                return;
            // The engine's total is ignored; progressTotal() derives it from analysisGroups_.
            self->progressDone_ = done;
            emit self->changed();
        },
        [self](std::vector<BlurPhotoResult> delivered) {
            if (!self)
                return;
            self->results_ = std::move(delivered);
            // A run ends with its blur results marked and the marks of an earlier run gone.
            self->selectedBlurIDs_.clear();
            for (const BlurPhotoResult& r : self->results_) {
                if (r.verdict == BlurVerdict::blur)
                    self->selectedBlurIDs_.insert(r.id);
            }
            self->resultTab_ = ResultTab::blur;
            self->isAnalyzing_ = false;
            self->didAnalyze_ = true;
            emit self->changed();
        });
}

// Clearing didAnalyze_ leads back to the start screen. Level, source and analysisGroups_ are kept
// for the next run.
void SmartCullingModel::reset() {
    results_.clear();
    selectedBlurIDs_.clear();
    didAnalyze_ = false;
    emit changed();
}

void SmartCullingModel::setResultTab(ResultTab tab) {
    if (tab == resultTab_)
        return;
    resultTab_ = tab;
    emit changed();
}

// Only blur results can be marked; a review or sharp card, or an unknown id, changes nothing and
// emits nothing.
void SmartCullingModel::toggleCard(const QString& id) {
    for (const BlurPhotoResult& r : results_) {
        if (r.id != id)
            continue;
        if (r.verdict != BlurVerdict::blur)
            return;
        // QSet::remove() returns false when the id was not there, which makes this a toggle with
        // one lookup for the test.
        if (!selectedBlurIDs_.remove(id))
            selectedBlurIDs_.insert(id);
        emit changed();
        return;
    }
}

void SmartCullingModel::selectAllBlur() {
    QSet<QString> ids;
    for (const BlurPhotoResult& r : results_) {
        if (r.verdict == BlurVerdict::blur)
            ids.insert(r.id);
    }
    selectedBlurIDs_ = ids;
    emit changed();
}

void SmartCullingModel::clearSelection() {
    selectedBlurIDs_.clear();
    emit changed();
}

std::vector<BlurPhotoResult> SmartCullingModel::withVerdict(BlurVerdict verdict) const {
    std::vector<BlurPhotoResult> out;
    for (const BlurPhotoResult& r : results_) {
        if (r.verdict == verdict)
            out.push_back(r);
    }
    return out;
}

std::vector<BlurPhotoResult> SmartCullingModel::resultsOf(ResultTab tab) const {
    switch (tab) {
    case ResultTab::blur:
        return blurCandidates();
    case ResultTab::review:
        return reviewResults();
    case ResultTab::sharp:
        return sharpResults();
    }
    return {};
}

QString SmartCullingModel::currentFolderChoice() const {
    return QStringLiteral("Folder saat ini (") + QString::number(groups_.size()) + QStringLiteral(" foto)");
}

QString SmartCullingModel::progressLine() const {
    return QStringLiteral("Menganalisis manusia: ") + QString::number(progressDone_) + QStringLiteral(" dari ") +
           QString::number(analysisGroups_.size()) + QStringLiteral("…");
}

// Counts results, which can be fewer than the groups analysed, as the engine leaves out photos it
// could not measure.
QString SmartCullingModel::countLine() const {
    return QString::number(results_.size()) +
           QStringLiteral(" foto dianalisis. Foto Borderline masuk Review agar Anda yang memutuskan.");
}

QString SmartCullingModel::selectButtonTitle() const {
    return QStringLiteral("Pilih di Grid — Blur (") + QString::number(selectedBlurIDs_.size()) + QLatin1Char(')');
}

PhotoGroupList SmartCullingModel::selectedGroups() const {
    PhotoGroupList out;
    // Walks the results and not the set, because a QSet has no order to rely on.
    for (const BlurPhotoResult& r : results_) {
        if (selectedBlurIDs_.contains(r.id))
            out.push_back(r.group);
    }
    return out;
}
