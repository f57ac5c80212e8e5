// Moving through the photos on show, their scenes and the video on screen.
// None of these wraps around or changes the selection; what follows a change
// of photo is the change handler's.
#include "workspace/model/CullingWorkspaceModel.h"

#include "platform/video/VideoPlayback.h"

#include <algorithm>
#include <cmath>

void CullingWorkspaceModel::moveNext() {
    const int count = int(displayItems().size());
    if (count == 0)
        return;
    if (state_->currentIndex() < count - 1)
        state_->setCurrentIndex(state_->currentIndex() + 1);
    state_->setDidChangePhoto(true);
}

void CullingWorkspaceModel::movePrevious() {
    if (displayItems().empty())
        return;
    if (state_->currentIndex() > 0)
        state_->setCurrentIndex(state_->currentIndex() - 1);
    state_->setDidChangePhoto(true);
}

void CullingWorkspaceModel::moveToNextScene() {
    const PhotoGroupList& list = displayItems();
    if (list.empty())
        return;
    const SceneAssignment scenes = sceneAssignment(list);
    int target = int(list.size()) - 1;
    for (int start : scenes.sceneStarts)
        if (start > state_->currentIndex()) {
            target = start;
            break;
        }
    state_->setCurrentIndex(target);
    state_->setDidChangeScene(true);
}

void CullingWorkspaceModel::moveToPreviousScene() {
    const PhotoGroupList& list = displayItems();
    if (list.empty())
        return;
    const SceneAssignment scenes = sceneAssignment(list);
    const int index = state_->currentIndex();
    if (index < 0 || size_t(index) >= scenes.indexToScene.size())
        return;
    const int scene = scenes.indexToScene[size_t(index)];
    const int start = scene >= 0 && size_t(scene) < scenes.sceneStarts.size() ? scenes.sceneStarts[size_t(scene)] : 0;
    if (start < index)
        state_->setCurrentIndex(start);
    else if (scene - 1 >= 0 && size_t(scene - 1) < scenes.sceneStarts.size())
        state_->setCurrentIndex(scenes.sceneStarts[size_t(scene - 1)]);
    state_->setDidChangeScene(true);
}

// Under a filter the decided photo leaves (picked, rejected, the window's
// unflagged list) the photo that followed it slides into its place at once;
// stepping on from there would pass it by unseen. So the step starts from
// wherever the decided photo stands after the decision, and when it stands
// nowhere, the photo now at its old place is the next one (the last photo
// when it was the last).
void CullingWorkspaceModel::decideAndMoveOn(const PhotoGroupPtr& group, CullingFlag flag) {
    if (!group)
        return;
    FollowHold hold(*this);
    const int before = indexOfID(displayItems(), group->id()).value_or(state_->currentIndex());
    setViewFlag(group, flag);
    const PhotoGroupList& list = displayItems();
    if (list.empty())
        return;
    if (const std::optional<int> at = indexOfID(list, group->id())) {
        state_->setCurrentIndex(*at);
        moveNext();
        return;
    }
    state_->setCurrentIndex(std::clamp(before, 0, int(list.size()) - 1));
    state_->setDidChangePhoto(true);
}

void CullingWorkspaceModel::seekCurrentVideo(double seconds) {
    const auto player = state_->videoPlayer();
    if (!player)
        return;
    const double now = player->currentTime();
    if (!std::isfinite(now))
        return;
    double target = std::max(0.0, now + seconds);
    const double duration = player->duration();
    // An unknown length (0 or not finite) leaves the seek unbounded above.
    if (std::isfinite(duration) && duration > 0 && target > duration)
        target = duration;
    player->seek(target);
}

void CullingWorkspaceModel::selectFromFilmstrip(int index) {
    state_->setClickedFilmstripIndex(index);
    if (state_->currentIndex() == index) {
        state_->setClickedFilmstripIndex(std::nullopt);
        return;
    }
    state_->setCurrentIndex(index);
}
