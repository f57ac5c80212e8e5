// The focus check of the photo on screen, on the one serial queue all
// workspaces share. Only the newest check waits: stepping faster than checks
// run would otherwise keep a full preview alive per step, and a dropped check
// was for a photo already left or is repeated by the newer one.
#include "workspace/model/CullingWorkspaceModel.h"

#include "platform/core/OperationQueue.h"
#include "workspace/model/PreviewInterest.h"

#include <QPointer>

void CullingWorkspaceModel::detectCurrentFocus(const PhotoGroupPtr& group, const QImage& image) {
    if (!group || image.isNull() || !services_.detectCurrentFocus || !services_.currentFocusQueue)
        return;
    QPointer<CullingWorkspaceModel> self(this);
    const std::shared_ptr<PreviewInterest> interest = state_->previewInterest();
    auto detect = services_.detectCurrentFocus;
    auto onMain = services_.onMain;
    OperationQueue& queue = services_.currentFocusQueue();
    queue.cancelPending();
    queue.addOperation([self, group, image, interest, detect, onMain] {
        if (!interest->isCurrent(group->primaryURL()))
            return;
        std::optional<BlurPhotoResult> result = detect(group, image);
        if (!result)
            return;
        onMain([self, group, image, result = std::move(*result)] {
            if (!self)
                return;
            const PhotoGroupPtr now = self->currentGroup();
            if (!now || now->id() != group->id())
                return;
            auto results = self->state_->focusResults();
            results.insert(group->id(), result);
            self->state_->setFocusResults(std::move(results));
            if (self->prepareCloseUpCrops)
                self->prepareCloseUpCrops(group, image, result);
        });
    });
}
