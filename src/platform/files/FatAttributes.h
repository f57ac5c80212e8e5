#pragma once
// The DOS attributes of an entry on a FAT filesystem (a camera card
// formatted elsewhere): the system keeps its own folders there, such as
// "System Volume Information", marked hidden or system rather than named
// with a leading dot, and a file manager leaves them out.
#include <QString>
#include <optional>

namespace FatAttributes {

// Whether the folder lies on a FAT filesystem (vfat, msdos).
bool isFatFilesystem(const QString& path);

// Whether the entry is marked hidden or system; none where the attributes
// cannot be read (not a FAT filesystem, or the entry is gone).
std::optional<bool> isHiddenOrSystem(const QString& path);

// The names such systems give their own folders, for filesystems whose
// attributes cannot be read (exFAT here): "System Volume Information" and
// "$RECYCLE.BIN", compared without regard to case.
bool isSystemFolderName(const QString& name);

// Whether a root entry of a drive is the system's own: by its attributes on
// FAT, by its name where they cannot be read.
bool isSystemRootEntry(const QString& path, bool onFat);

} // namespace FatAttributes
