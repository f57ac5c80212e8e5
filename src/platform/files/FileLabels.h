#pragma once
// A file's colour label as file managers on Linux keep it: a colour tag in the
// comma-separated "user.xdg.tags" extended attribute. Numbers are the classic
// file-manager numbering (1 gray, 2 green, 3 purple, 4 blue, 5 yellow, 6 red,
// 7 orange). Filesystems without extended attributes (FAT and exFAT cards)
// simply have no label.
#include <QString>
#include <optional>

namespace FileLabels {

// The label number, 0 when the file has no colour tag; nothing when the
// attribute cannot be read (no such file, no attribute support).
std::optional<int> read(const QString& path);
// Replaces any colour tag with that of finderNumber (0 removes it) and keeps
// every other tag; the attribute goes when no tag is left.
bool write(const QString& path, int finderNumber);

// The tag text of a number (empty for 0 or unknown) and back (0 when none).
QString tagName(int finderNumber);
int numberForTag(const QString& tag);

} // namespace FileLabels
