#pragma once
// EXIF orientation (1-8) applied to a decoded image, so it comes out upright.
#include <QImage>

QImage applyExifOrientation(const QImage& image, int orientation);
// The size an image of the given stored size has once upright.
QSize orientedSize(const QSize& stored, int orientation);
// Longer side scaled down to at most maxPixelSize, keeping the aspect ratio
// (halves rounded away from zero, each side at least 1); never scaled up.
QSize fittedSize(const QSize& size, int maxPixelSize);
