#pragma once
// A feature print of one face, for telling whether two faces show the same
// person, and its distance. The platform the grouping was designed for
// offers a generic image print with a distance scale of its own; here the
// print is the descriptor dlib's face-recognition network gives the face
// chip aligned by the 68 landmark points (see the comment at the top of
// FaceFeaturePrint.cpp for what it is and how its threshold was fitted).
#include <QImage>
#include <QRectF>
#include <optional>
#include <vector>

namespace Vision {

struct FaceFeaturePrint {
    // The network's 128 values (half a kilobyte: the faces of a shoot are
    // kept in memory until they are grouped).
    std::vector<float> values;
};

// Whether prints can be made: the network's weights are there and are the
// expected file. Loads them on first use (a fraction of a second), so call
// it off the main thread.
bool faceFeaturePrintAvailable();

// The print of the face whose box (as detectFaces() reports it, normalized
// with the origin at the bottom left) lies in the upright image. nullopt
// when no landmark shape can be fitted to the face or the network's weights
// are missing.
std::optional<FaceFeaturePrint> faceFeaturePrint(const QImage& image, const QRectF& faceBox);

// Distance between two prints, 0 for identical faces and growing with the
// difference (the network's unit: one person's faces mostly below 0.5). nullopt when the prints cannot be compared
// (empty, of different lengths); never a non-finite value.
std::optional<float> featurePrintDistance(const FaceFeaturePrint& a, const FaceFeaturePrint& b);

// Two faces are the same person when their distance is strictly below this.
float faceMatchThreshold();

// A threshold fitted on distances of pairs known to show the same person and
// pairs known to show different people.
struct MatchThresholdFit {
    float threshold = 0;            // strictly below: same person
    float largestSame = 0;          // the largest same-person distance
    float smallestDifferent = 0;    // the smallest different-person distance
    double separation = 0;          // (mean different - mean same) / pooled standard deviation
    int misjudged = 0;              // pairs on the wrong side of the threshold
    int sameCount = 0, differentCount = 0;
};
// The threshold that misjudges the fewest pairs; among equally good cuts the
// middle of the widest gap. Needs at least one pair of each kind.
std::optional<MatchThresholdFit> fitMatchThreshold(std::vector<float> same, std::vector<float> different);

} // namespace Vision
