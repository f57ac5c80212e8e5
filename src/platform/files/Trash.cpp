#include "platform/files/Trash.h"

#include "platform/files/FileTransfer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace Trash {

bool move(const QString& path, QString* error) {
    // Qt sets up the home trash only inside an existing data folder; without
    // one it puts the file into "files" below the working folder and calls
    // that a success. A fresh account may have no ~/.local/share yet.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!data.isEmpty())
        QDir().mkpath(data);

    const QString original = QFileInfo(path).absoluteFilePath();
    QFile file(original);
    if (!file.moveToTrash()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // Any trash Qt can find is an absolute folder; a relative answer is that
    // same fallback: put the file back where it was.
    const QString landed = file.fileName();
    if (QFileInfo(landed).isAbsolute())
        return true;
    const QFileInfo stray(landed);
    FileTransfer::renameNoReplace(stray.absoluteFilePath(), original);
    QFile::remove(stray.absoluteDir().absoluteFilePath(QStringLiteral("../info/") + stray.fileName() +
                                                       QStringLiteral(".trashinfo")));
    if (error)
        *error = QStringLiteral("No trash folder could be set up for this file.");
    return false;
}

} // namespace Trash
