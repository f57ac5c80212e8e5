#pragma once
// The eye contours the layer hands over, shaped so that the analysis's
// height-to-width reading of them says how open the eye is.
#include <QPointF>
#include <array>

namespace Vision::EyeOpenness {

// dlib's six points of one eye in their own order: outer corner, two points
// of the upper lid, inner corner, two points of the lower lid (or the same
// mirrored for the other eye).
using EyeContour = std::array<QPointF, 6>;

// The eye aspect ratio (|p2 - p6| + |p3 - p5|) / (2 |p1 - p4|); 0 when the
// corners coincide.
double aspectRatio(const EyeContour& eye);

// The height-to-width ratio the handed contour is given for an eye of that
// aspect ratio (below the open eyes, which are handed over as found).
double handedRatio(double aspectRatio);

// An open eye (aspect ratio 0.25 or more) as it is; any other turned so that
// its centre line (corner to corner) is level and its height about that line
// scaled so that its height over its width is handedRatio(aspectRatio(eye)),
// the corners staying where they are on the line. Points in any units with
// the same scale both ways.
EyeContour forOpenness(const EyeContour& eye);

} // namespace Vision::EyeOpenness
