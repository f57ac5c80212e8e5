/*
 * Gives each file-type filter a stable text, a title and an icon name, and tests paths against it.
 * rawValue and fromRawValue undo each other, because the second searches allCases with the first
 * and keeps no table of its own.
 */
#include "library/PhotoFileTypeFilter.h"

#include "library/PhotoLibraryService.h"
#include "library/VelmorineMedia.h"
#include "platform/core/TextUtils.h"

namespace PhotoFileTypeFilters {

QString rawValue(PhotoFileTypeFilter filter) {
    switch (filter) {
    case PhotoFileTypeFilter::all: return QStringLiteral("all");
    case PhotoFileTypeFilter::jpeg: return QStringLiteral("jpeg");
    case PhotoFileTypeFilter::raw: return QStringLiteral("raw");
    case PhotoFileTypeFilter::video: return QStringLiteral("video");
    }
    // Reached only by a value outside the enumerators, which then counts as all.
    return QStringLiteral("all");
}

std::optional<PhotoFileTypeFilter> fromRawValue(const QString& raw) {
    for (auto f : allCases) {
        if (rawValue(f) == raw)
            return f;
    }
    // The comparison is exact, so "JPEG" in capitals gives nothing.
    return std::nullopt;
}

QString title(PhotoFileTypeFilter filter) {
    switch (filter) {
    case PhotoFileTypeFilter::all: return QStringLiteral("Foto + Video");
    case PhotoFileTypeFilter::jpeg: return QStringLiteral("JPEG saja");
    case PhotoFileTypeFilter::raw: return QStringLiteral("RAW saja");
    case PhotoFileTypeFilter::video: return QStringLiteral("Video saja");
    }
    return QString();
}

QString systemImage(PhotoFileTypeFilter filter) {
    switch (filter) {
    case PhotoFileTypeFilter::all: return QStringLiteral("photo.stack");
    case PhotoFileTypeFilter::jpeg: return QStringLiteral("photo");
    case PhotoFileTypeFilter::raw: return QStringLiteral("camera.aperture");
    case PhotoFileTypeFilter::video: return QStringLiteral("film");
    }
    return QString();
}

bool matches(PhotoFileTypeFilter filter, const QString& path) {
    const QString ext = Text::lowerExtension(path);
    switch (filter) {
    // The extension plays no part here, so a path without one passes too.
    case PhotoFileTypeFilter::all: return true;
    // PNG, HEIC and TIFF files match neither this case nor raw.
    case PhotoFileTypeFilter::jpeg: return ext == QLatin1String("jpg") || ext == QLatin1String("jpeg");
    // The set holds lower-case names, which is why ext must be lower-cased first.
    case PhotoFileTypeFilter::raw: return PhotoLibraryService::rawExtensions().contains(ext);
    case PhotoFileTypeFilter::video: return VelmorineMedia::videoExtensions().contains(ext);
    }
    return false;
}

} // namespace PhotoFileTypeFilters
