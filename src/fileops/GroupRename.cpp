#include "fileops/GroupRename.h"

#include "fileops/VelmorineFileTransfer.h"
#include "library/ExternalLabelMirror.h"
#include "library/FileLabelMirror.h"
#include "library/PhotoMetadataStore.h"
#include "library/VelmorineMedia.h"
#include "platform/files/FileTransfer.h"
#include "platform/core/TextUtils.h"

#include <QDir>
#include <QSet>

#include <utility>
#include <vector>

namespace GroupRename {

namespace {

// Queued label and record writes land before the names change under them.
constexpr int drainTimeoutMs = 3000;

const QString title = QStringLiteral("Ganti nama");

struct Step {
    QString from;
    QString to;
};

QString renamedPath(const QString& path, const QString& name) {
    const QString extension = Text::fileExtension(Text::fileName(path));
    const QString folder = Text::folderOf(path);
    return folder + QLatin1Char('/') + name + (extension.isEmpty() ? QString() : QLatin1Char('.') + extension);
}

bool sameItem(const QString& a, const QString& b) {
    VelmorineFileTransfer::Attributes x;
    VelmorineFileTransfer::Attributes y;
    return !VelmorineFileTransfer::attributes(a, x) && !VelmorineFileTransfer::attributes(b, y) &&
           x.device == y.device && x.inode == y.inode;
}

Outcome refused(const QString& message) {
    Outcome outcome;
    outcome.status = Outcome::Status::refused;
    outcome.alertTitle = title;
    outcome.alertMessage = message;
    return outcome;
}

Outcome taken(const QString& name) {
    return refused(QStringLiteral("Nama “") + name +
                   QStringLiteral("” sudah dipakai di folder ini. Tidak ada file yang diganti namanya."));
}

} // namespace

QString cleanedName(const QString& typed) { return typed.trimmed(); }

std::optional<QString> nameProblem(const QString& name) {
    // A slash would move the files into another folder, where their record
    // cannot follow; a NUL would cut the name short at the system call.
    if (name.contains(QLatin1Char('/')) || name.contains(QChar(u'\0')))
        return QStringLiteral("Nama baru tidak boleh memuat “/”.");
    return std::nullopt;
}

Outcome rename(const PhotoGroup& group, const QString& typedName, const std::shared_ptr<PhotoMetadataStore>& store) {
    const QString name = cleanedName(typedName);
    if (name.isEmpty())
        return Outcome{};
    if (auto problem = nameProblem(name))
        return refused(*problem);

    // The group's files, then each RAW file's sidecar (a RAW+RAW pair shares one).
    std::vector<Step> steps;
    QSet<QString> own;
    for (const QString& file : group.urls()) {
        steps.push_back({file, renamedPath(file, name)});
        own.insert(file);
    }
    for (const QString& file : group.urls()) {
        if (!FileLabelMirror::takesSidecar(file))
            continue;
        const QString sidecar = FileLabelMirror::sidecarPath(file);
        if (own.contains(sidecar) || !VelmorineFileTransfer::exists(sidecar))
            continue;
        steps.push_back({sidecar, renamedPath(sidecar, name)});
        own.insert(sidecar);
    }

    // Another file of the folder that would join the group under the new
    // name (b.png beside the new b.JPG) splits it on the next scan. A change
    // of letter case only keeps the group's own key, and its companions
    // (a WAV recording) are already under it.
    QSet<QString> newKeys;
    QSet<QString> oldKeys;
    for (const QString& file : group.urls()) {
        newKeys.insert(VelmorineMedia::groupName(renamedPath(file, name)));
        oldKeys.insert(VelmorineMedia::groupName(file));
    }
    if (newKeys != oldKeys) {
        QSet<QString> folders;
        for (const QString& file : group.urls())
            folders.insert(Text::folderOf(file));
        for (const QString& folder : std::as_const(folders)) {
            const QStringList names =
                QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QString& entry : names) {
                const QString path = folder + QLatin1Char('/') + entry;
                if (own.contains(path))
                    continue;
                if (newKeys.contains(VelmorineMedia::groupName(path)))
                    return taken(name);
            }
        }
    }

    // Every target free, or the file itself (the same name, or another
    // letter case on a file system that ignores it).
    std::vector<Step> moves;
    for (const Step& step : steps) {
        if (!VelmorineFileTransfer::exists(step.to)) {
            moves.push_back(step);
            continue;
        }
        // A hard link under the new name is another name all the same.
        const QString fromName = Text::fileName(step.from);
        const QString toName = Text::fileName(step.to);
        if (!sameItem(step.from, step.to) || Text::lower(fromName) != Text::lower(toName))
            return taken(name);
        if (fromName != toName)
            moves.push_back(step);  // a case change where the system keeps one entry
    }

    Outcome outcome;
    outcome.status = Outcome::Status::done;
    if (moves.empty())
        return outcome;

    if (store)
        store->flush(drainTimeoutMs);
    if (auto mirror = PhotoMetadataStore::externalLabelMirror())
        mirror->drain(drainTimeoutMs);

    std::vector<Step> done;
    for (const Step& step : moves) {
        const bool sameEntry = sameItem(step.from, step.to);
        const int error = sameEntry ? FileTransfer::renameReplace(step.from, step.to)
                                    : FileTransfer::renameNoReplace(step.from, step.to);
        if (error == 0) {
            done.push_back(step);
            continue;
        }
        // Put back what went before: the group keeps one name.
        for (auto it = done.rbegin(); it != done.rend(); ++it) {
            if (sameItem(it->from, it->to))
                FileTransfer::renameReplace(it->to, it->from);
            else
                FileTransfer::renameNoReplace(it->to, it->from);
        }
        return outcome;
    }
    outcome.renamedFiles = int(done.size());

    if (store && !group.primaryURL().isEmpty()) {
        store->moveRecord(VelmorineMedia::metadataName(group.primaryURL()),
                          VelmorineMedia::metadataName(renamedPath(group.primaryURL(), name)));
    }
    return outcome;
}

} // namespace GroupRename
