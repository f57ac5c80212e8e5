#pragma once
// The top bar's controls for the selected photos: how many are selected and
// on show, copy or move them, or cancel the selection and the label choice;
// and the round button that clears every colour label after asking.
#include <QWidget>
#include <functional>

class QLabel;
class QMessageBox;
class QPushButton;

class SelectedPhotosControls : public QWidget {
    Q_OBJECT
public:
    explicit SelectedPhotosControls(QWidget* parent = nullptr);

    // The selected groups that are on show.
    void setCount(int count);
    std::function<void()> onCopy;
    std::function<void()> onMove;
    std::function<void()> onCancel;

    QLabel* countLabel() const { return count_; }
    QPushButton* copyButton() const { return copy_; }
    QPushButton* moveButton() const { return move_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    QLabel* count_ = nullptr;
    QPushButton* copy_ = nullptr;
    QPushButton* move_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

class ResetLabelsButton : public QWidget {
    Q_OBJECT
public:
    explicit ResetLabelsButton(QWidget* parent = nullptr);
    // Enabled and bright while some group carries a label.
    void setHasLabels(bool hasLabels);
    std::function<void()> onPress;
    QSize sizeHint() const override { return QSize(24, 24); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool hasLabels_ = false;
};

// "Reset tanda warna?" with "Batal" and "Reset"; the caller opens it and
// reads the clicked button's role.
QMessageBox* makeResetLabelsAlert(QWidget* parent, int labelledCount);
