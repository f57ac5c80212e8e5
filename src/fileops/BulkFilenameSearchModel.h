#pragma once
// The state of the bulk filename search sheet, without widgets: the chosen
// folder, the kept groups of the last run, the result and the hand-confirmed
// candidates, and the run itself (one background block, a generation stamp
// compared on the main thread, a cancellation token the folder scan polls).
// Every field belongs to the main thread; the view reads them after changed().
#include "fileops/BulkFilenameMatcher.h"
#include "library/PhotoGroup.h"
#include "platform/core/DateSortCancellation.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

class BulkFilenameSearchModel : public QObject {
    Q_OBJECT
public:
    // A folder tree read for matching; ok false with the error's description.
    struct ScanOutcome {
        bool ok = true;
        QString error;
        PhotoGroupList groups;
    };
    // Synchronous, on the background thread; polls isCancelled between files.
    using Scanner = std::function<ScanOutcome(const QString& folder, std::function<bool()> isCancelled)>;
    // Synchronous, on the background thread.
    using Matcher = std::function<BulkFilenameMatchResult(const QString& text, const PhotoGroupList& groups)>;
    // Runs the block off the main thread.
    using Runner = std::function<void(std::function<void()> block)>;

    // What the sheet hands back: the folder, every group of the searched
    // tree, the matched groups (each id once) and the label, if any.
    struct Outcome {
        QString folder;
        PhotoGroupList allGroups;
        PhotoGroupList matchedGroups;
        std::optional<int> label;
    };

    explicit BulkFilenameSearchModel(QObject* parent = nullptr);
    ~BulkFilenameSearchModel() override;

    // From the presenter; may change while the sheet is shown.
    void setInitialFolder(const std::optional<QString>& folder) { initialFolder_ = folder; }
    void setPreloaded(const std::optional<QString>& folder, PhotoGroupList groups);

    // Replaceable work (tests script it).
    Scanner scanner;
    Matcher matcher;
    Runner runner;

    // Events.
    void sheetShown();
    void sheetClosed();
    void inputChanged();
    void folderChosen(const QString& folder);
    void runMatch(const QString& text);
    void toggleSuggestion(const QString& suggestionID);
    void setChosenLabel(int label);
    // The outcome "Tampilkan & Pilih Hasil" hands over, or none when it does nothing.
    std::optional<Outcome> outcome() const;

    // State.
    const std::optional<QString>& chosenFolder() const { return chosenFolder_; }
    const std::optional<QString>& scannedFolder() const { return scannedFolder_; }
    const std::optional<PhotoGroupList>& scannedGroups() const { return scannedGroups_; }
    const std::optional<BulkFilenameMatchResult>& result() const { return result_; }
    const std::optional<QString>& scanError() const { return scanError_; }
    bool isMatching() const { return isMatching_; }
    const QSet<QString>& pickedSuggestionIDs() const { return pickedSuggestionIDs_; }
    const std::shared_ptr<DateSortCancellation>& scanTask() const { return scanTask_; }
    const QUuid& generation() const { return generation_; }
    int chosenLabel() const { return chosenLabel_; }
    // How many runs scanned the folder tree (the rest reused a list).
    int scanCount() const { return scanCount_; }
    // Grows whenever the result is replaced or cleared.
    int resultRevision() const { return resultRevision_; }

    // Enabled states; textIsBlank: the text is empty after trimming white space.
    bool canChooseFolder() const { return !isMatching_; }
    bool canEditText() const { return !isMatching_; }
    bool canRun(bool textIsBlank) const { return chosenFolder_ && !textIsBlank && !isMatching_; }
    bool canApply() const;

    // The four lines that follow the language, and the copied names.
    QString headline(bool english) const;
    QString notFoundTitle(bool english) const;
    QString ambiguousLine(bool english) const;
    QString confirmedLine(bool english) const;
    QString missingNamesShown() const;   // joined with ", "
    QString missingNamesCopied() const;  // one a line, no line feed after the last

    // True when the text holds no character other than white space, without copying it.
    static bool isBlank(QStringView text);

signals:
    void changed();

private:
    void clearResult();
    void cancelRun();
    void finishRun(const QUuid& stamp, const std::shared_ptr<DateSortCancellation>& token, const QString& folder,
                   PhotoGroupList groups, BulkFilenameMatchResult result);
    void failRun(const QUuid& stamp, const QString& error);

    std::optional<QString> initialFolder_;
    std::optional<QString> preloadedFolder_;
    PhotoGroupList preloadedGroups_;

    std::optional<QString> chosenFolder_;
    std::optional<QString> scannedFolder_;
    std::optional<PhotoGroupList> scannedGroups_;
    std::optional<BulkFilenameMatchResult> result_;
    std::optional<QString> scanError_;
    bool isMatching_ = false;
    QSet<QString> pickedSuggestionIDs_;
    std::shared_ptr<DateSortCancellation> scanTask_;
    QUuid generation_ = QUuid::createUuid();
    int chosenLabel_ = -1;
    int scanCount_ = 0;
    int resultRevision_ = 0;
};
