/*
 * Cuts the close-up crops on the utility runner from copies of the image and the result, then
 * passes them to the model's state through the main-thread callback. Toggling the panel either
 * starts that job from a stored focus result or asks the model to detect the focus first.
 */
#include "workspace/panels/CloseUpsActions.h"

#include "workspace/panels/CloseUpCrops.h"
#include "workspace/model/CullingWorkspaceModel.h"

#include <QPointer>

void prepareCloseUpCrops(CullingWorkspaceModel& model, const PhotoGroupPtr& group, const QImage& image,
                         const BlurPhotoResult& result) {
    if (!group || !model.state().showCloseUps())
        return;
    const CullingWorkspaceServices& services = model.services();
    if (!services.utility || !services.onMain)
        return;
    // The model may be gone by the time the job ends, so the lambdas carry a guarded pointer,
    // tested only in the main callback.
    QPointer<CullingWorkspaceModel> self(&model);
    const QString id = group->id();
    auto onMain = services.onMain;
    services.utility([self, id, image, result, onMain] {
        QHash<int, QImage> crops = CloseUps::buildCloseUpCrops(image, result);
        onMain([self, id, crops = std::move(crops)]() mutable {
            if (!self)
                return;
            // The photo or the toggle may have changed meanwhile. Ids are compared, so a new group
            // object with the same id still takes the crops.
            const PhotoGroupPtr now = self->currentGroup();
            if (!now || now->id() != id || !self->state().showCloseUps())
                return;
            self->state().setCloseUpCrops(std::move(crops));
        });
    });
}

void toggleCloseUps(CullingWorkspaceModel& model) {
    CullingWorkspaceState& s = model.state();
    s.setShowCloseUps(!s.showCloseUps());
    if (s.showCloseUps()) {
        s.setShowInfo(false);
        s.setShowCropPanel(false);
    }
    const PhotoGroupPtr group = model.currentGroup();
    if (!s.showCloseUps() || s.items().empty() || !group || !s.fullImage())
        return;
    const auto it = s.focusResults().constFind(group->id());
    if (it != s.focusResults().constEnd())
        prepareCloseUpCrops(model, group, *s.fullImage(), *it);
    else
        model.detectCurrentFocus(group, *s.fullImage());
}
