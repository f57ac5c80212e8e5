#pragma once
// Installed applications as the Linux desktop knows them: the ".desktop"
// entries of the XDG data folders (user, system and flatpak exports). An
// entry's desktop-file id stands for an application's bundle identifier, the
// entry's path for its location and its localized Name for its display name.
// Everything here only reads files; the command line of an entry is built as
// an argument list and never passes through a shell.
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct DesktopEntry {
    QString id;    // desktop-file id, e.g. "org.gimp.GIMP.desktop"
    QString path;  // the entry's file
    QString name;  // Name, localized where the entry has the user's language
    QString exec;  // Exec with the string escapes of the format undone
    QString tryExec;
    QString icon;
    QStringList mimeTypes;
    bool isApplication = false;  // Type=Application
    bool noDisplay = false;
    bool hidden = false;

    // Whether the entry may be offered to the user: an application that is
    // neither hidden nor kept from menus, whose Exec is well formed and whose
    // TryExec program (when named) is installed.
    bool isOffered() const;
};

class Applications {
public:
    struct Locations {
        QStringList dataDirs;    // most important first; each may hold "applications/"
        QStringList configDirs;  // most important first; each may hold "mimeapps.list"
        QString locale;          // e.g. "id_ID", for the localized Name
        QStringList desktops;    // lower-case names of the current desktop, for "<desktop>-mimeapps.list"
    };
    // The XDG data and config folders of this session (flatpak exports included).
    static Locations systemLocations();

    // Reads every entry of the applications folders once.
    explicit Applications(Locations locations = systemLocations());

    // The applications folders, most important first (existing or not).
    QStringList applicationFolders() const;

    // Entry paths of the applications able to open the file: the defaults of
    // mimeapps.list, then its added associations, then every entry whose
    // MimeType lists the file's type (or a type it derives from); removed
    // associations and entries that are not offered are left out; each once.
    QStringList applicationsToOpen(const QString& filePath) const;
    // Entry path of the installed application with that desktop-file id
    // (with or without ".desktop").
    std::optional<QString> applicationWithId(const QString& desktopId) const;
    // The entry at a path, read afresh; nothing for a file that is not a
    // well-formed desktop entry (or is too large to be one).
    std::optional<DesktopEntry> entryAt(const QString& path) const;
    // The desktop-file id of an entry path: relative to the applications
    // folder holding it, '/' turned into '-'; its file name elsewhere.
    QString desktopIdOf(const QString& path) const;
    // Whether an entry of an applications folder is shadowed by another entry
    // of the same id in a more important folder (a user's Hidden copy hides
    // the system entry this way).
    bool isShadowed(const QString& path) const;
    // The localized Name of the entry at path, else its file name without ".desktop".
    QString displayName(const QString& path) const;
    static QString displayName(const QString& path, const QString& locale);

    // Reads one entry file (id left to the caller); nothing for junk.
    static std::optional<DesktopEntry> readEntryFile(const QString& path, const QString& locale);
    // Parses a desktop entry's text; nothing when it has no [Desktop Entry] group.
    static std::optional<DesktopEntry> parseEntry(const QByteArray& text, const QString& locale);
    // Entries above this size are not desktop entries but junk or an attack.
    static constexpr qint64 maximumEntrySize = 256 * 1024;

    // The Exec line split into program and arguments, with the field codes
    // expanded for the given files: %f and %u give one command line per
    // file, %F and %U one for all. Nothing when the line is malformed
    // (unknown field code, unterminated quote, a field code inside quotes,
    // no program), so such an entry is never run.
    static std::optional<std::vector<QStringList>> commandLines(const DesktopEntry& entry,
                                                                const QStringList& files);

private:
    Locations locations_;
    QStringList folders_;
    QHash<QString, DesktopEntry> byId_;  // the effective entry of each id
    QStringList idOrder_;                // ids in folder precedence, then file name order
};
