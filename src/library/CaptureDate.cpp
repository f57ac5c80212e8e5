/*
 * Finds a capture date for each photo group by asking the cache first and opening the image only
 * on a miss. The calling thread and at most one helper draw indices from a shared atomic counter
 * and write into separate slots of one result vector. Fresh answers go back into the cache, which
 * is flushed at the end unless the run was cancelled.
 */
#include "library/CaptureDateCache.h"
#include "library/PhotoLibraryService.h"

#include "platform/images/ExifDates.h"
#include "platform/files/FileTimes.h"
#include "platform/core/Paths.h"
#include "platform/core/WorkerThreads.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

namespace PhotoLibraryService {

// A tag that is present but does not parse counts as missing, so the search moves on from original
// to digitized date and then to the file system.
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

// The result has one slot per group in the same order. After a cancelled run, slots not reached
// are empty, just like those of files without a date.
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

    std::atomic<int> next{0};
    std::atomic<int> done{0};
    std::thread helper;
    bool helperStarted = false;  // only the calling thread starts it
    std::function<void(bool)> work = [&](bool caller) {
        for (;;) {
            if (cancelled())
                return;
            // Each worker leaves on an index past the end, so next may finish above total.
            const int i = next++;
            if (i >= total)
                return;
            const QString& path = groups[static_cast<size_t>(i)]->primaryURL();
            std::optional<QDateTime> date;
            const CaptureDateCache::Lookup hit = cache.lookup(path);
            if (hit.found) {
                date = hit.date;
            } else {
                // The second worker starts with the first file to read: a
                // batch answered from the cache (a stat each) needs none.
                if (caller && !helperStarted && workers > 1) {
                    helperStarted = true;
                    helper = WorkerThreads::thread([&work] { work(false); });
                }
                date = captureDate(path);
                cache.setValue(date, path);  // also a missing date: the file is not opened again
            }
            results[static_cast<size_t>(i)] = std::move(date);  // each index has one writer
            const int d = ++done;
            // This can run on the helper thread as well. With 300 groups the reports come at 128,
            // 256 and 300.
            if (progress && (d == total || d % 128 == 0))
                progress(d, total);
        }
    };
    work(true);
    // The helper uses this function's locals by reference, so it must end before they go out of
    // scope.
    if (helper.joinable())
        helper.join();

    if (!cancelled())
        cache.flush();
    return results;
}

} // namespace PhotoLibraryService
