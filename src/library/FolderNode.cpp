#include "library/FolderNode.h"

#include "platform/core/NaturalCompare.h"
#include "platform/core/TextUtils.h"
#include "platform/files/Volumes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

namespace {

QString lastComponent(const QString& url) {
    QString path = url;
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    if (path == QLatin1String("/"))
        return path;
    return Text::fileName(path);
}

// Ascending by name in the one natural order; equal names keep their order.
void sortByName(FolderNodeList& nodes) {
    std::stable_sort(nodes.begin(), nodes.end(), [](const FolderNodePtr& a, const FolderNodePtr& b) {
        return naturalCompare(a->name(), b->name()) < 0;
    });
}

} // namespace

FolderNode::FolderNode(const QString& url) : url_(url), name_(lastComponent(url)) {}

void FolderNode::loadChildrenIfNeeded() {
    if (children_)
        return;
    const QByteArray encoded = QFile::encodeName(url_);
    DIR* dir = opendir(encoded.constData());
    if (!dir) {
        const int err = errno;
        emit willChange();
        // The system's own text, in the user's language where it has one.
        loadError_ = QString::fromLocal8Bit(std::strerror(err));
        children_ = FolderNodeList();
        emit changed();
        return;
    }
    const QString prefix = url_.endsWith(QLatin1Char('/')) ? url_ : url_ + QLatin1Char('/');
    FolderNodeList nodes;
    while (const struct dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;  // hidden, and "." and ".."
        bool isDir = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN) {
            // Symbolic links are not folders of this tree.
            struct stat st;
            const QByteArray full = encoded + '/' + entry->d_name;
            isDir = lstat(full.constData(), &st) == 0 && S_ISDIR(st.st_mode);
        }
        if (isDir)
            nodes.push_back(make(prefix + QFile::decodeName(entry->d_name)));
    }
    closedir(dir);
    sortByName(nodes);
    emit willChange();
    children_ = std::move(nodes);
    emit changed();
}

FolderNodeList FolderNode::favoriteRoots() {
    const QString home = QDir::homePath();
    FolderNodeList roots = {make(home)};
    const QString cleanHome = QDir::cleanPath(home);
    for (auto location : {QStandardPaths::DesktopLocation, QStandardPaths::DownloadLocation,
                          QStandardPaths::DocumentsLocation, QStandardPaths::PicturesLocation}) {
        const QString path = QStandardPaths::writableLocation(location);
        // An unset user folder falls back to the home folder, or names a
        // folder that does not exist: neither is a favourite of its own.
        if (path.isEmpty() || QDir::cleanPath(path) == cleanHome || !QFileInfo(path).isDir())
            continue;
        roots.push_back(make(path));
    }
    return roots;
}

FolderNodeList FolderNode::volumeRoots() { return volumeRoots(Volumes::mountedVolumes()); }

FolderNodeList FolderNode::volumeRoots(const QStringList& volumeMountPoints) {
    FolderNodeList rootFirst, others;
    for (const QString& mountPoint : volumeMountPoints)
        (mountPoint == QLatin1String("/") ? rootFirst : others).push_back(make(mountPoint));
    sortByName(others);
    rootFirst.insert(rootFirst.end(), others.begin(), others.end());
    return rootFirst;
}
