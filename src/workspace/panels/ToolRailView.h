#pragma once
// The tool rail at the workspace's right edge, painted: close-ups and crop at
// the top, filter, export and detail at the foot. Each button shows whether
// what it controls is on and runs its action; the rail keeps no state.
#include <QString>
#include <QWidget>
#include <array>
#include <functional>

class ToolRailView : public QWidget {
    Q_OBJECT
public:
    enum class Button { closeUps, crop, filter, exportShip, detail };
    // What one button shows: its symbol, caption and tooltip.
    struct ButtonFace {
        Button button;
        QString systemImage, title, help;
    };
    static const std::array<ButtonFace, 5>& buttons();

    explicit ToolRailView(QWidget* parent = nullptr);

    static constexpr int railWidth = 54;

    void setActive(Button button, bool active);
    bool isActive(Button button) const;
    // What each button does; empty hooks do nothing.
    void setAction(Button button, std::function<void()> action);

    QRect buttonRect(Button button) const;
    QSize sizeHint() const override { return QSize(railWidth, 400); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    int indexAt(const QPoint& pos) const;

    std::array<bool, 5> active_{};
    std::array<std::function<void()>, 5> actions_;
};
