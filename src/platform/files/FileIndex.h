#pragma once
// The system's file-name index: which files are named like a text, below a
// folder. On Linux that is the locate database (plocate, or locate where only
// that exists), asked as a child process with an argument list, never through
// a shell, its answer NUL-separated. Unlike a live desktop index, the locate
// database is rebuilt once a day and leaves out pruned paths, pruned
// filesystems and whatever was mounted after its last build, so it answers
// only for the roots it covers, and every path it names is checked on disk.
// Letter case is ignored; diacritics are not.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class FileIndex {
public:
    struct Options {
        // The first that exists is used; none means no index.
        QStringList tools = {QStringLiteral("/usr/bin/plocate"), QStringLiteral("/usr/bin/locate")};
        // Empty: the tool's own database.
        QString databasePath;
        QString configPath = QStringLiteral("/etc/updatedb.conf");
        QString mountInfoPath = QStringLiteral("/proc/self/mountinfo");
    };

    // What updatedb leaves out of the database.
    struct Pruning {
        QStringList paths;
        QStringList filesystems;  // lower-case
        bool bindMounts = false;
    };
    static Pruning parseConfig(const QByteArray& text);

    FileIndex();
    explicit FileIndex(Options options);
    // The machine's own index.
    static const FileIndex& system();

    // The tool that would run, or nothing when none is installed.
    std::optional<QString> tool() const;
    // The database the tool reads.
    QString databasePath() const;

    // Whether the index can answer for files below root: a tool and its
    // database exist, the root is not pruned (by path, by filesystem type or
    // as a bind mount), and its filesystem was mounted before the database
    // was last built.
    bool covers(const QString& root) const;

    // Regular, non-hidden files whose name matches *needle* ignoring letter
    // case ('*' in the needle is a wildcard, every other character stands
    // for itself), below folder when one is given (hidden folders on the way
    // there are allowed), that `accept` takes, in the tool's order, at most
    // maxResults. Empty when there is no tool, it cannot start, it fails or
    // it is still running at the time-out (then it is stopped).
    QStringList findByName(const QString& needle, const std::optional<QString>& folder, int maxResults,
                           double timeoutSeconds, const std::function<bool(const QString&)>& accept = {}) const;

    // The needle as a pattern of the tool: '\', '?' and '[' escaped.
    static QString escapePattern(const QString& needle);
    // The tool's arguments for a needle.
    QStringList arguments(const QString& needle) const;

private:
    Options options_;
};
