#pragma once
// An indeterminate progress indicator that turns while it is visible, in one
// of the three looks the windows use: twelve fading spokes (the browser's),
// eight spokes on a brighter scale (the workspace's people panel) or a faint
// ring with a turning arc (the workspace's batch focus run).
#include <QColor>
#include <QWidget>
#include <optional>

class QTimer;

class SpinnerWidget : public QWidget {
    Q_OBJECT
public:
    enum class Style { twelveSpokes, eightSpokes, arc };

    explicit SpinnerWidget(int diameter, QWidget* parent = nullptr, Style style = Style::twelveSpokes);
    // The colour of the spokes or the arc; the widget's text colour until set.
    void setColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Look;
    static const Look& look(Style style);
    void paintSpokes(QPainter& painter, const QColor& color) const;
    void paintArc(QPainter& painter, const QColor& color) const;

    Style style_;
    QTimer* timer_ = nullptr;
    int step_ = 0;
    std::optional<QColor> color_;
};
