/*
 * Finds the weights file by name along an ordered folder list and, as a separate step, checks its
 * contents. locate() tests only that a file exists, so its result still has to pass
 * isExpectedFile() before loading.
 */
#include "platform/vision/FaceRecognitionModel.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace Vision::FaceRecognitionModel {

QStringList searchFolders(const QString& dirVariable, const QStringList& dataFolders) {
    if (!dirVariable.isEmpty())
        return {QDir::cleanPath(dirVariable)};
    QStringList out;
    for (const QString& data : dataFolders)
        if (!data.isEmpty())
            out.append(QDir::cleanPath(data + QLatin1Char('/') + QLatin1String(kFolder)));
    // Works on cleaned paths, so "/usr/share" and "/usr/share/" count as one; the first occurrence
    // stays, which keeps the search order.
    out.removeDuplicates();
    return out;
}

QStringList searchFolders() {
    return searchFolders(qEnvironmentVariable(kDirVariable),
                         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation));
}

QString locate() {
    for (const QString& folder : searchFolders()) {
        const QString path = folder + QLatin1Char('/') + QLatin1String(kFileName);
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

bool isExpectedFile(const QString& path) {
    QFile file(path);
    // A missing file has size 0 and fails here too, before any hashing.
    if (file.size() != kSize || !file.open(QIODevice::ReadOnly))
        return false;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file) || file.error() != QFileDevice::NoError)
        return false;
    // toHex() gives lower-case digits, so kSha256 must be lower case.
    return hash.result().toHex() == QByteArray(kSha256);
}

} // namespace Vision::FaceRecognitionModel
