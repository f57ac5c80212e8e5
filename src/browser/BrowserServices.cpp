/*
 * Fills the set of hooks through which the controller reaches the library, the file manager, the
 * diagnostics and the user. The set is built on the first call of shared(), and later calls return
 * the same object, so a hook replaced there is replaced for all callers. Library hooks mostly pass
 * their arguments on, adapting a result where the hook's type differs. The dialog hooks are modal:
 * they return once the user has answered, and must be called on the main thread.
 */
#include "browser/BrowserServices.h"

#include "fileops/ui/RenamePromptView.h"

#include "library/FilenameSearch.h"
#include "library/FolderNode.h"
#include "library/PhotoLibraryService.h"
#include "library/PhotoMetadataStore.h"
#include "library/ThumbnailLoader.h"
#include "platform/desktop/AppDiagnostics.h"
#include "platform/desktop/RevealInFileManager.h"
#include "platform/files/VolumeWatcher.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Blocks until closed. With no active window the parent is null and the box stands on its own.
void infoAlert(const QString& title, const QString& message) {
    QMessageBox box(QApplication::activeWindow());
    box.setIcon(QMessageBox::Information);
    box.setText(title);
    box.setInformativeText(message);
    box.setStandardButtons(QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.exec();
}

// Gives no value when the dialog is cancelled, which callers take as a reason to stop. Without a
// start folder the dialog keeps its own default.
std::optional<QString> chooseFolder(const QString& prompt, const std::optional<QString>& startFolder) {
    QFileDialog dialog(QApplication::activeWindow());
    if (startFolder)
        dialog.setDirectory(*startFolder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    // The prompt is the accept button's title, and a native dialog may ignore a title set this
    // way.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setLabelText(QFileDialog::Accept, prompt);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

// The confirm button first, "Batal" second; only the first says yes.
bool confirm(const QString& message, const QString& informative, const QString& confirmButton) {
    QMessageBox box(QApplication::activeWindow());
    box.setIcon(QMessageBox::Question);
    box.setText(message);
    box.setInformativeText(informative);
    QPushButton* yes = box.addButton(confirmButton, QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("Batal"), QMessageBox::RejectRole);
    // Enter therefore confirms, also for the delete question, which comes through here too.
    box.setDefaultButton(yes);
    box.exec();
    // Compared with the one button that means yes, so Escape or closing the window counts as a no.
    return box.clickedButton() == yes;
}

// Non-native, so the button title shows; the message sits under the list.
std::optional<QString> chooseSearchFolder(const QString& prompt, const QString& message) {
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setLabelText(QFileDialog::Accept, prompt);
    dialog.setWindowTitle(prompt);
    // Relies on the dialog's own layout being a grid. If it is not, the cast gives null and the
    // dialog opens without the message.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        // The dialog is the parent and deletes the label when it goes out of scope.
        auto* note = new QLabel(message, &dialog);
        note->setWordWrap(true);
        // Rows count from zero, so rowCount() is the first free one: in a grid of 4 rows and 3
        // columns the note takes row 4 and spans columns 0 to 2.
        grid->addWidget(note, grid->rowCount(), 0, 1, grid->columnCount());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

} // namespace

// The reference is not const, so hooks can be swapped or emptied at run time; callers therefore
// test a hook before calling it.
BrowserServices& BrowserServices::shared() {
    static BrowserServices services = [] {
        BrowserServices s;
        s.loadThumbnailAsync = [](const QString& path, double maxSidePoints, std::function<bool()> isStillNeeded,
                                  ThumbnailCompletion completion) {
            ThumbnailLoader::loadThumbnailAsync(path, maxSidePoints, std::move(isStillNeeded),
                                                [completion = std::move(completion)](const QImage& image) {
                                                    // A null image becomes no value, the empty answer on
                                                    // which loadThumbnail decides between a retry and a
                                                    // failure.
                                                    completion(image.isNull() ? std::nullopt
                                                                              : std::optional<QImage>(image));
                                                });
        };
        s.captureDates = [](const PhotoGroupList& groups, std::function<void(int, int)> progress,
                            std::function<bool()> isCancelled) {
            return PhotoLibraryService::captureDates(groups, progress, isCancelled);
        };
        s.synchronizeExternalLabels = [](const PhotoGroupList& groups, const std::optional<QString>& scopeKey,
                                         std::function<void(int)> completion) {
            PhotoMetadataStore::synchronizeExternalLabels(groups, scopeKey, std::move(completion));
        };
        s.mark = [](const QString& line) { AppDiagnostics::mark(line); };
        s.volumeTraits = [](const QString& volume) -> std::optional<VolumeTraits> {
            const auto t = VolumeWatcher::traits(volume);
            // A volume without known traits stays distinct from one that is neither removable nor
            // ejectable, which comes back as a value with both false.
            if (!t)
                return std::nullopt;
            return VolumeTraits{t->removable, t->ejectable};
        };
        s.favoriteRoots = [] { return FolderNode::favoriteRoots(); };
        s.volumeRoots = [] { return FolderNode::volumeRoots(); };
        s.revealInFileManager = [](const QStringList& paths) { FileManagerReveal::reveal(paths); };
        s.presentInfoAlert = infoAlert;
        s.presentFolderChooser = chooseFolder;
        s.search = [](const QString& query, const std::optional<QString>& scopeURL, PhotoFileTypeFilter typeFilter,
                      const QStringList& roots) {
            return PhotoLibraryService::search(query, scopeURL, typeFilter, roots);
        };
        s.presentSearchFolderPanel = chooseSearchFolder;
        s.presentTransferConfirmation = confirm;
        s.presentRenamePrompt = [](const QString& initialName) { return RenamePromptView::ask(initialName); };
        // The hook takes only the message; the note about the Trash and the button title are fixed
        // here, and confirm does the asking.
        s.presentDeleteConfirmation = [](const QString& message) {
            return confirm(message, QStringLiteral("Tindakan ini memindahkan file ke Trash."), QStringLiteral("Hapus"));
        };
        return s;
    }();
    return services;
}
