#include "ui/SpinnerWidget.h"

#include <QPainter>
#include <QTimer>
#include <cmath>

// How each style turns and draws: a step every interval, steps a turn (for
// spokes also their number), and the spokes' proportions and fade.
struct SpinnerWidget::Look {
    int intervalMs;
    int steps;
    double firstSpoke;        // radians clockwise from the top
    double thicknessDivisor;  // the pen is the radius over this, at least 1.5 px
    double inner;             // where a spoke starts, as a share of the radius
    double outer;             // where it ends; 0: its cap touches the rim
    double newest;            // opacity of the newest spoke
    double fadePerStep;       // what each step older takes off
    double faintest;          // the least opacity a spoke keeps
};

const SpinnerWidget::Look& SpinnerWidget::look(Style style) {
    static constexpr Look twelve{90, 12, 0, 5, 0.45, 0, 1.0, 1.0 / 12, 0.15};
    static constexpr Look eight{90, 8, M_PI / 2, 4, 0.45, 0.9, 0.85, 0.09, 0};
    static constexpr Look arc{60, 12, 0, 0, 0, 0, 0, 0, 0};
    switch (style) {
    case Style::twelveSpokes: return twelve;
    case Style::eightSpokes: return eight;
    case Style::arc: return arc;
    }
    return twelve;
}

SpinnerWidget::SpinnerWidget(int diameter, QWidget* parent, Style style) : QWidget(parent), style_(style) {
    setFixedSize(diameter, diameter);
    timer_ = new QTimer(this);
    timer_->setInterval(look(style_).intervalMs);
    connect(timer_, &QTimer::timeout, this, [this] {
        step_ = (step_ + 1) % look(style_).steps;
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
    const QColor color = color_.value_or(palette().color(QPalette::WindowText));
    style_ == Style::arc ? paintArc(p, color) : paintSpokes(p, color);
}

void SpinnerWidget::paintSpokes(QPainter& p, const QColor& color) const {
    const Look& l = look(style_);
    const double r = width() / 2.0;
    const QPointF c(r, r);
    const double thickness = std::max(1.5, r / l.thicknessDivisor);
    const double inner = r * l.inner;
    const double outer = l.outer > 0 ? r * l.outer : r - thickness / 2;
    for (int i = 0; i < l.steps; ++i) {
        const int age = (step_ - i + l.steps) % l.steps;
        QColor spoke = color;
        spoke.setAlphaF(color.alphaF() * std::max(l.faintest, l.newest - age * l.fadePerStep));
        const double a = 2 * M_PI * i / l.steps + l.firstSpoke;
        const QPointF direction(std::sin(a), -std::cos(a));
        p.setPen(QPen(spoke, thickness, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c + direction * inner, c + direction * outer);
    }
}

// A ring at a quarter of the colour with a 100° arc on it, inset by the pen.
void SpinnerWidget::paintArc(QPainter& p, const QColor& color) const {
    const QRectF ring(2, 2, width() - 4, height() - 4);
    QColor track = color;
    track.setAlphaF(color.alphaF() * 0.25);
    p.setPen(QPen(track, 2));
    p.drawEllipse(ring);
    p.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap));
    const int angle = step_ * 360 / look(style_).steps;
    p.drawArc(ring, -angle * 16, 100 * 16);
}

void SpinnerWidget::showEvent(QShowEvent* event) {
    timer_->start();
    QWidget::showEvent(event);
}

void SpinnerWidget::hideEvent(QHideEvent* event) {
    timer_->stop();
    QWidget::hideEvent(event);
}
