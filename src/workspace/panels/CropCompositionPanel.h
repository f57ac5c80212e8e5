#pragma once
// The side panel that chooses the crop frame's aspect and switches the
// thirds grid on the photo. A view aid: it only sets the two settings.
#include <QWidget>
#include <functional>

class QAbstractButton;
class QPushButton;

class CropCompositionPanel : public QWidget {
    Q_OBJECT
public:
    explicit CropCompositionPanel(QWidget* parent = nullptr);

    static constexpr int panelWidth = 278;

    void setAspect(const QString& name);
    void setShowGrid(bool on);
    std::function<void(const QString&)> onChooseAspect;
    std::function<void(bool)> onToggleGrid;
    std::function<void()> onClose;

    QPushButton* presetButton(const QString& name) const;
    QAbstractButton* gridSwitch() const { return gridSwitch_; }
    QPushButton* closeButton() const { return close_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void restyle();

    QString aspect_;
    QList<QPushButton*> presets_;
    QAbstractButton* gridSwitch_ = nullptr;
    QPushButton* close_ = nullptr;
};
