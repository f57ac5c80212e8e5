/*
 * Settles badge and list separately: a result without an image or regions still gives a badge,
 * while the list keeps its empty default.
 */
#include "workspace/panels/CloseUpsContent.h"

#include "workspace/panels/CloseUpTexts.h"

CloseUpsContent closeUpsContent(bool hasCurrentGroup, bool hasImage, const BlurPhotoResult* result) {
    CloseUpsContent c;
    if (!hasCurrentGroup || !result)
        return c;
    c.badge = CloseUpTexts::countBadge(*result);
    if (hasImage && !result->focusRegions.empty())
        c.list = CloseUpTexts::isFaceKind(result->focusKind) ? CloseUpsList::faces : CloseUpsList::regions;
    return c;
}
