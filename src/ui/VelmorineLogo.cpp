/*
 * Paints a gradient square, six petals turned about its centre and a disc over their inner ends,
 * all sized as shares of the side.
 */
#include "ui/VelmorineLogo.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace VelmorineLogo {

// An aperture-like blossom on a warm square.
QPixmap pixmap(int side, int radius, qreal dpr) {
    QPixmap pm(QSize(side, side) * dpr);
    // Set before the painter opens, so all coordinates below run from 0 to side at any ratio.
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, side, side);
    g.setColorAt(0, QColor::fromRgbF(1.0f, 0.6f, 0.08f));
    g.setColorAt(1, QColor::fromRgbF(0.7f, 0.34f, 0.01f));
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, side, side), radius, radius);
    p.fillPath(clip, g);
    p.translate(side / 2.0, side / 2.0);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 6; ++i) {
        // The petals grow more opaque as they go round, from alpha 120 to 210.
        p.setBrush(QColor(255, 255, 255, 120 + i * 18));
        p.drawEllipse(QRectF(-side * 0.1, -side * 0.36, side * 0.2, side * 0.3));
        // Six steps of 60° complete the circle.
        p.rotate(60);
    }
    p.setBrush(QColor(255, 255, 255, 240));
    p.drawEllipse(QPointF(0, 0), side * 0.09, side * 0.09);
    return pm;
}

} // namespace VelmorineLogo
