#pragma once
// The state of the smart-culling sheet, without widgets: the source and level
// chosen, the folder scan and the analysis run, the results with their three
// verdict lists, the marked blur candidates and what the footer hands back.
// Every field belongs to the main thread. The scan and the engine are
// replaceable, so tests script progress and results; a run cannot be
// cancelled, and a closed sheet simply drops what it reports.
#include "analysis/BlurPhotoResult.h"
#include "analysis/Sensitivity.h"
#include "library/PhotoGroup.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace SmartCullingSheet {

enum class SensitivityLevel { low, normal, high };
inline constexpr std::array<SensitivityLevel, 3> allLevels{SensitivityLevel::low, SensitivityLevel::normal,
                                                           SensitivityLevel::high};
QString rawValue(SensitivityLevel level);
QString title(SensitivityLevel level);
QString description(SensitivityLevel level);
SmartCullingService::Sensitivity serviceValue(SensitivityLevel level);

enum class ResultTab { blur, review, sharp };
QString title(ResultTab tab);

// The whole-number percent of a measure in 0...1, truncated; "–" when it is not a number.
QString wholePercent(double value);
// The card's lines.
QString focusLine(const BlurPhotoResult& result);
QString areaLine(const BlurPhotoResult& result);
QString noteLine(const BlurPhotoResult& result);

} // namespace SmartCullingSheet

class SmartCullingModel : public QObject {
    Q_OBJECT
public:
    using SensitivityLevel = SmartCullingSheet::SensitivityLevel;
    using ResultTab = SmartCullingSheet::ResultTab;

    // Reads every group under the folder; on a background thread.
    using FolderScan = std::function<PhotoGroupList(const QString& folder)>;
    // Runs the scan off the main thread.
    using Runner = std::function<void(std::function<void()> block)>;
    // The engine: progress and completion on the main thread.
    using Analyzer = std::function<void(const PhotoGroupList& groups, const SmartCullingService::Sensitivity& level,
                                        std::function<void(int done, int total)> progress,
                                        std::function<void(std::vector<BlurPhotoResult>)> completion)>;

    explicit SmartCullingModel(PhotoGroupList groups, std::optional<QString> rootFolder, QObject* parent = nullptr);

    // The window's inputs, taken again whenever it changes them.
    void setInputs(PhotoGroupList groups, std::optional<QString> rootFolder);

    FolderScan scanFolder;
    Runner runner;
    Analyzer analyze;

    // Actions.
    void setIncludeSubfolders(bool value);
    void setSensitivityLevel(SensitivityLevel level);
    void startAnalysis();
    void reset();
    void setResultTab(ResultTab tab);
    void toggleCard(const QString& id);
    void selectAllBlur();
    void clearSelection();

    // The screens, chosen in this order.
    enum class Screen { scanning, progress, results, start };
    Screen screen() const;

    // Inputs and state.
    const PhotoGroupList& groups() const { return groups_; }
    const std::optional<QString>& rootFolder() const { return rootFolder_; }
    const std::vector<BlurPhotoResult>& results() const { return results_; }
    int progressDone() const { return progressDone_; }
    bool isAnalyzing() const { return isAnalyzing_; }
    bool didAnalyze() const { return didAnalyze_; }
    bool includeSubfolders() const { return includeSubfolders_; }
    const PhotoGroupList& analysisGroups() const { return analysisGroups_; }
    SensitivityLevel sensitivityLevel() const { return sensitivityLevel_; }
    const QSet<QString>& selectedBlurIDs() const { return selectedBlurIDs_; }
    ResultTab resultTab() const { return resultTab_; }

    std::vector<BlurPhotoResult> blurCandidates() const { return withVerdict(BlurVerdict::blur); }
    std::vector<BlurPhotoResult> reviewResults() const { return withVerdict(BlurVerdict::review); }
    std::vector<BlurPhotoResult> sharpResults() const { return withVerdict(BlurVerdict::sharp); }
    std::vector<BlurPhotoResult> resultsOf(ResultTab tab) const;
    int progressTotal() const { return std::max(1, int(analysisGroups_.size())); }

    // The start screen's texts.
    bool sourcePickerEnabled() const { return rootFolder_.has_value(); }
    QString currentFolderChoice() const;
    QString progressLine() const;
    QString countLine() const;

    // The footer: which buttons show, and what the hand-back buttons give.
    bool showsSelectButton() const { return !selectedBlurIDs_.isEmpty(); }
    QString selectButtonTitle() const;
    bool showsUseAllButton() const { return includeSubfolders_ && !analysisGroups_.empty(); }
    bool showsResetButton() const { return didAnalyze_; }
    // The marked groups in analysis order.
    PhotoGroupList selectedGroups() const;

signals:
    void changed();

private:
    void runAnalysis(const PhotoGroupList& list);
    std::vector<BlurPhotoResult> withVerdict(BlurVerdict verdict) const;

    PhotoGroupList groups_;
    std::optional<QString> rootFolder_;
    std::vector<BlurPhotoResult> results_;
    int progressDone_ = 0;
    bool isAnalyzing_ = false;
    bool didAnalyze_ = false;
    bool includeSubfolders_ = false;
    PhotoGroupList analysisGroups_;
    bool isScanningSubfolders_ = false;
    SensitivityLevel sensitivityLevel_ = SensitivityLevel::normal;
    QSet<QString> selectedBlurIDs_;
    ResultTab resultTab_ = ResultTab::blur;
};
