#pragma once
// One filmstrip cell, painted: the picture in a 178 x 112 box with the focus
// verdict dot, the label dot, a play badge for videos and a capsule with the
// flag mark and position, inside a frame that shows selection and label.
#include "analysis/AnalysisEnums.h"
#include "library/PhotoGroup.h"
#include "platform/images/ScaledPixmapCache.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QRectF>
#include <optional>

class QPainter;

namespace FilmstripCell {

struct Frame {
    QColor fill;
    std::optional<QColor> border;  // none: no border
    double borderWidth = 0;
};
// Selected: the photo on screen or one of the multi-selection.
Frame frameFor(int labelNumber, bool selected);

// The label's colour for labels 1...7, none otherwise.
std::optional<QColor> labelColor(int labelNumber);

enum class Picture { image, spinner, placeholder };
struct PictureInput {
    bool hasImage = false;      // the filmstrip's own image or the group's thumbnail
    bool loading = false;       // the id is in the loading set
    bool groupLoading = false;  // the browser is loading the group's thumbnail
};
Picture pictureFor(const PictureInput& input);

// "checkmark", "xmark" or none.
std::optional<QString> flagSymbol(CullingFlag flag);

// Pictures scaled once to the box they are drawn in, per group id.
using ScaledPictures = ScaledPixmapCache<QString, Qt::KeepAspectRatio>;

struct Content {
    const QImage* image = nullptr;  // what to show, if any
    Picture picture = Picture::placeholder;
    bool selected = false;
    int position = 0;  // from 1
    std::optional<BlurVerdict> verdict;
    double spinnerPhase = 0;
};

void paint(QPainter& painter, const QRectF& cellRect, const PhotoGroup& group, const Content& content,
           ScaledPictures* pictures, const QFont& font);

} // namespace FilmstripCell
