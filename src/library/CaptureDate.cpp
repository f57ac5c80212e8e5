#include "library/CaptureDateCache.h"
#include "library/PhotoLibraryService.h"

#include "platform/ExifDates.h"
#include "platform/FileTimes.h"
#include "platform/Paths.h"
#include "platform/WorkerThreads.h"

#include <algorithm>
#include <mutex>
#include <thread>

namespace PhotoLibraryService {

std::optional<QDateTime> captureDate(const QString& path) {
    if (const auto exif = ExifDates::read(path)) {
        if (exif->dateTimeOriginal) {
            if (auto date = CaptureDateCache::parseEXIFDate(*exif->dateTimeOriginal))
                return date;
        }
        if (exif->dateTimeDigitized) {
            if (auto date = CaptureDateCache::parseEXIFDate(*exif->dateTimeDigitized))
                return date;
        }
    }
    return FileTimes::creationDate(path);
}

std::vector<std::optional<QDateTime>> captureDates(const PhotoGroupList& groups, const DateProgress& progress,
                                                   const CancellationTest& isCancelled) {
    return captureDates(groups, CaptureDateCache::shared(), progress, isCancelled);
}

std::vector<std::optional<QDateTime>> captureDates(const PhotoGroupList& groups, CaptureDateCache& cache,
                                                   const DateProgress& progress,
                                                   const CancellationTest& isCancelled) {
    const int total = static_cast<int>(groups.size());
    std::vector<std::optional<QDateTime>> results(groups.size());
    if (total == 0)
        return results;
    const auto cancelled = [&] { return isCancelled && isCancelled(); };

    // Parallel reads of one external drive slow each other down.
    const bool anyExternal = std::any_of(groups.begin(), groups.end(),
                                         [](const PhotoGroupPtr& g) { return isExternalPath(g->primaryURL()); });
    const int workers = std::min(anyExternal ? 1 : 2, total);

    std::mutex resultsLock;
    int done = 0;
    const auto work = [&](int worker) {
        for (int i = worker; i < total; i += workers) {
            if (cancelled())
                return;
            const QString& path = groups[static_cast<size_t>(i)]->primaryURL();
            std::optional<QDateTime> date;
            const CaptureDateCache::Lookup hit = cache.lookup(path);
            if (hit.found) {
                date = hit.date;
            } else {
                date = captureDate(path);
                cache.setValue(date, path);  // also a missing date: the file is not opened again
            }
            int d = 0;
            {
                std::lock_guard guard(resultsLock);
                results[static_cast<size_t>(i)] = std::move(date);
                d = ++done;
            }
            if (progress && (d == total || d % 128 == 0))
                progress(d, total);
        }
    };
    std::vector<std::thread> threads;
    for (int w = 1; w < workers; ++w)
        threads.push_back(WorkerThreads::thread(work, w));
    work(0);
    for (std::thread& t : threads)
        t.join();

    if (!cancelled())
        cache.flush();
    return results;
}

} // namespace PhotoLibraryService
