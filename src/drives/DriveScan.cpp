/*
 * Reads a volume's root and its direct subfolders and turns them into photo, raw and JPEG counts
 * per folder. scan lists the root, summarises each folder, looks further down through
 * deepMediaCount, then sorts and totals. Every listing goes through list, so its rules on hidden
 * entries and links hold at all levels. A root that cannot be opened ends the scan with an error,
 * while an unreadable subfolder adds nothing to the counts.
 */
#include "drives/DriveScan.h"

#include "library/VelmorineMedia.h"
#include "platform/files/FatAttributes.h"
#include "platform/core/NaturalCompare.h"
#include "platform/core/TextUtils.h"

#include <QFile>
#include <QHashFunctions>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Level 1 is the content of a summarised folder, so with 3 the deepest file counted under DCIM is
// DCIM/a/b/x.jpg.
constexpr int kDeepLevels = 3;
constexpr qint64 kDeepEntryLimit = 10000;

enum class Kind { file, directory, other };

struct Entry {
    QString path;
    Kind kind;
};

QString joined(const QString& folder, const QString& name) {
    // A folder such as "/" already ends in a slash and must not get a second one.
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// A shallow listing without hidden entries. Links are neither files nor
// folders here: a link to a folder elsewhere is not part of the drive.
// Entries whose type cannot be read are left out. `budget`, when given,
// stops the listing after that many entries and is lowered by each one.
bool list(const QString& folder, std::vector<Entry>& out, int* error = nullptr, qint64* budget = nullptr) {
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir) {
        // errno is read at once, before another call can overwrite it.
        if (error)
            *error = errno;
        return false;
    }
    // The descriptor belongs to dir and is closed by closedir, so it must not be closed
    // separately.
    const int fd = ::dirfd(dir);
    while (const struct dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        // Charged before the hidden and type checks, so a folder full of dot files uses up the
        // budget too.
        if (budget) {
            if (*budget <= 0)
                break;
            --*budget;
        }
        if (name[0] == '.')
            continue;
        // Without AT_SYMLINK_NOFOLLOW a link would report its target's type; this way it becomes
        // Kind::other.
        struct stat st;
        if (::fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        const Kind kind = S_ISREG(st.st_mode) ? Kind::file : S_ISDIR(st.st_mode) ? Kind::directory : Kind::other;
        out.push_back({joined(folder, QFile::decodeName(name)), kind});
    }
    ::closedir(dir);
    return true;
}

// Wider than the photo counts: videos count as media here but never raise photoCount.
bool isMedia(const QString& path) { return DriveScan::isSupportedPhoto(path) || VelmorineMedia::isVideo(path); }

// Breadth first, so the entry limit cuts the deepest parts first.
qint64 deepMediaCount(const std::vector<Entry>& children) {
    // The children are already listed, so they are charged up front. With 12000 of them the budget
    // starts at -2000 and no subfolder is opened, yet the files among them are still counted.
    qint64 budget = kDeepEntryLimit - qint64(children.size());
    qint64 count = 0;
    std::deque<std::pair<QString, int>> folders;
    for (const Entry& e : children) {
        // The folder's own media is included: 5 photos here and 40 one level down give 45.
        if (e.kind == Kind::file && isMedia(e.path))
            ++count;
        else if (e.kind == Kind::directory)
            folders.emplace_back(e.path, 2);
    }
    while (!folders.empty() && budget > 0) {
        // Copies the pair; a reference into the queue would dangle after pop_front.
        const auto [folder, level] = folders.front();
        folders.pop_front();
        std::vector<Entry> entries;
        // A failed listing leaves entries empty, and the walk goes on with the next folder.
        list(folder, entries, nullptr, &budget);
        for (const Entry& e : entries) {
            if (e.kind == Kind::file && isMedia(e.path))
                ++count;
            else if (e.kind == Kind::directory && level < kDeepLevels)
                folders.emplace_back(e.path, level + 1);
        }
    }
    return count;
}

} // namespace

QString DriveFolderSummary::title() const {
    const QString name = Text::fileName(url);
    return name.isEmpty() ? url : name;
}

size_t qHash(const DriveFolderSummary& s, size_t seed) {
    // A field may be hashed only if equality compares it too, or equal summaries could hash
    // differently.
    return qHashMulti(seed, s.url, s.photoCount, s.rawCount, s.jpegCount, s.nestedFolderCount, s.deepMediaCount);
}

namespace DriveScan {

const QSet<QString>& rawExtensions() {
    static const QSet<QString> set{"nef", "cr2", "cr3", "arw", "dng", "raf", "orf", "rw2", "srw", "pef"};
    return set;
}

const QSet<QString>& jpegExtensions() {
    static const QSet<QString> set{"jpg", "jpeg"};
    return set;
}

const QSet<QString>& photoExtensions() {
    // The other types are neither raw nor JPEG, so 4 nef, 4 jpg and 2 png count as 10 photos, 4
    // raw and 4 JPEG.
    static const QSet<QString> set = rawExtensions() + jpegExtensions() + QSet<QString>{"png", "heic", "heif", "tif", "tiff"};
    return set;
}

bool isSupportedPhoto(const QString& path) { return photoExtensions().contains(Text::lowerExtension(path)); }

ScanResult scan(const QString& volumePath) {
    ScanResult result;
    std::vector<Entry> rootEntries;
    int error = 0;
    if (!list(volumePath, rootEntries, &error)) {
        result.error = QString::fromLocal8Bit(std::strerror(error));
        return result;
    }
    // A card formatted elsewhere keeps the system's own folders at its root,
    // marked hidden or system instead of named with a dot.
    const bool onFat = FatAttributes::isFatFilesystem(volumePath);
    for (const Entry& entry : rootEntries) {
        if (FatAttributes::isSystemRootEntry(entry.path, onFat))
            continue;
        if (entry.kind == Kind::file) {
            if (!isSupportedPhoto(entry.path))
                continue;
            const QString ext = Text::lowerExtension(entry.path);
            ++result.rootPhotoCount;
            result.rootRawCount += rawExtensions().contains(ext);
            result.rootJPEGCount += jpegExtensions().contains(ext);
            continue;
        }
        if (entry.kind != Kind::directory)
            continue;
        DriveFolderSummary summary;
        summary.url = entry.path;
        std::vector<Entry> children;
        // If this fails, the folder still gets its row, with the counts left as they started.
        if (list(entry.path, children)) {
            for (const Entry& child : children) {
                if (child.kind == Kind::directory) {
                    ++summary.nestedFolderCount;
                } else if (child.kind == Kind::file && isSupportedPhoto(child.path)) {
                    const QString ext = Text::lowerExtension(child.path);
                    ++summary.photoCount;
                    summary.rawCount += rawExtensions().contains(ext);
                    summary.jpegCount += jpegExtensions().contains(ext);
                }
            }
            summary.deepMediaCount = deepMediaCount(children);
        }
        result.summaries.push_back(summary);
    }
    // Photo counts A 0, B 12 and C 12 give the order B, C, A. The preselection in DriveImportState
    // relies on the largest count coming first.
    std::stable_sort(result.summaries.begin(), result.summaries.end(),
                     [](const DriveFolderSummary& a, const DriveFolderSummary& b) {
                         if (a.photoCount != b.photoCount)
                             return a.photoCount > b.photoCount;
                         return naturalCompare(a.title(), b.title()) < 0;
                     });
    // Totals cover the root and its direct folders. deepMediaCount stays out because it includes
    // each folder's own photos, which would count twice, and videos. A root with 5 photos and
    // folders with 12 and 0 give 17, whatever lies deeper.
    result.totalPhotoCount = result.rootPhotoCount;
    result.totalRawCount = result.rootRawCount;
    result.totalJPEGCount = result.rootJPEGCount;
    for (const DriveFolderSummary& s : result.summaries) {
        result.totalPhotoCount += s.photoCount;
        result.totalRawCount += s.rawCount;
        result.totalJPEGCount += s.jpegCount;
    }
    return result;
}

} // namespace DriveScan
