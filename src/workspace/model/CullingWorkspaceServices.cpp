/*
 * Binds the workspace's replaceable functions to the application's real loaders, dispatcher, video
 * player and analysis. standard() builds a fresh set whose lambdas capture nothing; shared() keeps
 * one such set for the whole process, and a workspace built without a set of its own copies that
 * one. Some lambdas only pass the call on, others adapt it: a different argument order, a fixed
 * sensitivity, a launch result turned into text.
 */
#include "workspace/model/CullingWorkspaceServices.h"

#include "analysis/Sensitivity.h"
#include "analysis/SmartCullingService.h"
#include "library/EditorAppDiscovery.h"
#include "library/ThumbnailLoader.h"
#include "platform/desktop/ApplicationLauncher.h"
#include "platform/core/Dispatch.h"
#include "platform/video/MediaVideoPlayback.h"
#include "platform/core/OperationQueue.h"
#include "platform/video/VideoPlayback.h"

namespace {

// Created on first use and never destroyed, like the dispatch pools: a check
// may still be running when the last workspace closes.
OperationQueue& focusQueue() {
    // The count of 1 keeps the queue serial, so the checks of two open workspaces wait for each
    // other.
    static OperationQueue* queue =
        new OperationQueue(QStringLiteral("Velmorine.Focus.CurrentPhoto"), 1, Dispatch::Priority::utility);
    return *queue;
}

} // namespace

CullingWorkspaceServices CullingWorkspaceServices::standard() {
    CullingWorkspaceServices s;
    s.loadPreviewAsync = [](const QString& path, double maxSize, double scale, StillNeeded isStillNeeded,
                            ImageCompletion completion) {
        // The loader takes scale last, after both callbacks, unlike the lambda's own order.
        ThumbnailLoader::loadPreviewAsync(path, maxSize, std::move(isStillNeeded), std::move(completion), scale);
    };
    s.cachedPreview = [](const QString& path, double maxSize, double scale) {
        return ThumbnailLoader::cachedPreview(path, maxSize, scale);
    };
    s.loadThumbnailAsync = [](const QString& path, double maxSize, StillNeeded isStillNeeded,
                              ImageCompletion completion) {
        ThumbnailLoader::loadThumbnailAsync(path, maxSize, std::move(isStillNeeded), std::move(completion));
    };
    s.loadExifInfo = [](const QString& path) { return ThumbnailLoader::loadExifInfo(path); };
    s.onMainAfter = [](double seconds, std::function<void()> fn) { Dispatch::onMainAfter(seconds, std::move(fn)); };
    s.onMain = [](std::function<void()> fn) { Dispatch::onMain(std::move(fn)); };
    s.utility = [](std::function<void()> fn) { Dispatch::global(Dispatch::Priority::utility, std::move(fn)); };
    s.detectCurrentFocus = [](const PhotoGroupPtr& group, const QImage& image) {
        // The same sensitivity as in detectBlur below, so the single check and the batch run
        // measure alike; change both together.
        return SmartCullingService::detectCurrentFocus(group, image, SmartCullingService::normalSensitivity);
    };
    s.currentFocusQueue = []() -> OperationQueue& { return focusQueue(); };
    s.makeVideoPlayer = [](const QString& path) -> std::shared_ptr<VideoPlayback> {
        return std::make_shared<MediaVideoPlayback>(path);
    };
    s.installedEditors = [](const QStringList& files) { return EditorAppDiscovery::installedEditors(files); };
    s.openFiles = [](const QStringList& files, const QString& appPath, std::function<void(QString)> completion) {
        ApplicationLauncher::openLater(appPath, files, [completion = std::move(completion)](auto failure) {
            // Calling an empty std::function throws, so a caller that passes no completion is
            // skipped here.
            if (completion)
                completion(failure ? failure->error : QString());
        });
    };
    s.detectPeople = [](std::vector<PeopleDetection::Photo> photos, int workers, PeopleDetection::Handlers handlers) {
        PeopleDetection::start(std::move(photos), workers, std::move(handlers));
    };
    s.detectBlur = [](const PhotoGroupList& groups, std::function<void(int, int)> progress,
                      std::function<void(std::vector<BlurPhotoResult>)> completion) {
        SmartCullingService::detectBlur(groups, SmartCullingService::normalSensitivity, std::move(progress), std::move(completion));
    };
    return s;
}

CullingWorkspaceServices& CullingWorkspaceServices::shared() {
    // Built once, on the first call, even when threads race. A workspace copies the set when it is
    // built, so a function replaced through this reference reaches only workspaces built later.
    static CullingWorkspaceServices services = standard();
    return services;
}
