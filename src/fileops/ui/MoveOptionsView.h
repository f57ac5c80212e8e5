#pragma once
// The options of a copy or move, shown over the window before the run: which
// files take part (kind, colour), the subfolder splits, overwrite, companion
// WAV files and how the destination is found, with live counts and a
// one-sentence summary. It reads and writes no files itself (the companion
// WAV count is looked up once, off the main thread) and never closes itself:
// both buttons, Esc and Return report through the callbacks, and the
// presenter closes it.
#include "fileops/MoveOptions.h"
#include "fileops/MoveOptionsSummary.h"
#include "library/PhotoGroup.h"

#include <QDialog>
#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QWidget;

class MoveOptionsView : public QDialog {
    Q_OBJECT
public:
    MoveOptionsView(PhotoGroupList groups, bool operationIsMove, std::function<void()> onCancel,
                    std::function<void(const MoveOptions&)> onTransfer, QWidget* parent = nullptr);
    ~MoveOptionsView() override;

    const PhotoGroupList& groups() const { return groups_; }
    bool operationIsMove() const { return operationIsMove_; }
    const MoveOptions& options() const { return options_; }
    // Known once the look-up has come back; 0 before.
    int wavCount() const { return wavCount_; }
    bool wavCountKnown() const { return wavCountKnown_; }
    QString summaryText() const;

    QComboBox* fileTypePicker() const { return fileType_; }
    QComboBox* colorPicker() const { return colors_; }
    QCheckBox* typeFolderSwitch() const { return typeFolders_; }
    QCheckBox* colorFolderSwitch() const { return colorFolders_; }
    QCheckBox* overwriteSwitch() const { return overwrite_; }
    QCheckBox* wavSwitch() const { return wav_; }
    QLabel* wavNoteLabel() const { return wavNote_; }
    QRadioButton* pickFolderChoice() const { return pickFolder_; }
    QRadioButton* createSubfolderChoice() const { return createSubfolder_; }
    QLineEdit* subfolderField() const { return subfolderName_; }
    // The count row as shown: "RAW: 1 · JPEG: 1 · Video: 0 · 1 kelompok dipilih".
    QString countRowText() const;
    QLabel* summaryLabel() const { return summary_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* transferButton() const { return transfer_; }

    // Esc and the window manager's close: the same as "Batal".
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildFileHandling(QWidget* parent);
    QWidget* buildDestination(QWidget* parent);
    QWidget* buildSummary(QWidget* parent);
    void lookUpWavFiles();
    void refresh();
    void applyColours();
    void transfer();

    PhotoGroupList groups_;
    bool operationIsMove_ = false;
    std::function<void()> onCancel_;
    std::function<void(const MoveOptions&)> onTransfer_;
    // The groups' files and their kinds: fixed for the sheet's life.
    const QStringList files_;
    const MoveOptionsSummary::FileCounts counts_;
    MoveOptions options_;
    int wavCount_ = 0;
    bool wavCountKnown_ = false;

    QLabel* title_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QComboBox* fileType_ = nullptr;
    QComboBox* colors_ = nullptr;
    QWidget* wavCountItem_ = nullptr;
    QLabel* rawCount_ = nullptr;
    QLabel* jpegCount_ = nullptr;
    QLabel* videoCount_ = nullptr;
    QLabel* wavCountLabel_ = nullptr;
    QLabel* groupCount_ = nullptr;
    QList<QPair<QLabel*, QString>> countIcons_;
    QCheckBox* typeFolders_ = nullptr;
    QCheckBox* colorFolders_ = nullptr;
    QCheckBox* overwrite_ = nullptr;
    QCheckBox* wav_ = nullptr;
    QLabel* wavNote_ = nullptr;
    QButtonGroup* destination_ = nullptr;
    QRadioButton* pickFolder_ = nullptr;
    QRadioButton* createSubfolder_ = nullptr;
    QLineEdit* subfolderName_ = nullptr;
    QLabel* destinationNote_ = nullptr;
    QLabel* summary_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* transfer_ = nullptr;
    QList<QLabel*> secondaryLabels_;
};
