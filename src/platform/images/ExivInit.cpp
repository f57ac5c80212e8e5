#include "platform/images/ExivInit.h"

#include <exiv2/exiv2.hpp>

#include <mutex>

namespace ImageMetadata {

void initialize() {
    static std::once_flag once;
    std::call_once(once, [] {
        Exiv2::enableBMFF(true);
        // Damaged files are expected on cards; they give no value, not a stream of warnings.
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::XmpParser::initialize();
    });
}

} // namespace ImageMetadata
