#include "library/PhotoLibraryService.h"

namespace PhotoLibraryService {

// Replaced by the EXIF reader together with the capture-date cache.
std::optional<QDateTime> captureDate(const QString&) { return std::nullopt; }

} // namespace PhotoLibraryService
