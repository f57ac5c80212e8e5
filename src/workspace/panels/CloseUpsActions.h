#pragma once
// Building and publishing the close-ups of the photo on screen, and the
// toggle that opens and closes their panel. Crops are cut on the utility pool
// and published only while the same photo is on screen and the panel is
// wanted; a late batch of crops for another photo is dropped.
#include "analysis/BlurPhotoResult.h"
#include "library/PhotoGroup.h"

#include <QImage>

class CullingWorkspaceModel;

// Nothing while the close-ups are off.
void prepareCloseUpCrops(CullingWorkspaceModel& model, const PhotoGroupPtr& group, const QImage& image,
                         const BlurPhotoResult& result);

// Opens or closes the close-ups; opening closes the inspector and the crop
// panel, then builds the crops of the photo on screen or starts its focus
// check when it has no result yet. The strip's button and the rail's "Info"
// both call this.
void toggleCloseUps(CullingWorkspaceModel& model);
