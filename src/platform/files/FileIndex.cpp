#include "platform/files/FileIndex.h"

#include "platform/core/Paths.h"
#include "platform/files/Volumes.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <sys/stat.h>

namespace {

// The value of KEY="value" (or KEY=value) in updatedb.conf's shell form.
std::optional<QString> configValue(const QList<QByteArray>& lines, const char* key) {
    std::optional<QString> found;
    const QByteArray prefix = QByteArray(key) + '=';
    for (QByteArray line : lines) {
        line = line.trimmed();
        if (!line.startsWith(prefix))
            continue;
        QByteArray value = line.mid(prefix.size()).trimmed();
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        found = QString::fromUtf8(value);
    }
    return found;
}

bool isBelowOrAt(const QString& path, const QString& folder) {
    if (folder == QLatin1String("/"))
        return path.startsWith(QLatin1Char('/'));
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

// A dot-name anywhere after `from` (the scope the caller chose may itself
// lie in a hidden folder).
bool hasHiddenComponent(const QString& path, qsizetype from) {
    for (qsizetype i = path.indexOf(QLatin1Char('/'), from); i >= 0 && i + 1 < path.size();
         i = path.indexOf(QLatin1Char('/'), i + 1)) {
        if (path.at(i + 1) == QLatin1Char('.'))
            return true;
    }
    return false;
}

bool isRegularFile(const QByteArray& encodedPath) {
    struct stat st;
    return lstat(encodedPath.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<qint64> changeTimeMs(const QString& path) {
    struct stat st;
    if (stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return qint64(st.st_ctim.tv_sec) * 1000 + st.st_ctim.tv_nsec / 1000000;
}

} // namespace

FileIndex::FileIndex() : FileIndex(Options()) {}

FileIndex::FileIndex(Options options) : options_(std::move(options)) {}

const FileIndex& FileIndex::system() {
    static const FileIndex index;
    return index;
}

FileIndex::Pruning FileIndex::parseConfig(const QByteArray& text) {
    const QList<QByteArray> lines = text.split('\n');
    Pruning pruning;
    for (const QString& p : configValue(lines, "PRUNEPATHS").value_or(QString()).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        pruning.paths.append(standardizedPath(p));
    for (const QString& fs : configValue(lines, "PRUNEFS").value_or(QString()).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        pruning.filesystems.append(fs.toLower());
    const QString bind = configValue(lines, "PRUNE_BIND_MOUNTS").value_or(QString()).toLower();
    pruning.bindMounts = bind == QLatin1String("yes") || bind == QLatin1String("1") || bind == QLatin1String("true");
    return pruning;
}

std::optional<QString> FileIndex::tool() const {
    for (const QString& t : options_.tools) {
        if (QFileInfo(t).isExecutable() && QFileInfo(t).isFile())
            return t;
    }
    return std::nullopt;
}

QString FileIndex::databasePath() const {
    if (!options_.databasePath.isEmpty())
        return options_.databasePath;
    const std::optional<QString> t = tool();
    if (t && QFileInfo(*t).fileName() == QLatin1String("plocate"))
        return QStringLiteral("/var/lib/plocate/plocate.db");
    for (const char* candidate : {"/var/lib/mlocate/mlocate.db", "/var/cache/locate/locatedb"}) {
        if (QFileInfo::exists(QLatin1String(candidate)))
            return QLatin1String(candidate);
    }
    return QStringLiteral("/var/cache/locate/locatedb");
}

bool FileIndex::covers(const QString& rootPath) const {
    if (!tool())
        return false;
    const QFileInfo database(databasePath());
    if (!database.isFile())
        return false;
    const QString root = standardizedPath(rootPath);

    QFile config(options_.configPath);
    const Pruning pruning = config.open(QIODevice::ReadOnly) ? parseConfig(config.readAll()) : Pruning();
    for (const QString& pruned : pruning.paths) {
        if (isBelowOrAt(root, pruned))
            return false;
    }

    const std::vector<Volumes::MountEntry> table = Volumes::mountTable(options_.mountInfoPath);
    const Volumes::MountEntry* mount = Volumes::mountHolding(table, root);
    // No visible mount holds it: it lies on the root filesystem of a chroot
    // or container whose own root is not in its mount table.
    if (!mount)
        return true;
    if (pruning.filesystems.contains(mount->fsType.toLower()))
        return false;
    if (pruning.bindMounts && mount->root != QLatin1String("/"))
        return false;
    if (mount->mountPoint == QLatin1String("/"))
        return true;

    // When was it mounted? The mount table does not say; the node of the
    // device behind it appears when the device does (a card is inserted).
    const qint64 builtMs = database.lastModified().toMSecsSinceEpoch();
    if (mount->source.startsWith(QLatin1Char('/'))) {
        if (std::optional<qint64> appeared = changeTimeMs(mount->source))
            return *appeared < builtMs;
    }
    // No device to ask: a filesystem under the drive mount roots may have
    // come at any time, so it is walked; the system's own mounts date from boot.
    return !isExternalPath(mount->mountPoint + QLatin1Char('/'));
}

QString FileIndex::escapePattern(const QString& needle) {
    QString out;
    out.reserve(needle.size() + 8);
    for (QChar c : needle) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('?') || c == QLatin1Char('['))
            out.append(QLatin1Char('\\'));
        out.append(c);
    }
    return out;
}

QStringList FileIndex::arguments(const QString& needle) const {
    QStringList args = {QStringLiteral("-0"), QStringLiteral("-i"), QStringLiteral("-b")};
    if (!options_.databasePath.isEmpty())
        args << QStringLiteral("-d") << options_.databasePath;
    // "--" ends the options; the pattern always starts with '*' anyway.
    args << QStringLiteral("--") << QLatin1Char('*') + escapePattern(needle) + QLatin1Char('*');
    return args;
}

QStringList FileIndex::findByName(const QString& needle, const std::optional<QString>& folder, int maxResults,
                                  double timeoutSeconds, const std::function<bool(const QString&)>& accept) const {
    const std::optional<QString> program = tool();
    if (!program || maxResults <= 0)
        return {};
    const std::optional<QString> scope = folder ? std::optional<QString>(standardizedPath(*folder)) : std::nullopt;
    const qsizetype checkFrom = scope ? (*scope == QLatin1String("/") ? 0 : scope->size()) : 0;

    QProcess process;
    process.setProgram(*program);
    process.setArguments(arguments(needle));
    process.setStandardInputFile(QProcess::nullDevice());
    if (!options_.databasePath.isEmpty()) {
        // The named database alone: LOCATE_PATH would add others.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("LOCATE_PATH"));
        process.setProcessEnvironment(environment);
    }
    // Standard error is never read: discard it as it comes, so it cannot fill a pipe.
    process.setStandardErrorFile(QProcess::nullDevice());
    QDeadlineTimer deadline(qint64(timeoutSeconds * 1000.0));
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(int(std::max<qint64>(1, deadline.remainingTime()))))
        return {};

    QStringList kept;
    QByteArray pending;
    bool full = false;
    // Takes the complete pieces of the output; the last one too once the tool ended.
    auto consume = [&](bool finished) {
        qsizetype start = 0;
        while (!full) {
            qsizetype end = pending.indexOf('\0', start);
            if (end < 0) {
                if (!finished)
                    break;
                end = pending.size();
            }
            const QByteArray piece = pending.mid(start, end - start);
            start = end + 1;
            if (!piece.isEmpty()) {
                const QString path = QString::fromUtf8(piece);
                const bool valid = path.toUtf8() == piece && path.startsWith(QLatin1Char('/'));
                if (valid && (!scope || isBelowOrAt(path, *scope)) && !hasHiddenComponent(path, checkFrom)
                    && (!accept || accept(path)) && isRegularFile(piece)) {
                    kept.append(path);
                    full = kept.size() >= maxResults;
                }
            }
            if (start > pending.size())
                break;
        }
        pending.remove(0, std::min(start, pending.size()));
    };

    // Read while waiting: a tool whose output outgrows the pipe would
    // otherwise block until the time-out.
    while (process.state() != QProcess::NotRunning) {
        if (deadline.hasExpired()) {
            process.kill();
            process.waitForFinished(1000);
            return {};
        }
        process.waitForReadyRead(int(std::clamp<qint64>(deadline.remainingTime(), 1, 50)));
        pending.append(process.readAllStandardOutput());
        consume(false);
        if (full) {
            // Enough: the rest of the answer is not wanted.
            process.kill();
            process.waitForFinished(1000);
            return kept;
        }
    }
    pending.append(process.readAllStandardOutput());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    consume(true);
    return kept;
}
