// Hand-offs to other applications. Reveal shows the groups' files in the
// file manager in one request. Ctrl+E writes the groups' colour labels out
// to file labels and sidecars first, so the editor sees them, then opens each
// file with its own default application; a file that does not open is not
// reported here.
#include "browser/BrowserController.h"
#include "browser/BrowserServices.h"
#include "platform/desktop/ApplicationLauncher.h"

void BrowserController::revealInFileManager(const PhotoGroupList& groups) {
    QStringList paths;
    for (const PhotoGroupPtr& group : groups)
        paths.append(group->urls());
    if (paths.isEmpty())
        return;
    if (const auto& reveal = BrowserServices::shared().revealInFileManager)
        reveal(paths);
}

void BrowserController::openInEditingApp(const PhotoGroupList& groups) {
    QStringList files;
    for (const PhotoGroupPtr& group : groups) {
        if (group)
            files += group->urls();
    }
    if (files.isEmpty())
        return;
    QPointer<BrowserController> self(this);
    auto open = [self, files](int failedSidecars) {
        // The alert is modal, so the files open once it has been read.
        if (failedSidecars > 0 && self)
            self->showInfoAlert(QStringLiteral("Sebagian label Adobe belum tersimpan"),
                                QString::number(failedSidecars) +
                                    QStringLiteral(" file RAW belum bisa ditulis ke sidecar XMP. Periksa izin folder "
                                                   "dan sidecar yang sudah ada."));
        ApplicationLauncher::openWithDefaultApplications(files);
    };
    // No scope: a second Ctrl+E writes the labels again.
    if (const auto& sync = BrowserServices::shared().synchronizeExternalLabels)
        sync(groups, std::nullopt, std::move(open));
    else
        open(0);
}
