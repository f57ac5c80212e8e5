#include "workspace/people/PeopleDetection.h"

#include "platform/core/Dispatch.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

namespace PeopleDetection {

std::vector<VelmorinePersonCluster> detect(const std::vector<Photo>& photos, int workers, const Extractor& extract,
                                           const std::function<void(int done)>& progress) {
    const int n = static_cast<int>(photos.size());
    // Each photo's slot is written by one worker only; the threads' joins
    // publish them.
    std::vector<std::vector<PeopleClustering::FaceHit>> results(photos.size());
    std::atomic<int> done = 0;
    const int k = std::clamp(workers, 1, std::max(1, n));
    auto work = [&](int w) {
        for (int i = w; i < n; i += k) {
            results[static_cast<size_t>(i)] = extract(photos[static_cast<size_t>(i)]);
            const int d = ++done;
            if (progress)
                progress(d);
        }
    };
    // Threads of the run's own: tasks queued on the pool the run itself is
    // a task of could wait behind it.
    std::vector<std::thread> threads;
    for (int w = 1; w < k; ++w)
        threads.emplace_back(work, w);
    work(0);
    for (auto& t : threads)
        t.join();
    return PeopleClustering::clusterFaces(results);
}

void start(std::vector<Photo> photos, int workers, Handlers handlers) {
    start(
        std::move(photos), workers, std::move(handlers),
        [](const Photo& p) { return PeopleClustering::facesOfPhoto(p.groupID, p.url); },
        &Vision::faceFeaturePrintAvailable);
}

void start(std::vector<Photo> photos, int workers, Handlers handlers, Extractor extract,
           std::function<bool()> available) {
    auto shared = std::make_shared<Handlers>(std::move(handlers));
    Dispatch::global(Dispatch::Priority::userInitiated,
                     [photos = std::move(photos), workers, shared, extract = std::move(extract),
                      available = std::move(available)]() mutable {
                         // Loading the model reads and checks a large file: here, not on the main thread.
                         if (available && !available()) {
                             Dispatch::onMain([shared = std::move(shared)]() mutable {
                                 if (shared->unavailable)
                                     shared->unavailable();
                             });
                             return;
                         }
                         const int total = static_cast<int>(photos.size());
                         auto clusters = detect(photos, workers, extract, [shared, total](int d) {
                             if (!PeopleClustering::publishesProgress(d, total))
                                 return;
                             Dispatch::onMain([shared, value = std::min(total, d)] {
                                 if (shared->progress)
                                     shared->progress(value);
                             });
                         });
                         // The handlers are let go on the main thread, where the
                         // objects they guard live.
                         Dispatch::onMain([shared = std::move(shared), clusters = std::move(clusters)]() mutable {
                             if (shared->completion)
                                 shared->completion(std::move(clusters));
                         });
                     });
}

} // namespace PeopleDetection
