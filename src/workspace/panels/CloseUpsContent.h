#pragma once
// What the close-ups panel shows for the photo on screen: the count badge
// (only with a result) and a list of face cards, of region cards, or the
// empty state. The list needs the photo's image and a result with focus
// regions; a face result without regions shows the empty state.
#include "analysis/BlurPhotoResult.h"

#include <QString>
#include <optional>

enum class CloseUpsList { faces, regions, empty };

struct CloseUpsContent {
    std::optional<QString> badge;
    CloseUpsList list = CloseUpsList::empty;
};

// result: the result of the photo on screen, if any.
CloseUpsContent closeUpsContent(bool hasCurrentGroup, bool hasImage, const BlurPhotoResult* result);
