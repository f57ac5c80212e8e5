#pragma once
// What the workspace asks of the rest of the application, as one set of
// replaceable functions: image loads, the delays of the main thread, the
// background pool, the focus check and its queue, the video player, and the
// editors, people and batch analysis. shared() holds the application's real
// ones; tests hand a copy with fakes to the workspace they build.
#include "analysis/BlurPhotoResult.h"
#include "library/EditorAppOption.h"
#include "library/PhotoExifInfo.h"
#include "library/PhotoGroup.h"
#include "workspace/people/PeopleDetection.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class OperationQueue;
class VideoPlayback;

struct CullingWorkspaceServices {
    using StillNeeded = std::function<bool()>;
    // Completion on the main thread, exactly once, never inside the call; a
    // null image when nothing could be made.
    using ImageCompletion = std::function<void(const QImage&)>;

    // Large previews at a fixed scale: the load, and the cache that answers at once.
    std::function<void(const QString& path, double maxSize, double scale, StillNeeded isStillNeeded,
                       ImageCompletion completion)>
        loadPreviewAsync;
    std::function<QImage(const QString& path, double maxSize, double scale)> cachedPreview;
    // Small thumbnails (filmstrip, people) at the screen's scale.
    std::function<void(const QString& path, double maxSize, StillNeeded isStillNeeded, ImageCompletion completion)>
        loadThumbnailAsync;
    // Capture details; synchronous, called on a background thread.
    std::function<std::optional<PhotoExifInfo>(const QString& path)> loadExifInfo;

    // Runs fn on the main thread after the delay (the main queue's timer).
    std::function<void(double seconds, std::function<void()> fn)> onMainAfter;
    // Runs fn on the main thread after the events already queued.
    std::function<void(std::function<void()> fn)> onMain;
    // Runs fn on the background pool of utility priority.
    std::function<void(std::function<void()> fn)> utility;

    // The focus check of the photo on screen: runs on the queue below, one at
    // a time; none when the image cannot be measured.
    std::function<std::optional<BlurPhotoResult>(const PhotoGroupPtr& group, const QImage& image)>
        detectCurrentFocus;
    // The serial queue the check runs on, shared by every workspace.
    std::function<OperationQueue&()> currentFocusQueue;

    // A player for the video file, already loading; none when none can be made.
    std::function<std::shared_ptr<VideoPlayback>(const QString& path)> makeVideoPlayer;

    // Editors installed for the sample files; synchronous, on a background thread.
    std::function<std::vector<EditorAppOption>(const QStringList& sampleFiles)> installedEditors;
    // Opens the files with the application in one request; completion with an
    // error text (empty on success) on any thread.
    std::function<void(const QStringList& files, const QString& appPath, std::function<void(QString)> completion)>
        openFiles;

    // People grouping of the photos with that many workers; progress and
    // the people found on the main thread.
    std::function<void(std::vector<PeopleDetection::Photo> photos, int workers, PeopleDetection::Handlers handlers)>
        detectPeople;

    // The batch analysis of the given groups: progress(done, total) and the
    // completion on the main thread, as the smart-culling engine reports them.
    std::function<void(const PhotoGroupList& groups, std::function<void(int, int)> progress,
                       std::function<void(std::vector<BlurPhotoResult>)> completion)>
        detectBlur;

    // The application's own services.
    static CullingWorkspaceServices& shared();
    // The real ones, as shared() starts.
    static CullingWorkspaceServices standard();
};
