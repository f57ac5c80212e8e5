#pragma once
// Handing the workspace's photos to an editing application: the editors
// found when the workspace comes on screen, merged into its list; the files
// the quick way hands over (the picked photos, else the one on screen); an
// application picked by hand; the ship sheet's confirmation, which opens the
// chosen kinds of file of the chosen groups. Files are opened where they
// lie, in one request per application; a failure is one line in the system
// log and nothing on screen.
#include "fileops/MoveOptions.h"
#include "library/EditorAppOption.h"
#include "library/PhotoGroup.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class CullingWorkspaceModel;

namespace WorkspaceEditors {

// ---- Without the workspace ----

// The list sorted by name in the application's name order, stably.
std::vector<EditorAppOption> sortedByName(std::vector<EditorAppOption> list);
// A search result merged into the list: the entries the result lacks (by
// id) first, in their order, then the result; sorted by name, stably, so an
// entry found again is replaced by the found one.
std::vector<EditorAppOption> mergeFound(const std::vector<EditorAppOption>& current,
                                        const std::vector<EditorAppOption>& found);
// An application picked by hand added unless one with its id is listed.
std::vector<EditorAppOption> withPickedByHand(std::vector<EditorAppOption> list, const EditorAppOption& option);

// The primary file of each picked group of items, in items order; when none
// is picked, the primary file of the photo on screen; else nothing.
QStringList editorURLs(const PhotoGroupList& items, const PhotoGroupPtr& current);
// Every file of the groups (groups in order, each group's files in order)
// of the chosen kind.
QStringList shipFiles(const PhotoGroupList& groups, MoveFileHandling fileType);

// ---- On the workspace ----

// Starts the search (once each time the workspace comes on screen).
void findInstalledEditors(CullingWorkspaceModel& model);
// Opens editorURLs() with the application; nothing when there are none.
void openInEditor(CullingWorkspaceModel& model, const QString& applicationPath);
// Lets the user pick an application (the chooser returns its desktop entry,
// or nothing when cancelled); adds it to the list and opens the files with
// it. Nothing, and no chooser, when there are no files to open.
void chooseEditorApplication(CullingWorkspaceModel& model,
                             const std::function<std::optional<QString>()>& chooseDesktopEntry);
// Presents the ship sheet for the groups.
void presentShipPreEdit(CullingWorkspaceModel& model, const PhotoGroupList& groups);
// The ship sheet's confirmation: closes it and opens the kept files with
// the application (none: only closes).
void confirmShip(CullingWorkspaceModel& model, const MoveOptions& options, const PhotoGroupList& groups,
                 const QString& applicationPath);

} // namespace WorkspaceEditors
