// The subfolders of a folder as the strip lists them. The routine reads the
// file system and touches no state, so the folder load calls it from its
// background thread.
#include "browser/BrowserController.h"
#include "platform/core/NaturalCompare.h"
#include "platform/core/TextUtils.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <sys/stat.h>

QStringList BrowserController::directSubfolders(const QString& folder) {
    QDir dir(folder);
    if (!dir.exists() || !dir.isReadable())
        return {};
    // Hidden entries are skipped; a link to a folder is not itself a folder.
    const QFileInfoList entries = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::NoSort);
    QStringList result;
    for (const QFileInfo& entry : entries) {
        if (entry.fileName().startsWith(QLatin1Char('.')))
            continue;
        struct stat st;
        if (lstat(QFile::encodeName(entry.absoluteFilePath()).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
            continue;
        result.append(entry.absoluteFilePath());
    }
    std::stable_sort(result.begin(), result.end(), [](const QString& a, const QString& b) {
        return naturalCompare(Text::fileName(a), Text::fileName(b)) < 0;
    });
    return result;
}
