#pragma once
// Sends the files of photo groups to the Trash, one after another. A file
// the Trash refuses stays where it is; the refresh shows it. Main thread.
#include "library/PhotoGroup.h"

#include <QStringList>

namespace GroupTrash {

// Every file of the groups, in order, as a transfer takes them.
QStringList files(const PhotoGroupList& groups);
QString confirmationMessage(int fileCount);  // "Hapus <n> file?"
// Returns how many went to the Trash.
int moveToTrash(const QStringList& files);

} // namespace GroupTrash
