/*
 * Polls conditions while Qt events keep flowing, and creates, reads, lists and probes files below
 * a test's folder. The waiting helpers must run on the thread whose events they are to deliver.
 */
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <sys/xattr.h>

namespace TestSupport {

bool waitUntil(const std::function<bool()>& pred, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!pred()) {
        // The last look at pred() catches a condition that came true just as the time ran out.
        if (deadline.hasExpired())
            return pred();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // The short sleep keeps the loop from using a full core while nothing happens.
        QThread::msleep(2);
    }
    return true;
}

void spin(int ms) {
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
}

QString writeFile(const QString& root, const QString& relativePath, const QByteArray& bytes) {
    const QString path = root + QLatin1Char('/') + relativePath;
    // QFile::open() does not create missing folders, so they are made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

QString makeFolder(const QString& root, const QString& relativePath) {
    const QString path = root + QLatin1Char('/') + relativePath;
    QDir().mkpath(path);
    return path;
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    // A file that cannot be opened and an empty one both give an empty array.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QStringList entryNames(const QString& folder) {
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // Plain string order puts capitals first: "B" comes before "a".
    names.sort();
    return names;
}

bool supportsUserXattrs(const QString& folder) {
    const QString probe = writeFile(folder, QStringLiteral(".xattr-probe"));
    const QByteArray p = QFile::encodeName(probe);
    const bool ok = setxattr(p.constData(), "user.velmorine.probe", "1", 1, 0) == 0;
    // Removed again so that the probe does not show up in entryNames().
    QFile::remove(probe);
    return ok;
}

} // namespace TestSupport
