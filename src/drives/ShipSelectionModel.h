#pragma once
// The selection state of the ship sheet, which hands chosen photos to an
// editing application: a decision filter and colour labels decide which
// groups take part, a file kind which of their files are opened. Every
// derived value is computed from the live state when read. Main thread only;
// it never changes a photo and never touches a file.
#include "fileops/MoveOptions.h"
#include "library/EditorAppOption.h"
#include "library/PhotoGroup.h"
#include "platform/core/StateFields.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class ShipSelectionModel : public QObject {
    Q_OBJECT
public:
    enum class FlagFilter { all, pick, consider, reject };
    static constexpr std::array<FlagFilter, 4> flagFilters = {FlagFilter::all, FlagFilter::pick, FlagFilter::consider,
                                                              FlagFilter::reject};
    static QString flagLabel(FlagFilter filter);
    static inline const QString lastUsedAppKey = QStringLiteral("shipLastUsedAppPath");

    // options (with the chosen file kind), the chosen groups, an unused flag
    // (always empty) and the chosen application's path.
    using ConfirmHandler =
        std::function<void(const MoveOptions&, const PhotoGroupList&, std::optional<bool>, const QString& appURL)>;

    ShipSelectionModel(PhotoGroupList allGroups, PhotoGroupList initialGroups, std::function<void()> onCancel,
                       ConfirmHandler onConfirm, QObject* parent = nullptr);

    const PhotoGroupList& allGroups() const { return allGroups_; }
    const PhotoGroupList& initialGroups() const { return initialGroups_; }

    // Each assignment is announced, an unchanged value too.
    VELMORINE_PUBLISHED_FIELD(FlagFilter, flagFilter, setFlagFilter) = FlagFilter::all;
    VELMORINE_PUBLISHED_FIELD(MoveFileHandling, editorFileType, setEditorFileType) = MoveFileHandling::both;
    VELMORINE_PUBLISHED_FIELD(std::vector<EditorAppOption>, candidateApps, setCandidateApps);
    VELMORINE_PUBLISHED_FIELD(bool, findingApps, setFindingApps) = false;

public:
    const QSet<int>& selectedLabels() const { return selectedLabels_; }
    // Labels 1 to 7; "no colour" cannot be chosen.
    void toggleLabel(int label);
    void clear();
    const MoveOptions& options() const { return options_; }

    // The stored setting, read live.
    QString lastUsedAppPath() const;
    void setLastUsedAppPath(const QString& path);
    std::optional<EditorAppOption> chosenApp() const;

    PhotoGroupList resolvedGroups() const;
    int flagCount(FlagFilter filter) const;
    int labelCount(int label) const;
    int rawCount() const;
    int jpegCount() const;
    int videoCount() const;
    QStringList filteredURLs() const;
    bool canConfirm() const;
    QString fileTypeSummary() const;
    QString footerLabel() const;
    QString footerSummaryLine() const;

    void cancel();
    void confirm();

signals:
    void willChange();
    void changed();

private:
    static bool passes(FlagFilter filter, const PhotoGroup& group);
    int countFiles(const std::function<bool(const QString&)>& test) const;

    PhotoGroupList allGroups_;
    PhotoGroupList initialGroups_;
    std::function<void()> onCancel_;
    ConfirmHandler onConfirm_;
    QSet<int> selectedLabels_;
    MoveOptions options_;
};
