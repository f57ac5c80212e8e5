/*
 * Copies a group's label number onto the files on disk, first as a file label and then, for the
 * RAW extensions, as a name inside the XMP sidecar. Both entry points clamp the number and hand
 * the file work to one queue, where writeRawSidecarLabel deals with the sidecar. synchronizeLabels
 * also reads the file label before writing it, counts sidecar failures and remembers which scopes
 * were requested. That memory has its own mutex, because it is updated on the calling thread and
 * not on the queue.
 */
#include "library/FileLabelMirror.h"

#include "library/FinderLabel.h"
#include "platform/core/AtomicFile.h"
#include "platform/files/FileLabels.h"
#include "platform/core/TextUtils.h"
#include "platform/files/XmpSidecar.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// Lower case and without a dot, because takesSidecar compares them with a lower-cased extension.
constexpr std::array<const char*, 7> sidecarExtensions = {"nef", "cr2", "cr3", "arw", "raf", "orf", "rw2"};

// The result indexes eight-entry tables without a bounds check, so it has to stay within 0 to 7: 9
// becomes 7 and -1 becomes 0.
int clampLabel(int label) { return std::clamp(label, 0, 7); }

bool exists(const QString& path) { return QFileInfo::exists(path); }

QString withExtension(const QString& path, const QString& extension) {
    const QString folder = Text::folderOf(path);
    const QString stem = Text::fileStem(Text::fileName(path));
    return folder + QLatin1Char('/') + stem + QLatin1Char('.') + extension;
}

} // namespace

FileLabelMirror::FileLabelMirror()
    : externalLabelQueue_(QString::fromLatin1(queueLabel), Dispatch::Priority::utility) {}

const std::array<QString, 8>& FileLabelMirror::xmpLabelNames() {
    static const std::array<QString, 8> names = {
        QString(),           QStringLiteral("Red"),  QStringLiteral("Orange"), QStringLiteral("Yellow"),
        QStringLiteral("Green"), QStringLiteral("Blue"), QStringLiteral("Purple"), QStringLiteral("Gray")};
    return names;
}

bool FileLabelMirror::takesSidecar(const QString& path) {
    const QString extension = Text::lowerExtension(path);
    return std::any_of(sidecarExtensions.begin(), sidecarExtensions.end(),
                       [&](const char* e) { return extension == QLatin1String(e); });
}

// The lower-case name wins when both exist and is also the answer when neither does, so a new
// sidecar ends in .xmp.
QString FileLabelMirror::sidecarPath(const QString& path) {
    const QString lower = withExtension(path, QStringLiteral("xmp"));
    if (exists(lower))
        return lower;
    const QString upper = withExtension(path, QStringLiteral("XMP"));
    return exists(upper) ? upper : lower;
}

bool FileLabelMirror::writeRawSidecarLabel(int labelNumber, const QString& path) {
    if (!takesSidecar(path))
        return true;
    if (!exists(path))
        return false;
    const int label = clampLabel(labelNumber);
    const QString sidecar = sidecarPath(path);
    const QString name = xmpLabelNames()[static_cast<size_t>(label)];
    // An existing sidecar is edited for label 0 too, since it may still carry an earlier label;
    // only the creation further down is skipped.
    if (exists(sidecar)) {
        QFile file(sidecar);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const QByteArray original = file.readAll();
        // readAll returns whatever it got even after an error, so without this check a truncated
        // copy could be edited and replace the sidecar.
        if (file.error() != QFileDevice::NoError)
            return false;
        file.close();
        const XmpSidecar::EditResult result = XmpSidecar::setLabel(original, name);
        switch (result.status) {
        case XmpSidecar::EditStatus::unchanged: return true;
        case XmpSidecar::EditStatus::failed: return false;
        case XmpSidecar::EditStatus::edited: return writeFileAtomically(sidecar, result.bytes);
        }
        return false;
    }
    if (label < 1)
        return true;  // no sidecar is created for no label
    return writeFileAtomically(sidecar, XmpSidecar::newSidecar(name));
}

void FileLabelMirror::writeFinderLabelAsync(int labelNumber, const QStringList& urls) {
    const int label = clampLabel(labelNumber);
    QStringList distinct = urls;
    distinct.removeDuplicates();
    externalLabelQueue_.async([label, distinct] {
        const int finderNumber = FinderLabel::finderNumbers[static_cast<size_t>(label)];
        for (const QString& path : distinct) {
            FileLabels::write(path, finderNumber);
            writeRawSidecarLabel(label, path);
        }
    });
}

bool FileLabelMirror::drain(int timeoutMs) { return externalLabelQueue_.drain(timeoutMs); }

void FileLabelMirror::synchronizeLabels(std::vector<LabelledFiles> items, std::optional<QString> scope,
                                        SyncCompletion completion) {
    // A scope is recorded when it is requested, not when its work ends, so a second request made
    // while the first still waits also takes the short way out. Without a scope the files are
    // checked on every call.
    if (scope) {
        bool inserted = false;
        {
            std::lock_guard guard(syncLock_);
            inserted = !synchronizedScopes_.contains(*scope);
            synchronizedScopes_.insert(*scope);
            // The 129th distinct scope cuts the set down to itself alone; the scopes dropped here
            // are synchronized again when next requested.
            if (synchronizedScopes_.size() > maxSynchronizedScopes)
                synchronizedScopes_ = QSet<QString>{*scope};
        }
        if (!inserted) {
            // Still after everything queued before it.
            if (completion) {
                // Passing through the queue keeps this completion from overtaking the scope's
                // first run.
                externalLabelQueue_.async([completion = std::move(completion)] {
                    Dispatch::onMain([completion] { completion(0); });
                });
            }
            return;
        }
    }
    externalLabelQueue_.async([items = std::move(items), completion = std::move(completion)] {
        int failures = 0;
        for (const LabelledFiles& item : items) {
            const int label = clampLabel(item.labelNumber);
            const int finderNumber = FinderLabel::finderNumbers[static_cast<size_t>(label)];
            for (const QString& path : item.urls) {
                // An unchanged folder costs reads only.
                if (FileLabels::read(path) != finderNumber)
                    FileLabels::write(path, finderNumber);
                // Only sidecar failures count, one per path: of three RAW files with one missing,
                // the completion receives 1.
                if (!writeRawSidecarLabel(label, path))
                    ++failures;
            }
        }
        if (completion)
            Dispatch::onMain([completion, failures] { completion(failures); });
    });
}

int FileLabelMirror::synchronizedScopeCount() const {
    std::lock_guard guard(syncLock_);
    return static_cast<int>(synchronizedScopes_.size());
}
