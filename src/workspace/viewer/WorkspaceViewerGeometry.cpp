/*
 * Works out where a fitted photo lies in the viewer and builds the position and scene captions, as
 * plain functions of their arguments with no shared state.
 */
#include "workspace/viewer/WorkspaceViewerGeometry.h"

#include <vector>

namespace WorkspaceViewerGeometry {

QRectF fittedImageRect(const QSizeF& imageSize, const QSizeF& container) {
    const double iw = imageSize.width(), ih = imageSize.height();
    const double cw = container.width(), ch = container.height();
    // Written so a NaN fails the test as well.
    if (!(iw > 0) || !(ih > 0) || !(cw > 0) || !(ch > 0))
        return QRectF(0, 0, cw, ch);
    const double aspect = iw / ih;
    double w, h;
    // The wider of the two ratios decides which side touches: a 3000 x 2000 image in 900 x 900 has
    // aspect 1.5 against 1, so w = 900, h = 600 and the rectangle starts at (0, 150).
    if (cw / ch < aspect) {
        w = cw;
        h = cw / aspect;
    } else {
        w = aspect * ch;
        h = ch;
    }
    return QRectF((cw - w) * 0.5, (ch - h) * 0.5, w, h);
}

QString positionText(int currentIndex, int count) {
    return QString::number(currentIndex + 1) + QStringLiteral(" / ") + QString::number(std::max(count, 1));
}

QString sceneText(int currentIndex, const std::vector<int>& indexToScene, const std::vector<int>& sceneStarts) {
    if (sceneStarts.empty())
        return {};
    int scene = 0;
    if (currentIndex >= 0 && size_t(currentIndex) < indexToScene.size())
        scene = indexToScene[size_t(currentIndex)];
    return QStringLiteral("• Scene ") + QString::number(scene + 1) + QLatin1Char('/') +
           QString::number(sceneStarts.size());
}

} // namespace WorkspaceViewerGeometry
