/*
 * Turns the enum choices of a copy or move run into text and back, and tests files and groups
 * against them. Each rawValue switch is the one source of the stored words: fromRawValue passes it
 * to fromRaw, which searches allCases for the value that yields the given text. Titles are
 * separate display text and are not read back. includes decides file by file, while matches
 * decides for a whole group.
 */
#include "fileops/MoveOptions.h"

#include "library/PhotoFileTypeFilter.h"

namespace {
// Compares with what rawValue returns for each case, so writing and reading cannot drift apart. A
// value left out of allCases could be written but not read back. Unknown text gives nullopt,
// leaving the choice of a default to the caller.
template <typename Enum, size_t N, typename RawValue>
std::optional<Enum> fromRaw(const std::array<Enum, N>& cases, const QString& raw, RawValue rawValue) {
    for (Enum value : cases) {
        if (rawValue(value) == raw)
            return value;
    }
    return std::nullopt;
}
} // namespace

namespace MoveFileHandlings {

QString rawValue(MoveFileHandling value) {
    switch (value) {
    case MoveFileHandling::both: return QStringLiteral("both");
    case MoveFileHandling::rawOnly: return QStringLiteral("rawOnly");
    case MoveFileHandling::jpegOnly: return QStringLiteral("jpegOnly");
    case MoveFileHandling::videoOnly: return QStringLiteral("videoOnly");
    }
    // Reached only by a number cast to the enum that names none of its values; the switch returns
    // for each named one.
    return QStringLiteral("both");
}

std::optional<MoveFileHandling> fromRawValue(const QString& raw) { return fromRaw(allCases, raw, rawValue); }

QString title(MoveFileHandling value) {
    switch (value) {
    case MoveFileHandling::both: return QStringLiteral("Proses semua foto dan video");
    case MoveFileHandling::rawOnly: return QStringLiteral("RAW saja");
    case MoveFileHandling::jpegOnly: return QStringLiteral("JPEG saja");
    case MoveFileHandling::videoOnly: return QStringLiteral("Video saja");
    }
    return QString();
}

// "both" accepts a path without looking at it, so files that are neither photo nor video pass too.
// The other choices depend on the type filter.
bool includes(MoveFileHandling value, const QString& path) {
    switch (value) {
    case MoveFileHandling::both: return true;
    case MoveFileHandling::rawOnly: return PhotoFileTypeFilters::matches(PhotoFileTypeFilter::raw, path);
    case MoveFileHandling::jpegOnly: return PhotoFileTypeFilters::matches(PhotoFileTypeFilter::jpeg, path);
    case MoveFileHandling::videoOnly: return PhotoFileTypeFilters::matches(PhotoFileTypeFilter::video, path);
    }
    return false;
}

} // namespace MoveFileHandlings

namespace ColorFileHandlings {

QString rawValue(ColorFileHandling value) {
    switch (value) {
    case ColorFileHandling::all: return QStringLiteral("all");
    case ColorFileHandling::coloredOnly: return QStringLiteral("coloredOnly");
    case ColorFileHandling::uncoloredOnly: return QStringLiteral("uncoloredOnly");
    }
    return QStringLiteral("all");
}

std::optional<ColorFileHandling> fromRawValue(const QString& raw) { return fromRaw(allCases, raw, rawValue); }

QString title(ColorFileHandling value) {
    switch (value) {
    case ColorFileHandling::all: return QStringLiteral("Semua file");
    case ColorFileHandling::coloredOnly: return QStringLiteral("File yang sudah diberi warna");
    case ColorFileHandling::uncoloredOnly: return QStringLiteral("File tanpa warna");
    }
    return QString();
}

// Label 3 passes coloredOnly and fails uncoloredOnly; label 0 does the reverse. A negative number
// would pass only all.
bool matches(ColorFileHandling value, const PhotoGroup& group) {
    const int label = group.labelNumber();
    switch (value) {
    case ColorFileHandling::all: return true;
    case ColorFileHandling::coloredOnly: return label > 0;
    case ColorFileHandling::uncoloredOnly: return label == 0;
    }
    return false;
}

} // namespace ColorFileHandlings

namespace MoveDestinationModes {

QString rawValue(MoveDestinationMode value) {
    switch (value) {
    case MoveDestinationMode::pickFolder: return QStringLiteral("pickFolder");
    case MoveDestinationMode::createSubfolder: return QStringLiteral("createSubfolder");
    }
    // Falls back to the same mode that MoveOptions starts with.
    return QStringLiteral("pickFolder");
}

std::optional<MoveDestinationMode> fromRawValue(const QString& raw) { return fromRaw(allCases, raw, rawValue); }

} // namespace MoveDestinationModes
