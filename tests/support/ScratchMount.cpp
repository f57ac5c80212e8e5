#include "support/ScratchMount.h"

#include <QFile>
#include <QProcess>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>

ScratchMount::ScratchMount(const QString& type, const QString& options) {
    if (!dir_.isValid()) {
        reason_ = QStringLiteral("no temporary folder");
        return;
    }
    const QByteArray where = QFile::encodeName(dir_.path());
    const QByteArray t = type.toUtf8();
    const QByteArray o = options.toUtf8();
    if (::mount(t.constData(), where.constData(), t.constData(), 0, o.isEmpty() ? nullptr : o.constData()) == 0)
        mounted_ = true;
    else
        reason_ = QStringLiteral("mounting %1 refused here: %2").arg(type, QString::fromLocal8Bit(std::strerror(errno)));
}

ScratchMount::ScratchMount(Bind, const QString& folder) {
    const QByteArray from = QFile::encodeName(folder);
    const QByteArray where = QFile::encodeName(dir_.path());
    if (::mount(from.constData(), where.constData(), nullptr, MS_BIND, nullptr) == 0)
        mounted_ = true;
    else
        reason_ = QStringLiteral("bind mount refused here: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
}

ScratchMount::ScratchMount(Image, const QString& imagePath, const QString& type, const QString& options) {
    if (!dir_.isValid()) {
        reason_ = QStringLiteral("no temporary folder");
        return;
    }
    QProcess mount;
    mount.setProcessChannelMode(QProcess::MergedChannels);
    const QString all = options.isEmpty() ? QStringLiteral("loop") : QStringLiteral("loop,") + options;
    mount.start(QStringLiteral("mount"), {QStringLiteral("-t"), type, QStringLiteral("-o"), all, imagePath, dir_.path()});
    if (!mount.waitForFinished(30000) || mount.exitStatus() != QProcess::NormalExit || mount.exitCode() != 0) {
        reason_ = QStringLiteral("mounting a %1 image refused here: %2")
                      .arg(type, QString::fromLocal8Bit(mount.readAll()).trimmed());
        return;
    }
    mounted_ = true;
    byProgram_ = true;
}

ScratchMount::~ScratchMount() {
    if (mounted_ && byProgram_)
        QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-d"), QStringLiteral("-l"), dir_.path()});
    else if (mounted_)
        ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
}

bool ScratchMount::remountReadOnly() {
    const QByteArray where = QFile::encodeName(dir_.path());
    return ::mount(nullptr, where.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0 ||
           ::mount(nullptr, where.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

bool ScratchMount::remountReadWrite() {
    const QByteArray where = QFile::encodeName(dir_.path());
    return ::mount(nullptr, where.constData(), nullptr, MS_REMOUNT, nullptr) == 0 ||
           ::mount(nullptr, where.constData(), nullptr, MS_REMOUNT | MS_BIND, nullptr) == 0;
}
