#pragma once
// People grouping, the part without threads: the faces of one photo, the
// greedy grouping of all faces against the founding face of each person,
// and the small rules of a run (how many workers, when progress is told).
#include "library/PhotoGroup.h"
#include "platform/vision/FaceFeaturePrint.h"
#include "workspace/people/VelmorinePersonCluster.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>
#include <vector>

namespace PeopleClustering {

struct FaceHit {
    QString groupID;
    QString url;
    Vision::FaceFeaturePrint feature;
};

// The distance of two prints; nothing when they cannot be compared.
using Distance = std::function<std::optional<float>(const Vision::FaceFeaturePrint&, const Vision::FaceFeaturePrint&)>;

// Faces are taken photo by photo (the outer order) and, within a photo, in
// its order, so the outcome never depends on which worker finished first. A
// face joins the person whose founding face is nearest when that distance is
// strictly below threshold (the first of equal minima wins), else it founds
// a person. A comparison that fails or gives a non-finite distance counts as
// no match. The result is sorted by member count, largest first, stably.
std::vector<VelmorinePersonCluster> clusterFaces(const std::vector<std::vector<FaceHit>>& facesPerPhoto,
                                                 float threshold, const Distance& distance,
                                                 const std::function<QUuid()>& newID = &QUuid::createUuid);

// The layer's print distance and threshold.
std::vector<VelmorinePersonCluster> clusterFaces(const std::vector<std::vector<FaceHit>>& facesPerPhoto);

// Faces are looked for in thumbnails of this size, at a fixed scale, so the
// people found never depend on the monitor.
inline constexpr double kThumbnailPoints = 720;
inline constexpr double kThumbnailScale = 2.0;
inline constexpr int kFacesPerPhoto = 3;

// The pixel rectangle (top-left origin) a face box (normalized, bottom-left
// origin) covers inside a W x H image; nothing when it is 8 pixels or less
// in either direction.
std::optional<QRectF> faceCrop(const QRectF& box, double W, double H);

// The first three faces the detector reports (best first) on the image, each
// with its print. Faces whose box, cut to the image, is 8 pixels or less
// either way, or that give no print, are skipped.
std::vector<FaceHit> facesInImage(const QString& groupID, const QString& url, const QImage& image);
// The thumbnail faces are looked for in: 720 points at the fixed scale.
QImage peopleThumbnail(const QString& url);
// The same on the photo's thumbnail; no thumbnail gives no faces.
std::vector<FaceHit> facesOfPhoto(const QString& groupID, const QString& url);

// min(N, 3) workers, min(N, 2) when any primary file lies on an external drive.
int workerCount(const QStringList& primaryURLs);
// Progress is told every fifth photo and for the last one.
bool publishesProgress(int done, int total);

} // namespace PeopleClustering
