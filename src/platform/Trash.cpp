/*
 * Moves a file to the trash through Qt and passes back Qt's error text on failure.
 */
#include "platform/Trash.h"

#include <QFile>

namespace Trash {

bool move(const QString& path, QString* error) {
    QFile file(path);
    if (file.moveToTrash())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

} // namespace Trash
