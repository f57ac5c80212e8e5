#pragma once
// The grid's view of one photo group, painted (the grid holds no widget per
// cell, so 20,000 groups cost nothing until they are on screen): the
// thumbnail or its loading / failure state, flag mark, stack badge, play
// badge, label strip, name with the file's extension, selection and hover.
#include "platform/images/ScaledPixmapCache.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QPalette>
#include <QRectF>
#include <optional>

class PhotoGroup;
class QPainter;

namespace ThumbnailCell {

// Thumbnails scaled once to the size a cell draws them at, per group object.
using ScaledImageCache = ScaledPixmapCache<const void*, Qt::IgnoreAspectRatio>;

struct Look {
    ScaledImageCache* imageCache = nullptr;  // optional
    // The thumbnail already scaled to what the cell draws (scaledThumbnail),
    // used before the cache: painting off the event loop's thread.
    QImage scaledThumbnail;
    bool isSelected = false;
    bool isHovering = false;
    bool dark = false;
    QPalette palette;
    QFont font;          // the system font; sizes are set per text
    double spinnerPhase = 0;  // 0..1, turns the loading spinner
};

// A file name may hold line breaks; on one line they show as spaces.
QString oneLine(const QString& text);

// Private constants of the cell.
QColor accent();
QColor selectedBlue();

// The label's colour, none for label 0 and numbers outside 1..7.
std::optional<QColor> labelColor(int labelNumber);

// Height of the whole card for a grid of this thumbnail size.
double height(double size, const QFont& font, bool hasDateText);
double infoAreaHeight(const QFont& font, bool hasDateText);

// What the image area shows, tested in this order.
enum class Content { image, failed, spinner };
Content contentFor(const PhotoGroup& group);

struct Outline {
    QColor color;
    double width = 1;
};
Outline outlineFor(const PhotoGroup& group, bool isSelected, bool dark);
QColor infoBackground(const PhotoGroup& group, bool isSelected, bool dark);
QColor labelStripColor(const PhotoGroup& group, bool dark);
std::optional<QColor> imageTint(const PhotoGroup& group, bool isSelected);

void paint(QPainter& painter, const QRectF& rect, double size, const PhotoGroup& group, const Look& look);

// The thumbnail as paint draws it from the cache for a device of this pixel
// ratio, taken from (or put into) the cache; null without a thumbnail.
QImage scaledThumbnail(const QRectF& rect, double size, const PhotoGroup& group, ScaledImageCache& cache,
                       qreal devicePixelRatio);

// The square of the cell at rect that the loading spinner turns in.
QRectF spinnerRect(const QRectF& rect, double size);
// Repaints only that square, as paint would leave it: the spinner's timer
// redraws this much of each loading cell, not the cell or the grid.
void paintSpinnerArea(QPainter& painter, const QRectF& rect, double size, const PhotoGroup& group, const Look& look);

} // namespace ThumbnailCell
