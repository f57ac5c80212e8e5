/*
 * Finds the installed applications from their desktop entries, ranks those that can open a file,
 * and expands an entry's Exec into argument lists. Construction scans the application folders in
 * order of importance and keeps the first readable entry for each desktop id, along with the order
 * in which ids were found. Ranking combines those entries with the mimeapps.list files, read at
 * each query, and leaves out entries that are not offered. Reading an entry and expanding its Exec
 * need no scanned state, so they also work for a single entry on its own.
 */
#include "platform/desktop/Applications.h"

#include "platform/core/Paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QSet>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>

namespace {

// Relative items are dropped, and the fallback applies when no absolute one is left:
// "/usr/share/::share" gives just "/usr/share". Cleaning removes trailing slashes, so the same
// folder spelled two ways is recognised as a duplicate later.
QStringList envPaths(const char* name, const QStringList& fallback) {
    const QString value = QString::fromLocal8Bit(qgetenv(name));
    QStringList out;
    for (const QString& p : value.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(p))
            out.append(QDir::cleanPath(p));
    }
    return out.isEmpty() ? fallback : out;
}

// An unset variable reads as an empty string, which is not an absolute path, so it takes the
// fallback just as a relative value does.
QString envPath(const char* name, const QString& fallback) {
    const QString value = QString::fromLocal8Bit(qgetenv(name));
    return QDir::isAbsolutePath(value) ? QDir::cleanPath(value) : fallback;
}

// A value already present keeps its earlier place, and so its higher rank, since earlier folders
// win.
void appendOnce(QStringList& list, const QString& value) {
    if (!list.contains(value))
        list.append(value);
}

// The string escapes of the format: \s \n \t \r \\ (and \; inside lists,
// kept for the list split).
QString unescapeValue(const QString& raw, bool keepListSeparators) {
    QString out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        // A backslash at the very end has nothing to escape and is kept as an ordinary character.
        if (c != QLatin1Char('\\') || i + 1 >= raw.size()) {
            out.append(c);
            continue;
        }
        const QChar n = raw.at(++i);
        switch (n.unicode()) {
        case 's': out.append(QLatin1Char(' ')); break;
        case 'n': out.append(QLatin1Char('\n')); break;
        case 't': out.append(QLatin1Char('\t')); break;
        case 'r': out.append(QLatin1Char('\r')); break;
        // For lists the pair stays escaped, so that splitList can still tell an escaped character
        // from a separator; it removes the backslash itself.
        case '\\': out.append(keepListSeparators ? QStringLiteral("\\\\") : QStringLiteral("\\")); break;
        case ';':
            out.append(keepListSeparators ? QStringLiteral("\\;") : QStringLiteral(";"));
            break;
        // Unknown escapes are passed on whole, backslash included.
        default: out.append(QLatin1Char('\\')).append(n); break;
        }
    }
    return out;
}

// Works in two passes: the first resolves the escapes for blanks and line breaks, the second cuts
// at bare semicolons and strips the remaining backslashes. "a\;b;c" gives "a;b" and "c".
QStringList splitList(const QString& raw) {
    const QString value = unescapeValue(raw, true);
    QStringList out;
    QString current;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == QLatin1Char('\\') && i + 1 < value.size()) {
            current.append(value.at(++i));
        } else if (c == QLatin1Char(';')) {
            // Blank items are skipped, so the usual semicolon at the end of a list adds no empty
            // one.
            if (!current.trimmed().isEmpty())
                out.append(current.trimmed());
            current.clear();
        } else {
            current.append(c);
        }
    }
    if (!current.trimmed().isEmpty())
        out.append(current.trimmed());
    return out;
}

// Locale keys to try for "Name[...]", most specific first: lang_COUNTRY@MOD,
// lang_COUNTRY, lang@MOD, lang.
QStringList localeKeys(const QString& locale) {
    // The modifier stands after the encoding and must be cut off first, or cutting at the dot
    // would lose it. "sr_RS.UTF-8@latin" gives sr_RS@latin, sr_RS, sr@latin, sr.
    QString base = locale;
    QString modifier;
    const qsizetype at = base.indexOf(QLatin1Char('@'));
    if (at >= 0) {
        modifier = base.mid(at);
        base = base.left(at);
    }
    const qsizetype dot = base.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        base = base.left(dot);
    const qsizetype underscore = base.indexOf(QLatin1Char('_'));
    const QString lang = underscore >= 0 ? base.left(underscore) : base;
    QStringList keys;
    // Without a language there are no keys, and only the unlocalized Name can be used.
    if (lang.isEmpty())
        return keys;
    if (!modifier.isEmpty() && underscore >= 0)
        keys.append(base + modifier);
    if (underscore >= 0)
        keys.append(base);
    if (!modifier.isEmpty())
        keys.append(lang + modifier);
    keys.append(lang);
    return keys;
}

// One argument after the quotes are removed. The flag is set even if only a part was quoted, and
// commandLines uses it to refuse field codes there.
struct ExecArgument {
    QString text;
    bool quoted = false;
};

// Splits Exec into arguments: blanks separate them, double quotes enclose
// one in which a backslash escapes ", `, $ and \. Nothing when a quote is left open.
std::optional<std::vector<ExecArgument>> splitExec(const QString& exec) {
    std::vector<ExecArgument> args;
    ExecArgument current;
    // Kept apart from the text so that an empty pair of quotes still yields an argument, an empty
    // one.
    bool inArgument = false;
    bool inQuotes = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (inQuotes) {
            if (c == QLatin1Char('"')) {
                inQuotes = false;
            } else if (c == QLatin1Char('\\') && i + 1 < exec.size()) {
                // Whatever follows the backslash is taken literally, so an escaped quote does not
                // close the argument.
                current.text.append(exec.at(++i));
            } else {
                current.text.append(c);
            }
            continue;
        }
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')) {
            if (inArgument) {
                args.push_back(current);
                current = {};
                inArgument = false;
            }
            continue;
        }
        inArgument = true;
        // A quote may also open in the middle of an argument: a"b c"d becomes the single argument
        // "ab cd", marked as quoted.
        if (c == QLatin1Char('"')) {
            inQuotes = true;
            current.quoted = true;
        } else {
            current.text.append(c);
        }
    }
    if (inQuotes)
        return std::nullopt;
    // The last argument usually has no blank after it and is stored here.
    if (inArgument)
        args.push_back(current);
    return args;
}

QString fileUrl(const QString& path) { return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded); }

} // namespace

// Whether the entry may be suggested to the user. The TryExec test looks at the file system on
// each call, so a program removed after the scan stops being offered without a new scan.
bool DesktopEntry::isOffered() const {
    if (!isApplication || hidden || noDisplay || exec.trimmed().isEmpty())
        return false;
    // Expanding without files tests the Exec line alone, since commandLines fails only because of
    // the entry and never because of the files.
    if (!Applications::commandLines(*this, {}))
        return false;
    if (!tryExec.isEmpty()) {
        // A bare program name is searched for in PATH; an absolute path is tested directly.
        const bool found = QDir::isAbsolutePath(tryExec) ? QFileInfo(tryExec).isExecutable()
                                                          : !QStandardPaths::findExecutable(tryExec).isEmpty();
        if (!found)
            return false;
    }
    return true;
}

Applications::Locations Applications::systemLocations() {
    Locations loc;
    const QString home = QDir::homePath();
    const QString dataHome = envPath("XDG_DATA_HOME", home + QStringLiteral("/.local/share"));
    // The order of this list is the order of importance: the user's own data folder comes first,
    // so an entry there replaces a system entry with the same id.
    loc.dataDirs.append(dataHome);
    appendOnce(loc.dataDirs, dataHome + QStringLiteral("/flatpak/exports/share"));
    for (const QString& dir :
         envPaths("XDG_DATA_DIRS", {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")}))
        appendOnce(loc.dataDirs, dir);
    appendOnce(loc.dataDirs, QStringLiteral("/var/lib/flatpak/exports/share"));

    loc.configDirs.append(envPath("XDG_CONFIG_HOME", home + QStringLiteral("/.config")));
    for (const QString& dir : envPaths("XDG_CONFIG_DIRS", {QStringLiteral("/etc/xdg")}))
        appendOnce(loc.configDirs, dir);

    // The first variable that is not empty wins, in the order in which POSIX ranks them for
    // messages.
    QString locale = QString::fromLocal8Bit(qgetenv("LC_ALL"));
    if (locale.isEmpty())
        locale = QString::fromLocal8Bit(qgetenv("LC_MESSAGES"));
    if (locale.isEmpty())
        locale = QString::fromLocal8Bit(qgetenv("LANG"));
    // "C" and "POSIX" name no language, so Qt is asked for the system's locale instead.
    if (locale.isEmpty() || locale == QLatin1String("C") || locale == QLatin1String("POSIX"))
        locale = QLocale::system().name();
    loc.locale = locale;
    // Put in lower case because the names serve as the prefix of the desktop-specific
    // mimeapps.list files.
    for (const QString& d : QString::fromLocal8Bit(qgetenv("XDG_CURRENT_DESKTOP")).split(QLatin1Char(':'), Qt::SkipEmptyParts))
        loc.desktops.append(d.toLower());
    return loc;
}

Applications::Applications(Locations locations) : locations_(std::move(locations)) {
    // The cleaned form matters: desktopIdOf and isShadowed compare these folders with cleaned
    // paths as plain text prefixes.
    for (const QString& dir : locations_.dataDirs)
        appendOnce(folders_, QDir::cleanPath(dir + QStringLiteral("/applications")));

    for (const QString& folder : folders_) {
        if (!QFileInfo(folder).isDir())
            continue;
        // Entries may sit in subfolders ("kde4/foo.desktop" is "kde4-foo.desktop");
        // symbolic links to folders are not followed, so links cannot loop.
        QStringList paths;
        QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            paths.append(it.next());
        // The iterator's order depends on the file system. Sorting makes idOrder_ repeatable and
        // settles clashes inside a folder: "a-b.desktop" and "a/b.desktop" share an id, and the
        // first sorts ahead and wins.
        std::sort(paths.begin(), paths.end());
        for (const QString& path : paths) {
            const QString id = desktopIdOf(path);
            if (byId_.contains(id))
                continue;  // shadowed by a more important folder
            std::optional<DesktopEntry> entry = entryAt(path);
            // An unreadable entry does not claim its id, so a less important folder can still
            // supply it.
            if (!entry)
                continue;
            // Hidden and NoDisplay entries are stored as well. They have to hold their id, since
            // that is how a user's entry switches off the system's one; isOffered filters them out
            // when applications are chosen.
            byId_.insert(id, *entry);
            idOrder_.append(id);
        }
    }
}

QStringList Applications::applicationFolders() const { return folders_; }

// The id is the path below the first matching folder with slashes turned into hyphens. A file
// outside all the folders has just its file name as id.
QString Applications::desktopIdOf(const QString& path) const {
    const QString clean = QDir::cleanPath(path);
    for (const QString& folder : folders_) {
        // The added slash keeps "/x/applications2/a.desktop" from matching the folder
        // "/x/applications".
        if (clean.startsWith(folder + QLatin1Char('/'))) {
            QString rel = clean.mid(folder.size() + 1);
            rel.replace(QLatin1Char('/'), QLatin1Char('-'));
            return rel;
        }
    }
    return QFileInfo(clean).fileName();
}

// True when another file holds the id this path would have. A path outside the folders is never
// shadowed, nor is one whose id has no stored entry.
bool Applications::isShadowed(const QString& path) const {
    const QString clean = QDir::cleanPath(path);
    const bool inFolder = std::any_of(folders_.begin(), folders_.end(), [&](const QString& folder) {
        return clean.startsWith(folder + QLatin1Char('/'));
    });
    if (!inFolder)
        return false;
    auto it = byId_.constFind(desktopIdOf(clean));
    return it != byId_.constEnd() && it->path != clean;
}

std::optional<DesktopEntry> Applications::readEntryFile(const QString& path, const QString& locale) {
    QFileInfo info(path);
    // Turns away folders and oversized files before anything is opened.
    if (!info.isFile() || info.size() > maximumEntrySize)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Reads one byte past the limit, because the file may have grown since its size was asked: a
    // result longer than the limit shows that there was more.
    const QByteArray text = file.read(maximumEntrySize + 1);
    if (text.size() > maximumEntrySize)
        return std::nullopt;
    std::optional<DesktopEntry> entry = parseEntry(text, locale);
    if (!entry)
        return std::nullopt;
    entry->path = QDir::cleanPath(info.absoluteFilePath());
    // A provisional id, as the folders are not known in this static function; entryAt replaces it
    // with the one that includes subfolders.
    entry->id = info.fileName();
    // Only the last suffix is removed, so "org.example.app.desktop" is shown as "org.example.app".
    if (entry->name.isEmpty())
        entry->name = info.completeBaseName();
    return entry;
}

std::optional<DesktopEntry> Applications::entryAt(const QString& path) const {
    std::optional<DesktopEntry> entry = readEntryFile(path, locations_.locale);
    if (entry)
        entry->id = desktopIdOf(path);
    return entry;
}

// Reads the main group line by line. Apart from Name, a repeated key takes its last value, and
// unknown keys are ignored. Path and id are left for the caller to fill in.
std::optional<DesktopEntry> Applications::parseEntry(const QByteArray& bytes, const QString& locale) {
    const QString text = QString::fromUtf8(bytes);
    const QStringList localized = localeKeys(locale);
    DesktopEntry entry;
    bool inMain = false;
    bool sawMain = false;
    QString name;
    int nameRank = -2;  // index in `localized` of the Name taken; -1 unlocalized, -2 none yet
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // Leaving the main group matters as much as entering it: groups for extra actions have
            // a Name and an Exec of their own, which would overwrite the entry's.
            inMain = line == QLatin1String("[Desktop Entry]");
            if (inMain) {
                if (sawMain)
                    return std::nullopt;  // a second main group: not a well-formed entry
                sawMain = true;
            }
            continue;
        }
        if (!inMain)
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Skips lines without an equals sign and lines with nothing before it.
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed().toString();
        const QString value = line.mid(eq + 1).trimmed().toString();
        if (key == QLatin1String("Type")) {
            entry.isApplication = value == QLatin1String("Application");
        } else if (key == QLatin1String("Name")) {
            // The plain Name counts only while no name has been taken, so it cannot replace a
            // translated one that came earlier in the file.
            if (nameRank == -2) {
                name = unescapeValue(value, false);
                nameRank = -1;
            }
        } else if (key.startsWith(QLatin1String("Name[")) && key.endsWith(QLatin1Char(']'))) {
            // Cuts out the text between the brackets: "Name[de]" has 8 characters, so 2 are taken
            // from position 5, giving "de".
            const qsizetype rank = localized.indexOf(key.mid(5, key.size() - 6));
            // A lower rank is a closer match. With the keys de_AT and de, Name[de] has rank 1 and
            // replaces the plain name, Name[de_AT] with rank 0 replaces that, and a later Name[de]
            // changes nothing.
            if (rank >= 0 && (nameRank < 0 || rank < nameRank)) {
                name = unescapeValue(value, false);
                nameRank = int(rank);
            }
        } else if (key == QLatin1String("Exec")) {
            entry.exec = unescapeValue(value, false);
        } else if (key == QLatin1String("TryExec")) {
            entry.tryExec = unescapeValue(value, false);
        } else if (key == QLatin1String("Icon")) {
            entry.icon = unescapeValue(value, false);
        } else if (key == QLatin1String("MimeType")) {
            // Gets the raw value, since splitList resolves the escapes itself; done beforehand, an
            // escaped semicolon would look like a separator.
            entry.mimeTypes = splitList(value);
        } else if (key == QLatin1String("NoDisplay")) {
            entry.noDisplay = value == QLatin1String("true");
        } else if (key == QLatin1String("Hidden")) {
            entry.hidden = value == QLatin1String("true");
        }
    }
    // A text without the main group is no desktop entry, even if it holds lines of the right form.
    if (!sawMain)
        return std::nullopt;
    entry.name = name;
    return entry;
}

QString Applications::displayName(const QString& path) const { return displayName(path, locations_.locale); }

// The name is shown for hidden entries too. If the file cannot be read as an entry, its file name
// serves, less the 8 characters of ".desktop".
QString Applications::displayName(const QString& path, const QString& locale) {
    if (std::optional<DesktopEntry> entry = readEntryFile(path, locale))
        return entry->name;
    QString name = QFileInfo(path).fileName();
    if (name.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive))
        name.chop(8);
    return name;
}

std::optional<QString> Applications::applicationWithId(const QString& desktopId) const {
    QString id = desktopId;
    // Accepts the id with or without its suffix, as byId_ is keyed by the full form.
    if (!id.endsWith(QLatin1String(".desktop")))
        id += QStringLiteral(".desktop");
    auto it = byId_.constFind(id);
    if (it == byId_.constEnd() || !it->isOffered())
        return std::nullopt;
    return it->path;
}

// Collects three groups in turn: defaults from the lists, associations added in the lists, then
// applications that declare the type themselves. The first result is therefore the default
// application where one is set and offered.
QStringList Applications::applicationsToOpen(const QString& filePath) const {
    QMimeDatabase db;
    const QMimeType type = db.mimeTypeForFile(filePath);
    if (!type.isValid())
        return {};
    // From the file's own type to its ancestors. The generic octet-stream is left out as an
    // ancestor because nearly every type descends from it, and its applications would then be
    // offered for everything; it stays when it is the file's own type.
    QStringList types = {type.name()};
    for (const QString& parent : type.allAncestors()) {
        if (parent != QLatin1String("application/octet-stream"))
            types.append(parent);
    }
    // Resolves aliases, so an entry or list that uses another name for a type still matches. Names
    // the database does not know are compared as they are.
    auto canonical = [&db](const QString& name) {
        const QMimeType t = db.mimeTypeForName(name);
        return t.isValid() ? t.name() : name;
    };

    // mimeapps.list files, most important first.
    QStringList listFiles;
    // Within each folder the lists for the current desktop precede the general one, so their
    // defaults are met first.
    auto addLists = [&](const QString& dir) {
        for (const QString& desktop : locations_.desktops)
            listFiles.append(dir + QLatin1Char('/') + desktop + QStringLiteral("-mimeapps.list"));
        listFiles.append(dir + QStringLiteral("/mimeapps.list"));
    };
    for (const QString& dir : locations_.configDirs)
        addLists(dir);
    for (const QString& folder : folders_)
        addLists(folder);

    QStringList defaults, added;
    QSet<QString> removed;
    for (const QString& listFile : listFiles) {
        QFileInfo info(listFile);
        if (!info.isFile() || info.size() > maximumEntrySize)
            continue;
        QFile file(listFile);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QString section;
        // Removals are gathered apart until the file is finished, so they act on less important
        // files and not on this file's own additions, in whatever order its sections stand.
        QSet<QString> removedHere;
        // The text outlives the views into it (a temporary in the loop's range would not).
        const QString text = QString::fromUtf8(file.readAll());
        for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
            line = line.trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            if (line.startsWith(QLatin1Char('['))) {
                section = line.toString();
                continue;
            }
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (eq <= 0)
                continue;
            const QString key = canonical(line.left(eq).trimmed().toString());
            if (!types.contains(key))
                continue;
            const QStringList ids = splitList(line.mid(eq + 1).trimmed().toString());
            for (const QString& id : ids) {
                // Type and id are joined with a line break, which no type name contains. The
                // prefix tests below can then not mistake "image/x" for the start of
                // "image/x-foo".
                const QString entryId = key + QLatin1Char('\n') + id;
                if (section == QLatin1String("[Default Applications]")) {
                    if (!removed.contains(entryId))
                        defaults.append(entryId);
                } else if (section == QLatin1String("[Added Associations]")) {
                    if (!removed.contains(entryId))
                        added.append(entryId);
                } else if (section == QLatin1String("[Removed Associations]")) {
                    removedHere.insert(entryId);
                }
            }
        }
        // From here on the pairs removed in this file block defaults and additions from the files
        // that follow.
        removed.unite(removedHere);
    }

    QStringList result;
    QSet<QString> taken;
    // Adds an application once, at its first and so highest place. Ids that are not installed or
    // not offered are passed over, and the next candidate moves up.
    auto take = [&](const QString& id) {
        auto it = byId_.constFind(id);
        if (it == byId_.constEnd() || !it->isOffered() || taken.contains(id))
            return;
        taken.insert(id);
        result.append(it->path);
    };
    // Types form the outer loop, so closeness of type outranks importance of file: a system
    // default for the file's own type comes before a user default for an ancestor.
    for (const QString& t : types) {
        for (const QString& d : defaults) {
            if (d.startsWith(t + QLatin1Char('\n')))
                take(d.mid(t.size() + 1));
        }
    }
    for (const QString& t : types) {
        for (const QString& a : added) {
            if (a.startsWith(t + QLatin1Char('\n')))
                take(a.mid(t.size() + 1));
        }
    }
    // Last come the applications whose own MimeType names the type, in scan order, so those from
    // more important folders lead.
    for (const QString& t : types) {
        for (const QString& id : idOrder_) {
            // Tested here against the removals of all the lists, since these associations come
            // from the entries and have passed no earlier check.
            if (removed.contains(t + QLatin1Char('\n') + id))
                continue;
            const DesktopEntry& entry = byId_[id];
            for (const QString& listed : entry.mimeTypes) {
                // The plain comparison comes first and spares a database lookup when the entry
                // already uses the main name.
                if (listed == t || canonical(listed) == t) {
                    take(id);
                    break;
                }
            }
        }
    }
    return result;
}

// Works in two steps: Exec is checked and cut into pieces without regard to the files, then the
// pieces are filled in per line. "app %f" with /a and /b gives {app, /a} and {app, /b}; "app %F"
// gives {app, /a, /b}. An entry without a file code gives one line that names no file.
std::optional<std::vector<QStringList>> Applications::commandLines(const DesktopEntry& entry,
                                                                   const QStringList& files) {
    std::optional<std::vector<ExecArgument>> split = splitExec(entry.exec);
    if (!split || split->empty())
        return std::nullopt;

    // The line as pieces: literal arguments and the place the file(s) go.
    enum class Slot { none, single, list };
    struct Piece {
        QString before, after;  // the literal text, or the text around a single file
        Slot slot = Slot::none;
        bool url = false;
    };
    std::vector<Piece> pieces;
    bool perFile = false;
    bool sawFileCode = false;
    for (const ExecArgument& arg : *split) {
        const QString& t = arg.text;
        // The list codes count only as a whole unquoted argument, because each file has to become
        // an argument of its own.
        if (!arg.quoted && (t == QLatin1String("%F") || t == QLatin1String("%U"))) {
            if (sawFileCode)
                return std::nullopt;  // at most one file code per line
            sawFileCode = true;
            pieces.push_back({{}, {}, Slot::list, t == QLatin1String("%U")});
            continue;
        }
        if (!arg.quoted && t == QLatin1String("%i")) {
            // Becomes two arguments, or none when the entry has no icon, so "--icon" never stands
            // without its value.
            if (!entry.icon.isEmpty()) {
                pieces.push_back({QStringLiteral("--icon"), {}, Slot::none, false});
                pieces.push_back({entry.icon, {}, Slot::none, false});
            }
            continue;
        }
        Piece piece;
        QString text;
        // Tells an argument that vanishes from one that is truly empty: "%m" alone is dropped,
        // while an empty pair of quotes stays as an empty argument.
        bool onlyDeprecated = !t.isEmpty();
        for (qsizetype i = 0; i < t.size(); ++i) {
            const QChar c = t.at(i);
            if (c != QLatin1Char('%')) {
                text.append(c);
                onlyDeprecated = false;
                continue;
            }
            // A percent sign at the end of an argument has no code after it and makes the line
            // malformed.
            if (i + 1 >= t.size())
                return std::nullopt;
            const QChar code = t.at(++i);
            // Handled before the test for quotes, so "%%" stands for a percent sign in quoted
            // arguments too.
            if (code == QLatin1Char('%')) {
                text.append(QLatin1Char('%'));
                onlyDeprecated = false;
                continue;
            }
            // A file put into a quoted argument is how a file name reaches a
            // shell ("sh -c \"... %f\""); such lines are refused.
            if (arg.quoted)
                return std::nullopt;
            if (code == QLatin1Char('f') || code == QLatin1Char('u')) {
                if (sawFileCode)
                    return std::nullopt;
                sawFileCode = true;
                perFile = true;
                piece.slot = Slot::single;
                piece.url = code == QLatin1Char('u');
                // The text so far goes before the file, and what follows is collected anew for
                // after it: "--file=%f.x" is kept as "--file=" and ".x".
                piece.before = text;
                text.clear();
                onlyDeprecated = false;
            } else if (code == QLatin1Char('c')) {
                text.append(entry.name);
                onlyDeprecated = false;
            } else if (code == QLatin1Char('k')) {
                text.append(entry.path);
                onlyDeprecated = false;
            } else if (QStringLiteral("dDnNvm").contains(code)) {
                // deprecated codes expand to nothing
            } else {
                return std::nullopt;  // unknown, or %F %U %i inside other text
            }
        }
        if (onlyDeprecated)
            continue;
        if (piece.slot == Slot::single)
            piece.after = text;
        else
            piece.before = text;
        pieces.push_back(piece);
    }
    // The first piece must be literal text that is not empty. It names the program, so a file can
    // never take that place, and callers can rely on each line having a first element.
    if (pieces.empty() || pieces.front().slot != Slot::none || pieces.front().before.isEmpty())
        return std::nullopt;

    auto build = [&](const QStringList& chosen) {
        QStringList argv;
        for (const Piece& p : pieces) {
            switch (p.slot) {
            case Slot::none: argv.append(p.before); break;
            case Slot::single:
                // Without a file the whole argument is left out, along with the text around the
                // code, so "--file=%f" leaves no dangling option.
                if (!chosen.isEmpty())
                    argv.append(p.before + (p.url ? fileUrl(chosen.first()) : chosen.first()) + p.after);
                break;
            case Slot::list:
                for (const QString& f : chosen)
                    argv.append(p.url ? fileUrl(f) : f);
                break;
            }
        }
        return argv;
    };

    std::vector<QStringList> lines;
    // Only several files with a single-file code need several lines. With no files this still
    // gives one line, which starts the application on its own.
    if (perFile && files.size() > 1) {
        for (const QString& f : files)
            lines.push_back(build({f}));
    } else {
        lines.push_back(build(files));
    }
    return lines;
}
