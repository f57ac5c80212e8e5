// The state follows the machine's volumes: the sidebar's volume list is
// rebuilt on every mount, unmount and rename, and a newly mounted removable
// or ejectable volume is offered for import a moment after it appears.
#include "browser/BrowserController.h"
#include "browser/BrowserServices.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Paths.h"

#include <QFileInfo>

namespace {

constexpr double offerDelay = 0.35;

FolderNodeList freshVolumeRoots() {
    const auto& fn = BrowserServices::shared().volumeRoots;
    return fn ? fn() : FolderNodeList();
}

} // namespace

void BrowserController::volumeMounted(const std::optional<QString>& volume) {
    state_->setVolumeRoots(freshVolumeRoots());
    if (!volume || !shouldOfferDriveImport(*volume))
        return;
    if (state_->detectedDrive())
        return;
    QPointer<BrowserController> self(this);
    const QString url = *volume;
    Dispatch::onMainAfter(offerDelay, [self, url] {
        if (self && !self->state_->detectedDrive())
            self->state_->setDetectedDrive(DriveImportPresentation{url});
    });
}

void BrowserController::volumeUnmounted(const std::optional<QString>& volume) {
    state_->setVolumeRoots(freshVolumeRoots());
    if (!volume)
        return;
    const auto& offered = state_->detectedDrive();
    if (offered && standardizedPath(offered->url) == standardizedPath(*volume))
        state_->setDetectedDrive(std::nullopt);
}

void BrowserController::volumeRenamed() { state_->setVolumeRoots(freshVolumeRoots()); }

bool BrowserController::shouldOfferDriveImport(const QString& volume) {
    if (!QFileInfo::exists(volume))
        return false;
    const auto& traits = BrowserServices::shared().volumeTraits;
    const auto values = traits ? traits(volume) : std::nullopt;
    if (!values)
        return false;
    return values->removable || values->ejectable;
}
