/*
 * Sets up file index tests that stay apart from the system's own locate database: one function
 * builds a database with the real updatedb, another points the index options at private files, and
 * a third writes shell scripts that can stand in for tools.
 */
#include "support/LocateDatabase.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace TestSupport {

bool buildLocateDatabase(const QString& root, const QString& databasePath) {
    QString updatedb = QStandardPaths::findExecutable(QStringLiteral("updatedb"));
    if (updatedb.isEmpty())
        updatedb = QStandardPaths::findExecutable(QStringLiteral("updatedb"), {"/usr/sbin", "/sbin", "/usr/bin"});
    if (updatedb.isEmpty())
        return false;
    QProcess p;
    // Empty prune lists override the system configuration, which commonly excludes places such as
    // /tmp.
    p.start(updatedb, {"-U", root, "-o", databasePath, "-l", "no", "--prunepaths", "", "--prunefs", "",
                       "--prunenames", "", "--prune-bind-mounts", "no"});
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0
        && QFile::exists(databasePath);
}

FileIndex::Options privateIndex(const QString& folder, const QString& databasePath, const QStringList& prunedPaths) {
    FileIndex::Options options;
    options.databasePath = databasePath;
    // Paths are joined with spaces, so /a and /b become PRUNEPATHS="/a /b", and a path must not
    // contain a space itself.
    options.configPath = writeFile(folder, "updatedb.conf",
                                   "PRUNE_BIND_MOUNTS=\"no\"\nPRUNEFS=\"\"\nPRUNEPATHS=\"" + prunedPaths.join(' ').toUtf8()
                                       + "\"\n");
    return options;
}

QString writeTool(const QString& folder, const QString& name, const QByteArray& body) {
    const QString path = writeFile(folder, name, "#!/bin/sh\n" + body + "\n");
    // Mode 0755, so the script can be started directly by its path.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                    | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    return path;
}

} // namespace TestSupport
