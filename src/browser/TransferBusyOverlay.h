#pragma once
// Laid over the whole window while a copy or move runs: dims everything and
// shows the progress, so nobody closes the application half way.
#include "browser/BrowserTypes.h"

#include <QWidget>
#include <optional>

class QLabel;
class QProgressBar;
class SpinnerWidget;

class TransferBusyOverlay : public QWidget {
    Q_OBJECT
public:
    explicit TransferBusyOverlay(QWidget* parent);

    void setProgress(const std::optional<ProgressPair>& progress);
    static QString progressText(const std::optional<ProgressPair>& progress);
    static bool showsBar(const std::optional<ProgressPair>& progress);
    QProgressBar* bar() const { return bar_; }
    QLabel* textLabel() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* panel_ = nullptr;
    QLabel* text_ = nullptr;
    QProgressBar* bar_ = nullptr;
};
