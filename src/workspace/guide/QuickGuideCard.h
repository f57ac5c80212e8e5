#pragma once
// The quick-guide card: title and close button, a progress bar with "n dari
// 5 langkah selesai", and the five step rows with their key caps. It closes
// itself (and stores the dismissal) when a tick brings the count to five.
#include <QFrame>
#include <array>

class CullingWorkspaceState;
class QAbstractButton;
class QLabel;
class QProgressBar;

class QuickGuideCard : public QFrame {
    Q_OBJECT
public:
    explicit QuickGuideCard(CullingWorkspaceState& state, QWidget* parent = nullptr);

    QAbstractButton* closeButton() const { return close_; }
    QString progressLine() const;
    int progressValue() const;
    // Whether each row is shown as done, in display order.
    std::array<bool, 5> rowsDone() const;

    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CullingWorkspaceState& state_;
    QAbstractButton* close_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QLabel* progress_ = nullptr;
    std::array<QLabel*, 5> marks_{};
    std::array<QLabel*, 5> texts_{};
    std::array<bool, 5> done_{};
    int lastCount_ = -1;
};
