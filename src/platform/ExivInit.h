#pragma once
// exiv2 needs one process-wide setup before the first file is read: without
// BMFF support CR3 and HEIC files give no metadata and no previews, and its
// warnings about damaged files would go to stderr for every file of a card.
#include <exiv2/exiv2.hpp>

#include <mutex>

namespace ImageMetadata {

inline void initialize() {
    static std::once_flag once;
    std::call_once(once, [] {
#ifdef EXV_ENABLE_BMFF
        Exiv2::enableBMFF(true);
#endif
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    });
}

} // namespace ImageMetadata
