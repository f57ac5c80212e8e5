// Copy and move: the options sheet is asked for with the groups and the kind;
// the runs themselves go to one worker off the main thread, which reports
// progress and its end back here. Rename and the Trash run on the main
// thread. After each the state follows what is on disk now.
#include "browser/BrowserServices.h"
#include "browser/BrowserController.h"
#include "fileops/GroupRename.h"
#include "fileops/GroupTrash.h"
#include "fileops/TransferRun.h"
#include "platform/core/Dispatch.h"
#include "platform/files/FileTransfer.h"

namespace {

// Quitting waits this long for the file in hand.
constexpr int stopWaitMs = 60000;

// An empty hook counts as a no: without someone to answer, performTransfer starts nothing.
bool confirmTransfer(const QString& message, const QString& informative, const QString& button) {
    const auto& ask = BrowserServices::shared().presentTransferConfirmation;
    return ask && ask(message, informative, button);
}

} // namespace

// Only records the request. The groups and the kind are stored before the flag that shows the
// sheet, so the sheet never opens on the previous request.
void BrowserController::presentMoveOptions(const PhotoGroupList& groups, bool operationIsMove) {
    if (groups.empty()) {
        showInfoAlert(QStringLiteral("Belum ada pilihan"), QStringLiteral("Pilih foto terlebih dahulu."));
        return;
    }
    state_->setMoveOptionGroups(groups);
    state_->setTransferIsMove(operationIsMove);
    state_->setShowMoveOptions(true);
}

void BrowserController::copyGroups(const PhotoGroupList& groups) { presentMoveOptions(groups, false); }

// Runs from the sheet's choices to a started job: pick the files, settle the destination, ask for
// confirmation, then hand over to startTransferRun. Each refusal or cancelled dialog returns
// before the busy flag is raised, so there is nothing to undo in the state.
void BrowserController::performTransfer(const PhotoGroupList& groups, const MoveOptions& options, bool move) {
    // One run at a time: both would write the same progress.
    if (state_->transferBusy())
        return;
    // The options narrow the groups to certain files, so a selection with photos in it can still
    // come out empty here.
    const TransferRun::Selection selection = TransferRun::select(groups, options);
    if (selection.files.isEmpty()) {
        showInfoAlert(QStringLiteral("Tidak ada file yang cocok"),
                      QStringLiteral("Jenis file yang dipilih tidak ada dalam seleksi."));
        return;
    }

    QString destination;
    if (options.destinationMode == MoveDestinationMode::createSubfolder) {
        // In this mode the chosen folder is the parent; the files go into the subfolder named in
        // the options.
        const std::optional<QString> parent = chooseDestination(QStringLiteral("Pilih Lokasi Subfolder"));
        if (!parent)
            return;
        const TransferRun::SubfolderDestination subfolder =
            TransferRun::subfolderDestination(*parent, options.subfolderName);
        // No folder means the name or place was refused, and the result brings its own alert text.
        if (!subfolder.folder) {
            showInfoAlert(subfolder.alertTitle, subfolder.alertMessage);
            return;
        }
        destination = *subfolder.folder;
        // Zero means success; any other value is the error that errorDescription turns into text.
        if (const int error = FileTransfer::makeFolders(destination)) {
            showInfoAlert(QStringLiteral("Tidak bisa membuat subfolder"), FileTransfer::errorDescription(error));
            return;
        }
    } else {
        const std::optional<QString> chosen = chooseDestination(QStringLiteral("Pindahkan ke Sini"));
        if (!chosen)
            return;
        destination = *chosen;
    }

    if (!confirmTransfer(TransferRun::confirmationMessage(int(selection.files.size()), move),
                         TransferRun::confirmationInformative(options), TransferRun::confirmButton(move)))
        return;
    // Asked a second time because the dialogs above run their own event loop, in which another run
    // may have started since the first test.
    if (state_->transferBusy())
        return;

    TransferRun::Job job;
    job.files = selection.files;
    job.destination = destination;
    job.move = move;
    job.options = options;
    job.colorMap = selection.colorMap;
    // False selects the result text for a run with options; transfer passes true for the flat one.
    // The flag changes nothing else about the run.
    startTransferRun(std::move(job), false);
}

// Takes all files of the groups, with no options, colour map or confirmation: the job keeps its
// defaults for the first two. An empty file list ends it silently.
void BrowserController::transfer(const PhotoGroupList& groups, const QString& destination, bool move) {
    if (state_->transferBusy())
        return;
    TransferRun::Job job;
    job.files = TransferRun::allFiles(groups);
    if (job.files.isEmpty())
        return;
    job.destination = destination;
    job.move = move;
    startTransferRun(std::move(job), true);
}

void BrowserController::consolidateColoredFiles(bool move) {
    // Looks at the items on show, not at the selection.
    const PhotoGroupList colored = TransferRun::coloredGroups(state_->items());
    if (colored.empty()) {
        showInfoAlert(QStringLiteral("Tidak ada file berwarna"), QStringLiteral("Beri warna pada foto terlebih dahulu."));
        return;
    }
    const std::optional<QString> destination =
        chooseDestination(move ? QStringLiteral("Pindahkan ke Sini") : QStringLiteral("Salin ke Sini"));
    if (!destination)
        return;
    transfer(colored, *destination, move);
}

// Does not test the busy flag itself: callers must have done so, and must call it on the main
// thread. The flag stays up until finishTransferRun lowers it.
void BrowserController::startTransferRun(TransferRun::Job job, bool flat) {
    const int total = int(job.files.size());
    // Read now, like the total, because the job is moved into the worker's closure below.
    const bool move = job.move;
    state_->setTransferBusy(true);
    mark(TransferRun::startedMark(move, total));
    state_->setTransferProgress(ProgressPair{0, total});

    // Shared by the controller and the worker, so the stop flag outlives whichever lets go first.
    auto control = std::make_shared<TransferRun::Control>();
    transferRun_ = control;
    QPointer<BrowserController> self(this);
    Dispatch::global(Dispatch::Priority::userInitiated, [self, job = std::move(job), control, move, flat] {
        const TransferRun::Counts counts = TransferRun::execute(
            job,
            [self](int done, int all) {
                // Called on the worker, so the state is only touched after the hop. The busy test
                // drops a report that arrives once the run has ended, which would otherwise bring
                // back a cleared progress.
                Dispatch::onMain([self, done, all] {
                    if (self && self->state().transferBusy())
                        self->state().setTransferProgress(ProgressPair{done, all});
                });
            },
            control->flag());
        // Marked on the worker, not in the report below: a main thread waiting in stopTransferRun
        // could not run that report, and the wait would last its full time.
        control->markFinished();
        Dispatch::onMain([self, counts, move, flat, control] {
            if (!self)
                return;
            // Only this run's own control is released; stopTransferRun may have cleared it
            // already, or a later run stored another.
            if (self->transferRun_ == control)
                self->transferRun_.reset();
            self->finishTransferRun(counts.transferred, counts.skipped, counts.failed, move, flat);
        });
    });
}

// The busy flag and the progress are cleared before the alert, which with the standard hook blocks
// until it is closed. The reload comes after that, so the user reads the result first.
void BrowserController::finishTransferRun(int transferred, int skipped, int failed, bool move, bool flat) {
    state_->setTransferBusy(false);
    state_->setTransferProgress(std::nullopt);
    const TransferRun::Counts counts{transferred, skipped, failed};
    mark(TransferRun::finishedMark(move, counts));
    showInfoAlert(TransferRun::resultTitle(move),
                  flat ? TransferRun::flatResultText(counts) : TransferRun::resultText(counts));
    refreshAfterFileOperation();
}

void BrowserController::stopTransferRun() {
    if (!transferRun_)
        return;
    // The stop request must come before the wait, or the wait would last as long as the whole run.
    // It is bounded at 60000 ms, so quitting cannot hang on one slow file.
    transferRun_->stop();
    transferRun_->waitUntilFinished(stopWaitMs);
    transferRun_.reset();
}

// A global search is tested first and run again with its text, since loading the folder would
// replace the results on show. With neither a search nor a folder there is nothing to reload.
void BrowserController::refreshAfterFileOperation() {
    if (state_->isGlobalSearch())
        scheduleGlobalSearch(state_->searchText());
    else if (state_->currentFolder())
        loadFolder(*state_->currentFolder(), false);
}

void BrowserController::renameGroups(const PhotoGroupList& groups) {
    if (groups.size() != 1) {
        showInfoAlert(QStringLiteral("Ganti nama"),
                      QStringLiteral("Untuk menjaga pasangan RAW+JPEG tetap sinkron, pilih satu foto/kelompok saja saat "
                                     "mengganti nama."));
        return;
    }
    const PhotoGroupPtr& group = groups.front();
    const auto& ask = BrowserServices::shared().presentRenamePrompt;
    // An empty hook and a cancelled prompt both give no name, and both end here without an alert.
    const std::optional<QString> typed = ask ? ask(group->displayName()) : std::nullopt;
    if (!typed)
        return;
    const GroupRename::Outcome outcome = GroupRename::rename(*group, *typed, metadataStore(group));
    // Only a rename that took place reloads; an unchanged name ends silently, a refused one with
    // its own alert.
    switch (outcome.status) {
    case GroupRename::Outcome::Status::unchanged:
        return;
    case GroupRename::Outcome::Status::refused:
        showInfoAlert(outcome.alertTitle, outcome.alertMessage);
        return;
    case GroupRename::Outcome::Status::done:
        refreshAfterFileOperation();
        return;
    }
}

void BrowserController::deleteGroups(const PhotoGroupList& groups) {
    const QStringList files = GroupTrash::files(groups);
    if (files.isEmpty())
        return;
    const auto& ask = BrowserServices::shared().presentDeleteConfirmation;
    // The question counts files, not groups, so a RAW+JPEG pair can count as two. An empty hook
    // deletes nothing.
    if (!ask || !ask(GroupTrash::confirmationMessage(int(files.size()))))
        return;
    GroupTrash::moveToTrash(files);
    refreshAfterFileOperation();
}
