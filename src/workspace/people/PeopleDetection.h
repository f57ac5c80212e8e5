#pragma once
// The threads of a people-grouping run: the photos are shared out to a few
// workers (worker w takes photos w, w + k, w + 2k, ...), each finding the
// faces of one photo after another; when all are done the faces are grouped
// on the run's own thread. Workers never touch view state: progress and the
// result reach the caller through the main thread.
#include "workspace/people/PeopleClustering.h"

#include <functional>
#include <vector>

namespace PeopleDetection {

struct Photo {
    QString groupID;
    QString url;  // the group's primary file
};

using Extractor = std::function<std::vector<PeopleClustering::FaceHit>(const Photo&)>;

// Runs the workers as threads of its own and joins them; calls progress
// (from a worker thread) with the number of photos done after each photo.
// The faces are grouped with the layer's print distance.
std::vector<VelmorinePersonCluster> detect(const std::vector<Photo>& photos, int workers, const Extractor& extract,
                                           const std::function<void(int done)>& progress = {});

struct Handlers {
    std::function<void(int progress)> progress;  // main thread; every fifth photo and the last
    std::function<void(std::vector<VelmorinePersonCluster>)> completion;  // main thread
    // Main thread, instead of the two above: no face prints can be made (the
    // recognition model is missing or damaged), so no grouping is tried.
    std::function<void()> unavailable;
};

// Starts a run on the global user-initiated queue and returns at once. The
// run cannot be cancelled; handlers guard themselves against a closed view.
// The layer's faces of each photo, after checking on the queue that prints
// can be made.
void start(std::vector<Photo> photos, int workers, Handlers handlers);
// The same with faces from extract, when available() says they can be had.
void start(std::vector<Photo> photos, int workers, Handlers handlers, Extractor extract,
           std::function<bool()> available = [] { return true; });

} // namespace PeopleDetection
