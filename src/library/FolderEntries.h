#pragma once
// What a folder scan asks of one directory entry, answered from the entry
// itself wherever it can be: its kind from d_type (an lstat only where the
// filesystem leaves it unknown), whether its extension is one the application
// opens (from the raw bytes, without building a string for every sidecar and
// document), and its decoded name.
#include <QByteArray>
#include <QString>

struct dirent;

namespace FolderEntries {

enum class EntryKind { regular, directory, other, unreadable };

// folderPrefix: the encoded folder path ending in '/'. Symbolic links are
// neither regular files nor directories.
EntryKind kindOf(const struct dirent* entry, const QByteArray& folderPrefix);

enum class FileKind { unsupported, photo, video };
// By the lower-cased extension of the raw name, as the supported set holds it;
// for a video, *videoExtension takes that extension.
FileKind supportedKind(const char* rawName, QString* videoExtension = nullptr);

// A name that does not survive decoding (not valid in the file-name encoding)
// could never be opened again by its decoded path, so it is skipped: false.
// *ascii tells whether every byte was ASCII.
bool decodeName(const char* raw, QString& out, bool* ascii = nullptr);

// The child path of folder: no doubled slash below the root.
QString joinPath(const QString& folder, const QString& name);
// folder, a line feed, then the grouping key: the key of a group of a tree load.
QString treeKey(const QString& folder, const QString& groupName);

} // namespace FolderEntries
