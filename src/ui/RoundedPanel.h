#pragma once
// A plain container drawn as a filled rounded rectangle: the card of an
// overlay, a note box in a side panel. Its children lay out on top.
#include <QColor>
#include <QWidget>

class RoundedPanel : public QWidget {
public:
    RoundedPanel(const QColor& fill, double radius, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_;
    double radius_;
};
