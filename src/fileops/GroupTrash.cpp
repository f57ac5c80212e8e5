#include "fileops/GroupTrash.h"

#include "platform/Trash.h"

namespace GroupTrash {

QStringList files(const PhotoGroupList& groups) {
    QStringList out;
    for (const PhotoGroupPtr& group : groups) {
        if (group)
            out.append(group->urls());
    }
    return out;
}

QString confirmationMessage(int fileCount) {
    return QStringLiteral("Hapus ") + QString::number(fileCount) + QStringLiteral(" file?");
}

int moveToTrash(const QStringList& files) {
    int moved = 0;
    for (const QString& file : files) {
        if (Trash::move(file))
            ++moved;
    }
    return moved;
}

} // namespace GroupTrash
