// Hand-off of the selection to the files' default applications (Ctrl+E): the
// groups' colour labels are written out to file labels and sidecars first,
// so the editor sees them, then each file opens with its own default
// application. A file that does not open is not reported here.
#include "browser/BrowserServices.h"
#include "browser/ContentView.h"
#include "platform/ApplicationLauncher.h"

#include <QPointer>

void ContentView::openInEditingApp(const PhotoGroupList& groups) {
    QStringList files;
    for (const PhotoGroupPtr& group : groups) {
        if (group)
            files += group->urls();
    }
    if (files.isEmpty())
        return;
    QPointer<ContentView> self(this);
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
