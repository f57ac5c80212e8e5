/*
 * Gives each workspace state its own filmstrip coordinator and preview interest, and decides
 * whether onboarding shows.
 */
#include "workspace/model/CullingWorkspaceState.h"

#include "library/ScrollLoadCoordinator.h"
#include "platform/core/Settings.h"
#include "platform/video/VideoPlayback.h"
#include "workspace/model/PreviewInterest.h"

CullingWorkspaceState::CullingWorkspaceState(QObject* parent)
    : QObject(parent),
      filmstripCoordinator_(std::make_shared<ScrollLoadCoordinator>()),
      previewInterest_(std::make_shared<PreviewInterest>()) {
    // A setting that was never stored counts as not dismissed, so onboarding shows.
    showOnboarding_ = !Settings::boolValue(QString::fromLatin1(onboardingDismissedKey)).value_or(false);
}

CullingWorkspaceState::~CullingWorkspaceState() = default;
