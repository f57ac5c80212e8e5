#pragma once
// Small value types of the browser window: the grid's orders, where a search
// looks, a pending drive offer and the cancellation token of background runs.
#include "platform/core/DateSortCancellation.h"

#include <QString>
#include <array>
#include <mutex>
#include <optional>

enum class PhotoSortMode { captureDateAscending, captureDateDescending, nameAscending, nameDescending };

namespace PhotoSortModes {
constexpr std::array<PhotoSortMode, 4> allCases = {PhotoSortMode::captureDateAscending,
                                                   PhotoSortMode::captureDateDescending,
                                                   PhotoSortMode::nameAscending, PhotoSortMode::nameDescending};
QString rawValue(PhotoSortMode mode);
std::optional<PhotoSortMode> fromRawValue(const QString& raw);
QString title(PhotoSortMode mode);
QString systemImage(PhotoSortMode mode);
bool isDateMode(PhotoSortMode mode);
} // namespace PhotoSortModes

// allDrives, or a location carrying a folder.
class PhotoSearchScope {
public:
    static PhotoSearchScope allDrives() { return PhotoSearchScope(); }
    static PhotoSearchScope location(const QString& folder) { return PhotoSearchScope(folder); }

    bool isAllDrives() const { return !url_.has_value(); }
    const std::optional<QString>& url() const { return url_; }
    QString title() const;
    QString systemImage() const;

    // Locations compare their paths as given, without standardizing.
    friend bool operator==(const PhotoSearchScope& a, const PhotoSearchScope& b) { return a.url_ == b.url_; }
    friend bool operator!=(const PhotoSearchScope& a, const PhotoSearchScope& b) { return !(a == b); }

private:
    PhotoSearchScope() = default;
    explicit PhotoSearchScope(const QString& folder) : url_(folder) {}
    std::optional<QString> url_;
};

// A newly mounted volume offered for import; identified by its standardized path.
struct DriveImportPresentation {
    QString url;
    QString id() const;
    friend bool operator==(const DriveImportPresentation& a, const DriveImportPresentation& b) {
        return a.id() == b.id();
    }
};

struct ProgressPair {
    int done = 0;
    int total = 0;
    friend bool operator==(const ProgressPair& a, const ProgressPair& b) {
        return a.done == b.done && a.total == b.total;
    }
};
