/*
 * Works on paths as text, so nothing here needs the file to exist.
 */
#include "platform/Paths.h"

#include <QDir>
#include <QStandardPaths>

// Symbolic links are not resolved. From /home/u, "a/../b" becomes "/home/u/b"; an empty path stays
// empty instead of becoming the current folder.
QString standardizedPath(const QString& path) {
    if (path.isEmpty())
        return path;
    const QString absolute = QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path);
    return QDir::cleanPath(absolute);
}

bool isExternalPath(const QString& path) {
    return path.startsWith(QLatin1String("/media/")) || path.startsWith(QLatin1String("/run/media/"))
        || path.startsWith(QLatin1String("/mnt/"));
}

namespace Paths {
QString applicationSupport() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Velmorine");
}
} // namespace Paths
