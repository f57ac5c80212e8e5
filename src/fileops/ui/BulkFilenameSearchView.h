#pragma once
// The bulk filename search sheet: choose a folder, paste a client's list,
// search the whole tree, review found, missing and ambiguous names, confirm
// near misses by hand, pick a label and hand the outcome back. The pasted
// text belongs to the presenter: the editor is filled from it once and writes
// its changes back, so the list outlives the sheet. The sheet writes nothing
// else; its state lives in BulkFilenameSearchModel.
#include "fileops/BulkFilenameSearchModel.h"

#include <QDialog>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QListView;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class QWidget;
class BulkSuggestionListModel;

class BulkFilenameSearchView : public QDialog {
    Q_OBJECT
public:
    // The presenter's text.
    struct InputBinding {
        std::function<QString()> read;
        std::function<void(const QString&)> write;
    };
    // A folder panel: prompt, start folder; the chosen folder or none.
    using FolderChooser = std::function<std::optional<QString>(const QString& prompt, const std::optional<QString>& start)>;

    BulkFilenameSearchView(InputBinding input, FolderChooser chooseFolder, QWidget* parent = nullptr);
    ~BulkFilenameSearchView() override;

    std::function<void()> onCancel;
    std::function<void(const BulkFilenameSearchModel::Outcome&)> onApply;

    BulkFilenameSearchModel& model() { return *model_; }

    // The presenter's text changed on its side.
    void inputChangedOutside();
    // Writes a pending edit back to the presenter now.
    void flushInput();

    // Controls, for tests.
    QPlainTextEdit* editor() const { return editor_; }
    QPushButton* chooseFolderButton() const { return chooseButton_; }
    QPushButton* runButton() const { return runButton_; }
    QPushButton* applyButton() const { return applyButton_; }
    QPushButton* closeButton() const { return closeButton_; }
    QPushButton* copyMissingButton() const { return copyButton_; }
    QComboBox* labelPicker() const { return labelPicker_; }
    QListView* suggestionList() const { return suggestions_; }
    QLabel* folderLabel() const { return folderLabel_; }
    QLabel* headlineLabel() const { return headline_; }
    QLabel* errorLabel() const { return error_; }
    QWidget* runningIndicator() const { return running_; }
    QPlainTextEdit* missingText() const { return missingText_; }

    void chooseFolder();
    void runMatch();
    void apply();
    void copyMissingNames();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void build();
    void textEdited();
    bool editorIsBlank() const;
    void refresh();
    void refreshResult();
    void applyColours();

    BulkFilenameSearchModel* model_;
    InputBinding input_;
    FolderChooser chooser_;
    QString lastWritten_;
    bool inputDirty_ = false;
    bool shownOnce_ = false;
    int shownRevision_ = -1;
    QTimer* writeBack_ = nullptr;

    QPushButton* closeButton_ = nullptr;
    QLabel* folderLabel_ = nullptr;
    QPushButton* chooseButton_ = nullptr;
    QPlainTextEdit* editor_ = nullptr;
    QWidget* running_ = nullptr;
    QPushButton* runButton_ = nullptr;
    QLabel* error_ = nullptr;
    QWidget* resultBlock_ = nullptr;
    QLabel* headline_ = nullptr;
    QWidget* missingBlock_ = nullptr;
    QLabel* missingTitle_ = nullptr;
    QPlainTextEdit* missingText_ = nullptr;
    QPushButton* copyButton_ = nullptr;
    QLabel* ambiguous_ = nullptr;
    QWidget* suggestionBlock_ = nullptr;
    QListView* suggestions_ = nullptr;
    BulkSuggestionListModel* suggestionModel_ = nullptr;
    QLabel* confirmed_ = nullptr;
    QLabel* noNames_ = nullptr;
    QComboBox* labelPicker_ = nullptr;
    QPushButton* applyButton_ = nullptr;
    QList<QLabel*> secondaryLabels_;
};
