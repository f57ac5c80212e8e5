#pragma once
// What the browser window asks of the rest of the application, as one set of
// replaceable functions: the thumbnail loader, the capture-date reader, the
// label mirror, the run record, the folder roots and the modal panels. The
// application installs the real ones; tests put in fakes to control timing.
#include "library/PhotoFileTypeFilter.h"
#include "library/PhotoGroup.h"

#include <QImage>
class QWidget;
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ContentView;
class FolderNode;
class QDialog;

struct BrowserServices {
    // Completion on the main thread, exactly once, with or without an image.
    using ThumbnailCompletion = std::function<void(std::optional<QImage>)>;
    std::function<void(const QString& path, double maxSidePoints, std::function<bool()> isStillNeeded,
                       ThumbnailCompletion completion)>
        loadThumbnailAsync;

    // One date per group, in order; synchronous, on a background thread.
    std::function<std::vector<std::optional<QDateTime>>(const PhotoGroupList& groups,
                                                        std::function<void(int done, int total)> progress,
                                                        std::function<bool()> isCancelled)>
        captureDates;

    // Mirrors the groups' labels, once per scope when one is given (none: every
    // time); completion on the main thread with the number of sidecars that
    // could not be written.
    std::function<void(const PhotoGroupList& groups, const std::optional<QString>& scopeKey,
                       std::function<void(int)> completion)>
        synchronizeExternalLabels;

    // A short English line about a notable operation.
    std::function<void(const QString& line)> mark;

    // The removable and ejectable values of a mounted volume; none when they cannot be read.
    struct VolumeTraits {
        bool removable = false;
        bool ejectable = false;
    };
    std::function<std::optional<VolumeTraits>(const QString& volume)> volumeTraits;

    std::function<std::vector<std::shared_ptr<FolderNode>>()> favoriteRoots;
    std::function<std::vector<std::shared_ptr<FolderNode>>()> volumeRoots;

    // Shows the files in the file manager, all selected, in one request.
    std::function<void(const QStringList& paths)> revealInFileManager;

    // Modal panels.
    std::function<void(const QString& title, const QString& message)> presentInfoAlert;
    // A folder panel with a button title, opened in the start folder when one is given.
    std::function<std::optional<QString>(const QString& prompt, const std::optional<QString>& startFolder)>
        presentFolderChooser;
    // Before a copy or move: message, informative text, the confirm button
    // first and "Batal" second; true only for the confirm button.
    std::function<bool(const QString& message, const QString& informative, const QString& confirmButton)>
        presentTransferConfirmation;
    // The new name of a group, starting at its name; none when cancelled.
    std::function<std::optional<QString>(const QString& initialName)> presentRenamePrompt;
    // Before the Trash: "Hapus <n> file?"; true only for "Hapus".
    std::function<bool(const QString& message)> presentDeleteConfirmation;

    // The filename search below a scope or the roots; synchronous, on a background thread.
    std::function<PhotoGroupList(const QString& query, const std::optional<QString>& scopeURL,
                                 PhotoFileTypeFilter typeFilter, const QStringList& fallbackScanRoots)>
        search;
    // A folder panel with a button title and a message above the list.
    std::function<std::optional<QString>(const QString& prompt, const QString& message)> presentSearchFolderPanel;

    // The window's sheets, each built over the window and wired to its
    // callbacks by the application; an empty hook leaves its slot unshown.
    using SheetFactory = std::function<QDialog*(ContentView& window, QWidget* parent)>;
    SheetFactory makeCullingWorkspace;
    SheetFactory makeDriveImportSheet;
    SheetFactory makeSmartCullingSheet;
    SheetFactory makeMoveOptionsSheet;
    SheetFactory makeBulkFilenameSearchSheet;

    // The process-wide set, filled with the application's own services.
    static BrowserServices& shared();
};
