/*
 * Classifies single directory entries by kind and extension, and decodes and joins their names,
 * doing as little work per entry as it can. The common cases are settled from d_type and plain
 * ASCII bytes; lstat and Qt's decoding serve as the slower way for the rest. The functions share
 * no state except two extension lists that supportedKind builds on its first call.
 */
#include "library/FolderEntries.h"

#include "library/PhotoLibraryService.h"
#include "library/VelmorineMedia.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace FolderEntries {
namespace {

// Extensions of up to 8 ASCII characters as one number each, so a lookup
// compares numbers instead of strings.
quint64 packed(std::string_view s) {
    // Each character shifts the earlier ones up by a byte, so "nef" becomes 0x6E6566. A ninth
    // character would push the first one out, hence the limit of 8.
    quint64 v = 0;
    for (const char c : s)
        v = (v << 8) | static_cast<unsigned char>(c);
    return v;
}

std::vector<quint64> packedList(const QSet<QString>& set) {
    std::vector<quint64> out;
    for (const QString& s : set) {
        // Checked in debug builds only; a longer extension added to the set would be packed
        // without its leading characters.
        Q_ASSERT(s.size() <= 8);
        out.push_back(packed(s.toStdString()));
    }
    return out;
}

bool listed(const std::vector<quint64>& list, quint64 v) { return std::find(list.begin(), list.end(), v) != list.end(); }

QString joined(const QString& a, QChar separator, const QString& b) {
    QString out;
    out.reserve(a.size() + 1 + b.size());
    out.append(a);
    out.append(separator);
    out.append(b);
    return out;
}

} // namespace

EntryKind kindOf(const struct dirent* entry, const QByteArray& folderPrefix) {
    switch (entry->d_type) {
    case DT_REG: return EntryKind::regular;
    case DT_DIR: return EntryKind::directory;
    case DT_UNKNOWN: break;
    // Symbolic links, sockets and devices end here without an lstat.
    default: return EntryKind::other;
    }
    struct stat st;
    if (lstat((folderPrefix + entry->d_name).constData(), &st) != 0)
        return EntryKind::unreadable;
    if (S_ISREG(st.st_mode))
        return EntryKind::regular;
    if (S_ISDIR(st.st_mode))
        return EntryKind::directory;
    return EntryKind::other;
}

FileKind supportedKind(const char* rawName, QString* videoExtension) {
    // Built once and kept for the life of the process, so later changes to the source sets would
    // not be seen here.
    static const std::vector<quint64> supported = packedList(PhotoLibraryService::supportedPhotoExtensions());
    static const std::vector<quint64> videos = packedList(VelmorineMedia::videoExtensions());
    // The last dot counts: "a.tar.nef" is judged by "nef".
    const char* dot = std::strrchr(rawName, '.');
    if (!dot)
        return FileKind::unsupported;
    const char* ext = dot + 1;
    const size_t length = std::strlen(ext);
    // Holds no terminating NUL, so length has to go with it. For "photo.CR2" it holds "cr2", which
    // packs to 0x637232.
    char lower[8];
    bool ascii = length <= sizeof lower;
    for (size_t i = 0; ascii && i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(ext[i]);
        if (c >= 0x80)
            ascii = false;
        else
            lower[i] = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
    }
    if (ascii) {
        // One number per text of up to 8 bytes (names hold no NUL); the
        // empty extension packs to 0, which no supported one does.
        const quint64 key = packed(std::string_view(lower, length));
        if (length == 0 || !listed(supported, key))
            return FileKind::unsupported;
        if (!listed(videos, key))
            return FileKind::photo;
        if (videoExtension)
            *videoExtension = QString::fromLatin1(lower, qsizetype(length));
        return FileKind::video;
    }
    // Unicode lower-casing can turn a non-ASCII letter into an ASCII one.
    const QString decoded = QFile::decodeName(ext).toLower();
    if (!PhotoLibraryService::supportedPhotoExtensions().contains(decoded))
        return FileKind::unsupported;
    if (!VelmorineMedia::videoExtensions().contains(decoded))
        return FileKind::photo;
    if (videoExtension)
        *videoExtension = decoded;
    return FileKind::video;
}

bool decodeName(const char* raw, QString& out, bool* ascii) {
    const char* p = raw;
    while (*p && static_cast<unsigned char>(*p) < 0x80)
        ++p;
    // Set before the name is decoded, so it is valid even when the function returns false.
    if (ascii)
        *ascii = !*p;
    if (!*p) {
        out = QString::fromLatin1(raw, p - raw);  // ASCII reads the same in any encoding
        return true;
    }
    out = QFile::decodeName(raw);
    // out is filled even when this is false, so the caller has to test the result before using the
    // name.
    return QFile::encodeName(out) == QByteArray(raw);
}

// Only the root may end in a slash; any other folder is expected without one, or the path would
// get two.
QString joinPath(const QString& folder, const QString& name) {
    if (folder == QLatin1String("/"))
        return folder + name;
    return joined(folder, QLatin1Char('/'), name);
}

QString treeKey(const QString& folder, const QString& groupName) {
    return joined(folder, QLatin1Char('\n'), groupName);
}

} // namespace FolderEntries
