/*
 * Supplies the texts, icon names and identities behind the small browser types. The sort mode
 * functions switch over the enum, and the reverse lookup goes through the same raw names, so the
 * two directions cannot drift apart.
 */
#include "browser/BrowserTypes.h"

#include "platform/core/Paths.h"
#include "platform/core/TextUtils.h"

namespace PhotoSortModes {

// The switch has no default, which lets the compiler warn about a mode without a name. The return
// after it covers only values outside the enum.
QString rawValue(PhotoSortMode mode) {
    switch (mode) {
    case PhotoSortMode::captureDateAscending: return QStringLiteral("captureDateAscending");
    case PhotoSortMode::captureDateDescending: return QStringLiteral("captureDateDescending");
    case PhotoSortMode::nameAscending: return QStringLiteral("nameAscending");
    case PhotoSortMode::nameDescending: return QStringLiteral("nameDescending");
    }
    return QString();
}

// Matches exactly, including case: "nameAscending" gives the mode, "NameAscending" gives none, so
// callers need their own fallback.
std::optional<PhotoSortMode> fromRawValue(const QString& raw) {
    for (PhotoSortMode mode : allCases) {
        if (rawValue(mode) == raw)
            return mode;
    }
    return std::nullopt;
}

QString title(PhotoSortMode mode) {
    switch (mode) {
    case PhotoSortMode::captureDateAscending: return QStringLiteral("Tanggal: Lama → Baru");
    case PhotoSortMode::captureDateDescending: return QStringLiteral("Tanggal: Baru → Lama");
    case PhotoSortMode::nameAscending: return QStringLiteral("Nama: A → Z");
    case PhotoSortMode::nameDescending: return QStringLiteral("Nama: Z → A");
    }
    return QString();
}

QString systemImage(PhotoSortMode mode) {
    return isDateMode(mode) ? QStringLiteral("calendar") : QStringLiteral("textformat.abc");
}

bool isDateMode(PhotoSortMode mode) {
    return mode == PhotoSortMode::captureDateAscending || mode == PhotoSortMode::captureDateDescending;
}

} // namespace PhotoSortModes

QString PhotoSearchScope::title() const {
    if (!url_)
        return QStringLiteral("Semua drive");
    const QString name = Text::fileName(*url_);
    // A path without a last component, such as a root, is shown whole so that the title is not
    // blank.
    return name.isEmpty() ? *url_ : name;
}

QString PhotoSearchScope::systemImage() const {
    return url_ ? QStringLiteral("folder") : QStringLiteral("externaldrive.connected.to.line.below");
}

// Computed at each call, so it follows a changed url.
QString DriveImportPresentation::id() const { return standardizedPath(url); }
