#pragma once
// The crash-diagnostics sheet: whether the previous run ended normally, the
// latest activity, the application's crash reports, and buttons to open them
// or copy the plain-text report. Every value is read from the run record
// whenever the sheet is drawn anew (on show and after each button).
#include <QDialog>

class QLabel;
class QPushButton;

class CrashDiagnosticsView : public QDialog {
    Q_OBJECT
public:
    explicit CrashDiagnosticsView(QWidget* parent = nullptr);

    void refresh();

    QLabel* statusIcon() const { return m_statusIcon; }
    QLabel* statusText() const { return m_statusText; }
    QLabel* lastActivity() const { return m_lastActivity; }
    QLabel* lastActivityDate() const { return m_lastActivityDate; }
    QLabel* reportCount() const { return m_reportCount; }
    QLabel* latestReport() const { return m_latestReport; }
    QLabel* noReport() const { return m_noReport; }
    QPushButton* openFolderButton() const { return m_openFolder; }
    QPushButton* openLatestButton() const { return m_openLatest; }
    QPushButton* copyButton() const { return m_copy; }
    QPushButton* closeButton() const { return m_close; }
    // "checkmark.circle.fill" or "exclamationmark.triangle.fill".
    QString statusSymbol() const { return m_statusSymbol; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QLabel* m_statusIcon;
    QLabel* m_statusText;
    QLabel* m_lastActivity;
    QLabel* m_lastActivityDate;
    QLabel* m_reportCount;
    QLabel* m_latestReport;
    QLabel* m_noReport;
    QPushButton* m_openFolder;
    QPushButton* m_openLatest;
    QPushButton* m_copy;
    QPushButton* m_close;
    QLabel* m_headerIcon;
    QString m_statusSymbol;
};

// Presents the sheet window-modal over parent and deletes it when closed.
CrashDiagnosticsView* showCrashDiagnostics(QWidget* parent);
