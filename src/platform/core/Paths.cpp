/*
 * Brings paths into one comparable form, tells external mounts by their prefix and names the data
 * folder. A quick scan lets clean paths skip QDir; the others are made absolute against the
 * current directory, then cleaned.
 */
#include "platform/core/Paths.h"

#include <QDir>
#include <QStandardPaths>

namespace {

// Absolute, no "//", "/." or trailing "/": cleanPath would return it as is.
bool alreadyClean(const QString& path) {
    const qsizetype n = path.size();
    if (n == 0 || path.at(0) != QLatin1Char('/') || (n > 1 && path.at(n - 1) == QLatin1Char('/')))
        return false;
    const QChar* d = path.constData();
    for (qsizetype i = 1; i < n; ++i) {
        // This also turns down "/a/.cache", which is clean already; that only costs the slower
        // route, with the same result.
        if (d[i - 1] == QLatin1Char('/') && (d[i] == QLatin1Char('/') || d[i] == QLatin1Char('.')))
            return false;
    }
    return true;
}

} // namespace

QString standardizedPath(const QString& path) {
    // An empty path stays empty instead of becoming the current directory.
    if (path.isEmpty() || alreadyClean(path))
        return path;
    const QString absolute = QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path);
    return QDir::cleanPath(absolute);
}

bool isExternalPath(const QString& path) {
    // The closing slash keeps "/mnt2/a" out, and "/mnt" itself.
    return path.startsWith(QLatin1String("/media/")) || path.startsWith(QLatin1String("/run/media/"))
        || path.startsWith(QLatin1String("/mnt/"));
}

namespace Paths {
QString applicationSupport() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Velmorine");
}
} // namespace Paths
