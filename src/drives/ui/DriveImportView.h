#pragma once
// The sheet offered when a card or other removable drive is mounted: it
// scans the drive in the background, shows what it holds, and hands the
// chosen session folder and file kind back to the window, which opens the
// folder in place. It reads directory listings and the volume's label only.
//
// The presenter builds it with the volume and two callbacks and closes it;
// the sheet never closes itself (Esc and the window manager run onDismiss).
// A scan result that arrives after the sheet has closed is dropped.
#include "drives/DriveImportState.h"

#include <QDialog>
#include <functional>

class QLabel;
class QListView;
class QPushButton;
class QStackedWidget;
class QToolButton;
class SegmentedPicker;
class DriveImportRows;

class DriveImportView : public QDialog {
    Q_OBJECT
public:
    using Scanner = std::function<DriveScan::ScanResult(const QString& volumeURL)>;

    DriveImportView(const QString& volumeURL, DriveImportState::OpenHandler onOpen, std::function<void()> onDismiss,
                    QWidget* parent = nullptr, Scanner scanner = DriveScan::scan);

    DriveImportState& state() { return *state_; }
    // Rows as the list shows them (tests).
    QListView* rowList() const { return list_; }

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildDriveColumn();
    QWidget* buildSessionColumn();
    QWidget* buildFooter();
    void startScan();
    void refresh();
    void restyle();

    DriveImportState* state_;
    Scanner scanner_;
    bool started_ = false;
    bool shown_ = false;
    bool rowsLoaded_ = false;

    QLabel* headerTile_ = nullptr;
    QToolButton* closeButton_ = nullptr;
    QLabel* driveIcon_ = nullptr;
    QWidget* driveCard_ = nullptr;
    QLabel* photoValue_ = nullptr;
    QLabel* rawValue_ = nullptr;
    QLabel* jpegValue_ = nullptr;
    SegmentedPicker* filePicker_ = nullptr;
    QLabel* statusLine_ = nullptr;
    QLabel* folderCount_ = nullptr;
    QStackedWidget* sessionArea_ = nullptr;
    QLabel* errorText_ = nullptr;
    QListView* list_ = nullptr;
    DriveImportRows* rows_ = nullptr;
    QLabel* footerFirst_ = nullptr;
    QLabel* footerSecond_ = nullptr;
    QPushButton* openButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};
