/*
 * Builds a FAT image in an ordinary file by running mkfs.vfat, mcopy and mattrib in turn, each
 * step relying on the one before. One helper runs the commands and turns a failed start, a
 * timeout, a crash or a non-zero exit into false plus a message. The first failure ends the build,
 * and what was written so far stays on disk.
 */
#include "support/FatImage.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

bool run(const QString& program, const QStringList& args, QString* error) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Makes mtools skip its sanity checks, which can reject an image over its geometry.
    env.insert(QStringLiteral("MTOOLS_SKIP_CHECK"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForStarted(10000)) {
        if (error)
            *error = program + QStringLiteral(" is not installed");
        return false;
    }
    if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (error)
            *error = program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(p.readAll()).trimmed();
        return false;
    }
    return true;
}

} // namespace

namespace FatImage {

bool make(const QString& imagePath, int sizeMiB, const QString& label, const QString& tree,
          const QStringList& hiddenSystem, QString* error) {
    QFile::remove(imagePath);
    QFile image(imagePath);
    // The cast comes before the multiplication because 4096 MiB is already 4294967296 bytes, too
    // many for a 32-bit int.
    if (!image.open(QIODevice::WriteOnly) || !image.resize(qint64(sizeMiB) * 1024 * 1024)) {
        if (error)
            *error = QStringLiteral("cannot create ") + imagePath;
        return false;
    }
    image.close();
    if (!run(QStringLiteral("mkfs.vfat"), {QStringLiteral("-n"), label, imagePath}, error))
        return false;
    if (!tree.isEmpty()) {
        QStringList args = {QStringLiteral("-i"), imagePath, QStringLiteral("-s"), QStringLiteral("-Q")};
        const QStringList top = QDir(tree).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        // Entries are passed one by one so the folder's contents, not the folder itself, land in
        // the root. With none, mcopy would lack a source, so it is skipped.
        if (!top.isEmpty()) {
            for (const QString& name : top)
                args << tree + QLatin1Char('/') + name;
            args << QStringLiteral("::/");
            if (!run(QStringLiteral("mcopy"), args, error))
                return false;
        }
    }
    for (const QString& path : hiddenSystem) {
        if (!run(QStringLiteral("mattrib"),
                 {QStringLiteral("-i"), imagePath, QStringLiteral("+h"), QStringLiteral("+s"), QStringLiteral("::/") + path},
                 error))
            return false;
    }
    return true;
}

} // namespace FatImage
