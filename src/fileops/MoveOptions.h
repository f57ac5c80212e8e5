#pragma once
// Every choice a copy or move run takes: which files of each group, which
// groups by colour label, how the files are split into subfolders, whether
// an existing file is replaced, whether companion sound files go along and
// how the destination is found.
#include "library/PhotoGroup.h"

#include <QString>
#include <array>
#include <optional>

enum class MoveFileHandling { both, rawOnly, jpegOnly, videoOnly };
enum class ColorFileHandling { all, coloredOnly, uncoloredOnly };
enum class MoveDestinationMode { pickFolder, createSubfolder };

namespace MoveFileHandlings {
constexpr std::array<MoveFileHandling, 4> allCases = {MoveFileHandling::both, MoveFileHandling::rawOnly,
                                                      MoveFileHandling::jpegOnly, MoveFileHandling::videoOnly};
QString rawValue(MoveFileHandling value);
inline QString id(MoveFileHandling value) { return rawValue(value); }
// Exact raw values only ("RawOnly" gives nothing).
std::optional<MoveFileHandling> fromRawValue(const QString& raw);
QString title(MoveFileHandling value);
// By the file's lower-cased extension; a file without one only for both.
bool includes(MoveFileHandling value, const QString& path);
} // namespace MoveFileHandlings

namespace ColorFileHandlings {
constexpr std::array<ColorFileHandling, 3> allCases = {ColorFileHandling::all, ColorFileHandling::coloredOnly,
                                                       ColorFileHandling::uncoloredOnly};
QString rawValue(ColorFileHandling value);
inline QString id(ColorFileHandling value) { return rawValue(value); }
std::optional<ColorFileHandling> fromRawValue(const QString& raw);
QString title(ColorFileHandling value);
// Reads the group's current label; main thread.
bool matches(ColorFileHandling value, const PhotoGroup& group);
} // namespace ColorFileHandlings

namespace MoveDestinationModes {
constexpr std::array<MoveDestinationMode, 2> allCases = {MoveDestinationMode::pickFolder,
                                                         MoveDestinationMode::createSubfolder};
QString rawValue(MoveDestinationMode value);
inline QString id(MoveDestinationMode value) { return rawValue(value); }
std::optional<MoveDestinationMode> fromRawValue(const QString& raw);
} // namespace MoveDestinationModes

struct MoveOptions {
    MoveFileHandling fileType = MoveFileHandling::both;
    ColorFileHandling colorHandling = ColorFileHandling::all;
    bool sortIntoColorFolders = false;
    bool sortIntoTypeFolders = false;
    bool overwriteExisting = false;
    bool copyWAV = false;
    MoveDestinationMode destinationMode = MoveDestinationMode::pickFolder;
    QString subfolderName = QStringLiteral("Selected Photos");

    bool operator==(const MoveOptions&) const = default;
};
