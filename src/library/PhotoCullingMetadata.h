#pragma once
#include "library/CullingFlag.h"

#include <QtGlobal>

// The stored decisions of one metadata key.
struct PhotoCullingMetadata {
    qint64 labelNumber = 0;
    qint64 rating = 0;
    CullingFlag flag = CullingFlag::none;

    friend bool operator==(const PhotoCullingMetadata&, const PhotoCullingMetadata&) = default;
};
