#pragma once
// The seven colour-label chips of the top bar, painted: a ring (filled when
// chosen) in the label's colour over the number of groups that carry it.
#include <QSet>
#include <QWidget>
#include <array>
#include <functional>

class ColorChipsView : public QWidget {
    Q_OBJECT
public:
    explicit ColorChipsView(QWidget* parent = nullptr);

    static constexpr int chipWidth = 30;
    static constexpr int chipSpacing = 5;

    void setCounts(const std::array<int, 8>& counts);
    void setActive(const QSet<int>& labels);
    std::function<void(int label)> onToggle;

    // The chip's click area (24 x 24 about the ring), for label 1...7.
    QRect chipRect(int label) const;
    int labelAt(const QPoint& pos) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    std::array<int, 8> counts_{};
    QSet<int> active_;
};
