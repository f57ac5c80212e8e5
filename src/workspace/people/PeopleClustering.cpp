/*
 * Finds faces in photos and groups those that look alike into clusters. facesOfPhoto loads a
 * thumbnail and turns its usable faces into feature prints; clusterFaces then takes the hits of
 * all photos and assigns them in one pass. No state is shared between calls, and the threading
 * that workerCount and publishesProgress serve is left to the caller.
 */
#include "workspace/people/PeopleClustering.h"

#include "library/ThumbnailLoader.h"
#include "platform/core/Paths.h"
#include "platform/vision/VisionTypes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace PeopleClustering {

// Each face joins the nearest founding face within the threshold or founds a new cluster, so input
// order matters. With threshold 0.5, let B be 0.4 from A, and C 0.4 from B but 0.6 from A: in the
// order A, B, C, B joins A and C stands alone.
std::vector<VelmorinePersonCluster> clusterFaces(const std::vector<std::vector<FaceHit>>& facesPerPhoto,
                                                 float threshold, const Distance& distance,
                                                 const std::function<QUuid()>& newID) {
    std::vector<VelmorinePersonCluster> clusters;
    // Points into facesPerPhoto, which must stay unchanged during the call. Entry k belongs to
    // clusters[k], so both lists grow together.
    std::vector<const Vision::FaceFeaturePrint*> exemplars;  // the founding face of each cluster, never replaced
    for (const auto& photo : facesPerPhoto) {
        for (const FaceHit& face : photo) {
            std::optional<size_t> best;
            float bestDistance = std::numeric_limits<float>::max();
            for (size_t k = 0; k < exemplars.size(); ++k) {
                // A comparison that cannot be made says nothing about the
                // person: it must not count as a match, let alone an exact one.
                const std::optional<float> d = distance(face.feature, *exemplars[k]);
                if (!d || !std::isfinite(*d))
                    continue;
                // Strictly less, so on a tie the cluster founded earlier wins.
                if (*d < bestDistance) {
                    bestDistance = *d;
                    best = k;
                }
            }
            // A distance equal to the threshold is not a match.
            if (best && bestDistance < threshold) {
                VelmorinePersonCluster& cluster = clusters[*best];
                // Members are counted by group: two matching faces from one group add its ID once,
                // and the sort below therefore ranks by groups, not faces.
                if (!cluster.memberIDs.contains(face.groupID))
                    cluster.memberIDs.append(face.groupID);
                if (cluster.representativeURLs.size() < VelmorinePersonCluster::maximumRepresentatives)
                    cluster.representativeURLs.append(face.url);
                continue;
            }
            exemplars.push_back(&face.feature);
            clusters.push_back({newID(), {face.groupID}, {face.url}});
        }
    }
    // Must come last, since it breaks the match between clusters and exemplars. Being stable, it
    // leaves clusters of equal size in the order they were founded.
    std::stable_sort(clusters.begin(), clusters.end(), [](const auto& a, const auto& b) {
        return a.memberIDs.size() > b.memberIDs.size();
    });
    return clusters;
}

std::vector<VelmorinePersonCluster> clusterFaces(const std::vector<std::vector<FaceHit>>& facesPerPhoto) {
    return clusterFaces(facesPerPhoto, Vision::faceMatchThreshold(), &Vision::featurePrintDistance);
}

// Takes a box in fractions with y counted from the bottom and returns pixels with y from the top.
// For a 400 x 200 image, the box (0.25, 0.5, 0.5, 0.25) gives x 100, y (1 - 0.5 - 0.25) * 200 =
// 50, width 200, height 50.
std::optional<QRectF> faceCrop(const QRectF& box, double W, double H) {
    const QRectF crop = QRectF(box.x() * W, (1.0 - box.y() - box.height()) * H, box.width() * W, box.height() * H)
                            .intersected(QRectF(0, 0, W, H));
    // Sides of exactly 8 are refused; written as a negated test, it refuses NaN too.
    if (!(crop.width() > 8) || !(crop.height() > 8))
        return std::nullopt;
    return crop;
}

std::vector<FaceHit> facesInImage(const QString& groupID, const QString& url, const QImage& image) {
    std::vector<FaceHit> hits;
    if (image.isNull() || image.width() < 1 || image.height() < 1)
        return hits;
    // A failed detection ends like a photo without faces: no hits and no error.
    const auto faces = Vision::makeImageRequestHandler(image)->detectFaces();
    if (!faces)
        return hits;
    const double W = image.width(), H = image.height();
    // The limit applies before the size check, so a face too small to use still takes one of the
    // places.
    const size_t kept = std::min<size_t>(faces->size(), kFacesPerPhoto);
    for (size_t i = 0; i < kept; ++i) {
        const QRectF box = (*faces)[i].boundingBox;
        // Serves only as a size filter here; the feature print gets the original box, not the
        // crop.
        if (!faceCrop(box, W, H))
            continue;
        auto print = Vision::faceFeaturePrint(image, box);
        if (!print)
            continue;
        hits.push_back({groupID, url, std::move(*print)});
    }
    return hits;
}

QImage peopleThumbnail(const QString& url) {
    return ThumbnailLoader::loadThumbnail(url, kThumbnailPoints, kThumbnailScale);
}

// A thumbnail that comes back null gives no hits, through the check in facesInImage.
std::vector<FaceHit> facesOfPhoto(const QString& groupID, const QString& url) {
    return facesInImage(groupID, url, peopleThumbnail(url));
}

// One external path lowers the limit for the whole list from 3 to 2. An empty list gives 0.
int workerCount(const QStringList& primaryURLs) {
    const int n = static_cast<int>(primaryURLs.size());
    const bool external = std::any_of(primaryURLs.begin(), primaryURLs.end(), [](const QString& p) {
        return isExternalPath(p);
    });
    return std::min(n, external ? 2 : 3);
}

// For 12 photos this is true at 0, 5, 10 and 12, so the final count is reported even when it is no
// multiple of five.
bool publishesProgress(int done, int total) { return done % 5 == 0 || done == total; }

} // namespace PeopleClustering
