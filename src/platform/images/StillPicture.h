#pragma once
// Whether a decoded still picture is worth showing. Under
// ImageSource::kMinPreviewSide on its longer side it is a stand-in (a RAW
// file's 8 x 8 first IFD, a camera's placeholder) that would show blown up as
// a solid square, which a photographer takes for a blank photo; the cell's
// "no preview" placeholder is the honest answer. A picture decoded down to a
// request smaller than that still counts: its source was at least as large.
#include "platform/images/ImageSource.h"

#include <algorithm>
#include <cstdint>

namespace StillPicture {

inline bool isShowable(const QImage& image, std::int64_t maxPixelSize) {
    if (image.isNull())
        return false;
    const std::int64_t longer = std::max(image.width(), image.height());
    return longer >= std::min(ImageSource::kMinPreviewSide, std::max<std::int64_t>(maxPixelSize, 1));
}

} // namespace StillPicture
