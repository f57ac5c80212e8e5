#pragma once
// Moving files to the freedesktop Trash: the trash of the file's own file
// system ($topdir/.Trash/$uid, else $topdir/.Trash-$uid) or, on the home file
// system, the home trash under $XDG_DATA_HOME. It only ever renames: a file
// that no trash on its file system takes stays where it is, never copied and
// never deleted.
#include <QString>

namespace Trash {

// True when the item is now in a trash; error (if given) says why not.
bool move(const QString& path, QString* error = nullptr);

} // namespace Trash
