/*
 * Paints twelve spokes in a ring and moves the brightest one clockwise every 90 ms, so a turn
 * takes 1080 ms. The timer runs from the show event to the hide event, so a hidden spinner costs
 * no repaints.
 */
#include "browser/SpinnerWidget.h"

#include <QPainter>
#include <QTimer>
#include <cmath>

SpinnerWidget::SpinnerWidget(int diameter, QWidget* parent) : QWidget(parent) {
    setFixedSize(diameter, diameter);
    timer_ = new QTimer(this);
    timer_->setInterval(90);
    connect(timer_, &QTimer::timeout, this, [this] {
        step_ = (step_ + 1) % 12;
        update();
    });
}

void SpinnerWidget::setColor(const QColor& color) {
    color_ = color;
    update();
}

void SpinnerWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor base = color_.value_or(palette().color(QPalette::WindowText));
    const double r = width() / 2.0;
    const QPointF c(r, r);
    const double thickness = std::max(1.5, r / 5.0);
    for (int i = 0; i < 12; ++i) {
        // Steps since the spoke was brightest; adding 12 keeps the remainder from going negative.
        // With step_ 3, spoke 5 has age 10 and alpha factor 0.17, while age 11 is raised to 0.15.
        const int age = (step_ - i + 12) % 12;
        QColor col = base;
        col.setAlphaF(base.alphaF() * std::max(0.15, 1.0 - age / 12.0));
        const double a = 2 * M_PI * i / 12;
        p.setPen(QPen(col, thickness, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(c.x() + r * 0.45 * std::sin(a), c.y() - r * 0.45 * std::cos(a)),
                   QPointF(c.x() + (r - thickness / 2) * std::sin(a), c.y() - (r - thickness / 2) * std::cos(a)));
    }
}

void SpinnerWidget::showEvent(QShowEvent* event) {
    timer_->start();
    QWidget::showEvent(event);
}

void SpinnerWidget::hideEvent(QHideEvent* event) {
    timer_->stop();
    QWidget::hideEvent(event);
}
