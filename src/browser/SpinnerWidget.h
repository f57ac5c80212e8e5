/*
 * A timer moves step_ through 0 to 11 while the widget is shown, and painting derives each spoke's
 * brightness from it.
 */
#pragma once
// An indeterminate progress indicator: turning spokes, small or large.
#include <QColor>
#include <QWidget>
#include <optional>

class QTimer;

class SpinnerWidget : public QWidget {
    Q_OBJECT
public:
    explicit SpinnerWidget(int diameter, QWidget* parent = nullptr);
    void setColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer* timer_ = nullptr;
    int step_ = 0;
    // While empty, painting uses the palette's WindowText.
    std::optional<QColor> color_;
};
