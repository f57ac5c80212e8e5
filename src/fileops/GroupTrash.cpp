/*
 * Lists the files of photo groups, words the confirmation question and moves files to the Trash.
 */
#include "fileops/GroupTrash.h"

#include "fileops/TransferRun.h"
#include "platform/files/Trash.h"

namespace GroupTrash {

QStringList files(const PhotoGroupList& groups) { return TransferRun::allFiles(groups); }

QString confirmationMessage(int fileCount) {
    return QStringLiteral("Hapus ") + QString::number(fileCount) + QStringLiteral(" file?");
}

int moveToTrash(const QStringList& files) {
    int moved = 0;
    for (const QString& file : files) {
        // A refusal does not stop the loop: three files with the second refused return 2.
        if (Trash::move(file))
            ++moved;
    }
    return moved;
}

} // namespace GroupTrash
