/*
 * Fills the widget's whole rectangle with one smooth rounded shape, leaving the corners outside it
 * unpainted for whatever lies behind.
 */
#include "ui/RoundedPanel.h"

#include <QPainter>

RoundedPanel::RoundedPanel(const QColor& fill, double radius, QWidget* parent)
    : QWidget(parent), fill_(fill), radius_(radius) {}

void RoundedPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fill_);
    p.drawRoundedRect(QRectF(rect()), radius_, radius_);
}
