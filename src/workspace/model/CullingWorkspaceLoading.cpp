// What the workspace does when it comes on screen and closes, on a change of
// photo, tab, filter or label chips, and how it loads the photo on screen:
// a cached preview or a placeholder at once, the large preview only once the
// person has stopped for a moment, the capture details in the background.
// Every result is applied only while its photo is still on screen.
#include "workspace/model/CullingWorkspaceModel.h"

#include "library/VelmorineMedia.h"
#include "platform/core/Paths.h"
#include "platform/video/VideoPlayback.h"
#include "workspace/model/PreviewInterest.h"

#include <QPointer>

namespace {

// The wait after a change of photo before the large preview is asked for.
constexpr double previewDelaySeconds = 0.09;

bool isVideoGroup(const PhotoGroupPtr& g) { return g && VelmorineMedia::isVideo(g->primaryURL()); }

} // namespace

// The hold keeps followCurrentGroup() from acting between the steps. By the time it ends,
// loadCurrent() has recorded the shown id, so the same photo is not taken as a change.
void CullingWorkspaceModel::appear() {
    onScreen_ = true;
    FollowHold hold(*this);
    rebuildMediaItems();
    state_->setWorkspaceFocused(true);
    // An id that is not on show leaves the index as it was.
    if (const auto& id = state_->initialSelectedID()) {
        const PhotoGroupList& list = displayItems();
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i]->id() == *id) {
                state_->setCurrentIndex(int(i));
                break;
            }
    }
    // Called directly because, without an initial id, no index is set here and no change handler
    // would load the photo.
    loadCurrent();
    if (findInstalledEditors)
        findInstalledEditors();
}

void CullingWorkspaceModel::disappear() {
    // From now on followCurrentGroup() returns early, so later flag or list changes load nothing.
    onScreen_ = false;
    stopVideo();
}

void CullingWorkspaceModel::stopVideo() {
    // Paused before it is let go, since another holder of the shared player would keep it running.
    if (const auto player = state_->videoPlayer())
        player->pause();
    state_->setVideoPlayer(nullptr);
}

// Prefers the filmstrip's image to the group's own thumbnail; a null image counts as none.
std::optional<QImage> CullingWorkspaceModel::placeholderFor(const PhotoGroupPtr& group) const {
    if (!group)
        return std::nullopt;
    const auto it = state_->filmstripImages().constFind(group->id());
    if (it != state_->filmstripImages().constEnd() && !it->isNull())
        return *it;
    if (group->thumbnail() && !group->thumbnail()->isNull())
        return group->thumbnail();
    return std::nullopt;
}

void CullingWorkspaceModel::currentIndexChanged() {
    handleChangeOfPhoto();
    // The header, the pill and the panels read the photo at once, even when
    // its image is the same placeholder as before.
    emit currentChanged();
}

// Chooses how soon the photo loads. A video or a clicked photo loads at once, a cached preview is
// shown directly, and otherwise a placeholder stands in until the delayed load.
void CullingWorkspaceModel::handleChangeOfPhoto() {
    CullingWorkspaceState& s = *state_;
    const PhotoGroupPtr group = currentGroup();
    const std::optional<QString> target = group ? std::optional<QString>(group->id()) : std::nullopt;
    // Recorded before the setters below: a field change ends in following the photo, which would
    // find a different id and start this handler again.
    shownID_ = target;
    s.setZoom(1.0);
    // Marks this change so that older delayed loads can tell they are out of date. Three quick
    // steps numbered 5, 6 and 7 leave three timers, and only the one holding 7 loads.
    const int generation = s.loadGeneration() + 1;
    s.setLoadGeneration(generation);
    // Done early, so that requests still waiting for photos left behind fail their interest check.
    updatePreviewInterest();
    s.setCloseUpCrops({});
    // Read and then cleared, so a click speeds up one change of photo only.
    const bool clicked = s.clickedFilmstripIndex() && *s.clickedFilmstripIndex() == s.currentIndex();
    s.setClickedFilmstripIndex(std::nullopt);

    if (isVideoGroup(group)) {
        loadCurrent();
        return;
    }
    stopVideo();
    if (group) {
        const QImage cached = services_.cachedPreview
                                  ? services_.cachedPreview(group->primaryURL(), CullingWorkspaceState::previewPointSize,
                                                            CullingWorkspaceState::previewScale)
                                  : QImage();
        if (!cached.isNull()) {
            s.setLoadingImage(false);
            // Cleared first, so the previous photo's details do not stand beside this one while
            // its own are read.
            s.setExif(std::nullopt);
            applyLoadedPreview(cached, group);
            loadExif(group);
            return;
        }
    }
    s.setFullImage(placeholderFor(group));
    s.setLoadingImage(true);
    s.setExif(std::nullopt);
    if (clicked) {
        loadCurrent();
        return;
    }
    // Holding an arrow key through many photos starts only the last one's load.
    QPointer<CullingWorkspaceModel> self(this);
    services_.onMainAfter(previewDelaySeconds, [self, generation, target] {
        if (!self)
            return;
        // The generation rules out a timer after stepping away and back; the id rules it out when
        // the list changed under the same index.
        const PhotoGroupPtr now = self->currentGroup();
        const std::optional<QString> nowID = now ? std::optional<QString>(now->id()) : std::nullopt;
        if (self->state_->loadGeneration() == generation && nowID == target)
            self->loadCurrent();
    });
}

// loadCurrentPhoto() returns early for no photo and for a video; emitting here covers those cases
// as well.
void CullingWorkspaceModel::loadCurrent() {
    loadCurrentPhoto();
    emit currentChanged();
}

void CullingWorkspaceModel::loadCurrentPhoto() {
    CullingWorkspaceState& s = *state_;
    const PhotoGroupPtr group = currentGroup();
    shownID_ = group ? std::optional<QString>(group->id()) : std::nullopt;
    stopVideo();
    if (!group) {
        s.setFullImage(std::nullopt);
        s.setExif(std::nullopt);
        s.setCloseUpCrops({});
        return;
    }
    if (isVideoGroup(group)) {
        s.setFullImage(std::nullopt);
        s.setExif(std::nullopt);
        s.setCloseUpCrops({});
        s.setLoadingImage(false);
        // Without the service or a player, null is stored and the video simply has no playback.
        std::shared_ptr<VideoPlayback> player =
            services_.makeVideoPlayer ? services_.makeVideoPlayer(group->primaryURL()) : nullptr;
        if (player)
            player->play();
        s.setVideoPlayer(std::move(player));
        return;
    }
    // Repeated here because appear() and the filter handlers can load without a change of index.
    // It must come before the request, whose check compares this path with the current one.
    updatePreviewInterest();
    s.setLoadingImage(true);
    s.setFullImage(placeholderFor(group));
    s.setCloseUpCrops({});
    s.setExif(std::nullopt);

    const QString path = group->primaryURL();
    const std::shared_ptr<PreviewInterest> interest = s.previewInterest();
    QPointer<CullingWorkspaceModel> self(this);
    const QString id = group->id();
    // The first callback lets the loader ask whether the photo is still current. The second checks
    // the id again on arrival, as the person may have moved on in the meantime.
    if (services_.loadPreviewAsync)
        services_.loadPreviewAsync(
            path, CullingWorkspaceState::previewPointSize, CullingWorkspaceState::previewScale,
            [interest, path] { return interest->isCurrent(path); },
            [self, group, id](const QImage& image) {
                if (!self)
                    return;
                const PhotoGroupPtr now = self->currentGroup();
                if (!now || now->id() != id)
                    return;
                // A failed load passes nothing, which removes the placeholder and ends the loading
                // state.
                self->applyLoadedPreview(image.isNull() ? std::nullopt : std::optional<QImage>(image), group);
            });
    loadExif(group);
}

void CullingWorkspaceModel::updatePreviewInterest() {
    const PhotoGroupList& list = displayItems();
    const int i = state_->currentIndex();
    PreviewInterest& interest = *state_->previewInterest();
    // With no photo at the index the interest is emptied, so nothing counts as current or wanted.
    if (i < 0 || size_t(i) >= list.size()) {
        interest.update(std::nullopt, {});
        return;
    }
    QStringList neighbors;
    if (i - 1 >= 0)
        neighbors.append(list[size_t(i - 1)]->primaryURL());
    if (size_t(i + 1) < list.size())
        neighbors.append(list[size_t(i + 1)]->primaryURL());
    interest.update(list[size_t(i)]->primaryURL(), neighbors);
}

// Shared by the cached and the loaded path. A known focus result goes straight to the close-up
// crops; otherwise detectCurrentFocus() runs, and it prepares them itself once it has a result.
void CullingWorkspaceModel::applyLoadedPreview(const std::optional<QImage>& image, const PhotoGroupPtr& group) {
    CullingWorkspaceState& s = *state_;
    const bool hasImage = image && !image->isNull();
    s.setFullImage(hasImage ? image : std::nullopt);
    s.setLoadingImage(false);
    s.setCloseUpCrops({});
    if (hasImage) {
        const auto it = s.focusResults().constFind(group->id());
        if (it != s.focusResults().constEnd()) {
            if (prepareCloseUpCrops)
                prepareCloseUpCrops(group, *image, *it);
        } else {
            detectCurrentFocus(group, *image);
        }
    }
    // Comes last, so the neighbours are requested only after this photo's own preview has arrived
    // or failed.
    prefetchNeighborPreviews(group);
}

void CullingWorkspaceModel::loadExif(const PhotoGroupPtr& group) {
    if (!group || !services_.loadExifInfo || !services_.utility)
        return;
    QPointer<CullingWorkspaceModel> self(this);
    const QString path = group->primaryURL();
    const QString id = group->id();
    auto read = services_.loadExifInfo;
    auto onMain = services_.onMain;
    // The work uses copies of the path and id; the model is touched only back on the main thread,
    // and only if it still exists.
    services_.utility([self, path, id, read, onMain] {
        std::optional<PhotoExifInfo> info = read(path);
        onMain([self, id, info = std::move(info)] {
            if (!self)
                return;
            const PhotoGroupPtr now = self->currentGroup();
            if (now && now->id() == id)
                self->state_->setExif(info);
        });
    });
}

void CullingWorkspaceModel::prefetchNeighborPreviews(const PhotoGroupPtr& group) {
    if (!group || !services_.loadPreviewAsync)
        return;
    // The place is looked up by id, not taken from the current index; a group no longer on show
    // prefetches nothing.
    const PhotoGroupList& list = displayItems();
    int index = -1;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->id() == group->id()) {
            index = int(i);
            break;
        }
    if (index < 0)
        return;
    // The next photo is asked for first: from index 4 that is 5, then 3 unless the drive is
    // external.
    std::vector<int> neighbors{index + 1};
    // On an external drive only ahead: reading back as well halves the speed forward.
    if (!isExternalPath(group->primaryURL()))
        neighbors.push_back(index - 1);
    const std::shared_ptr<PreviewInterest> interest = state_->previewInterest();
    for (int n : neighbors) {
        if (n < 0 || size_t(n) >= list.size() || isVideoGroup(list[size_t(n)]))
            continue;
        const QString path = list[size_t(n)]->primaryURL();
        // The image fills the preview cache; the viewer may scale it ahead.
        QPointer<CullingWorkspaceModel> self(this);
        services_.loadPreviewAsync(path, CullingWorkspaceState::previewPointSize, CullingWorkspaceState::previewScale,
                                   [interest, path] { return interest->isWanted(path); },
                                   [self, interest, path](const QImage& image) {
                                       // Asked again on arrival, because the photo may have
                                       // stopped being a neighbour while it loaded.
                                       if (self && !image.isNull() && interest->isWanted(path))
                                           emit self->neighbourPreviewLoaded(image);
                                   });
    }
}

void CullingWorkspaceModel::mediaFilterChanged() {
    CullingWorkspaceState& s = *state_;
    // The images are kept by group id, which the per-type copies share, so those of the old tab
    // would otherwise appear in the new one.
    s.setFilmstripImages({});
    s.setFilmstripLoadingIDs({});
    s.setFilmstripFailedIDs({});
    s.setVisibleFilmstripGroups({});
    rebuildMediaItems();
    s.setCurrentIndex(0);
    refreshSelectionAfterFilter();
    loadCurrent();
}

void CullingWorkspaceModel::filterChanged() {
    const int count = int(displayItems().size());
    // Keeps the place where it can: index 8 stays with ten photos left, becomes 2 with three, and
    // 0 with none.
    if (state_->currentIndex() >= count)
        state_->setCurrentIndex(std::max(count - 1, 0));
    refreshSelectionAfterFilter();
    loadCurrent();
}

void CullingWorkspaceModel::activeLabelFiltersChanged() {
    state_->setCurrentIndex(0);
    refreshSelectionAfterFilter();
    loadCurrent();
}

// Choosing colour labels selects every photo left on show, so that the
// decision keys act on all of them.
void CullingWorkspaceModel::refreshSelectionAfterFilter() {
    // Stays empty without label chips, so any other change of filter clears the selection.
    QSet<QString> ids;
    if (!state_->activeLabelFilters().isEmpty())
        for (const PhotoGroupPtr& g : displayItems())
            ids.insert(g->id());
    std::optional<QString> anchor;
    // A QSet has no fixed order, so the anchor is some selected photo, not necessarily the first
    // on show.
    if (!ids.isEmpty())
        anchor = *ids.constBegin();
    state_->setSelectedIDs(std::move(ids));
    state_->setSelectionAnchorID(std::move(anchor));
}
