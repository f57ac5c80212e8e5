/*
 * Finds applications for editing photos, keeps their list in the workspace state and hands files
 * to the chosen one. There are two ways to open: at once, with the picked photos, or through the
 * ship sheet, with the groups and file kinds confirmed there. Both end in openFiles(). Searching
 * and opening go through the model's services, and each of these functions does nothing when a
 * service it needs is not set.
 */
#include "workspace/handoff/WorkspaceEditors.h"

#include "library/EditorAppDiscovery.h"
#include "platform/desktop/ApplicationLauncher.h"
#include "platform/core/NaturalCompare.h"
#include "workspace/model/CullingWorkspaceModel.h"

#include <QPointer>
#include <algorithm>

namespace WorkspaceEditors {

// The sort is stable, so entries whose names compare equal keep their order from one call to the
// next.
std::vector<EditorAppOption> sortedByName(std::vector<EditorAppOption> list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const EditorAppOption& a, const EditorAppOption& b) { return naturalLess(a.name, b.name); });
    return list;
}

// Entries are matched by id, and the newly found one replaces the old. With A and B listed and B
// and C found, A is kept, B and C come from the search, and the result is sorted by name.
std::vector<EditorAppOption> mergeFound(const std::vector<EditorAppOption>& current,
                                        const std::vector<EditorAppOption>& found) {
    std::vector<EditorAppOption> merged;
    for (const EditorAppOption& entry : current) {
        const bool foundAgain = std::any_of(found.begin(), found.end(),
                                            [&](const EditorAppOption& f) { return f.id() == entry.id(); });
        if (!foundAgain)
            merged.push_back(entry);  // picked by hand while the search ran
    }
    merged.insert(merged.end(), found.begin(), found.end());
    return sortedByName(std::move(merged));
}

// Picking an application that is already listed returns the list unchanged, so no id is added
// twice.
std::vector<EditorAppOption> withPickedByHand(std::vector<EditorAppOption> list, const EditorAppOption& option) {
    const bool listed =
        std::any_of(list.begin(), list.end(), [&](const EditorAppOption& e) { return e.id() == option.id(); });
    if (listed)
        return list;
    list.push_back(option);
    return sortedByName(std::move(list));
}

// The picked photos win; the current one is used only when none is picked. The result is empty
// when there is neither, and callers take that as nothing to open.
QStringList editorURLs(const PhotoGroupList& items, const PhotoGroupPtr& current) {
    QStringList urls;
    for (const PhotoGroupPtr& g : items)
        if (g && g->flag() == CullingFlag::pick)
            urls.append(g->primaryURL());
    if (urls.isEmpty() && current)
        urls.append(current->primaryURL());
    return urls;
}

// Unlike editorURLs(), this takes every file of a group, not just the primary one, and keeps those
// that match the chosen kind. The flags play no part.
QStringList shipFiles(const PhotoGroupList& groups, MoveFileHandling fileType) {
    QStringList files;
    for (const PhotoGroupPtr& g : groups)
        if (g)
            for (const QString& url : g->urls())
                if (MoveFileHandlings::includes(fileType, url))
                    files.append(url);
    return files;
}

namespace {

void openFiles(const CullingWorkspaceServices& services, const QStringList& files, const QString& applicationPath) {
    if (files.isEmpty() || !services.openFiles)
        return;
    // The completion may run on any thread; it only writes the log line.
    services.openFiles(files, applicationPath, [applicationPath](const QString& error) {
        if (!error.isEmpty())
            ApplicationLauncher::logOpenFailure({applicationPath, error});
    });
}

} // namespace

// Starts a search and returns; the list arrives later. The search task holds copies of the samples
// and services and does not touch the model, which is used again only inside the onMain call.
void findInstalledEditors(CullingWorkspaceModel& model) {
    CullingWorkspaceState& s = model.state();
    const QStringList samples = EditorAppDiscovery::representativeFiles(s.items());
    const CullingWorkspaceServices& services = model.services();
    // Leaves before the searching flag is set, since nothing would clear it afterwards.
    if (!services.installedEditors || !services.utility || !services.onMain)
        return;
    s.setFindingEditorApps(true);
    QPointer<CullingWorkspaceModel> self(&model);
    services.utility([samples, installed = services.installedEditors, onMain = services.onMain, self] {
        std::vector<EditorAppOption> found = installed(samples);
        onMain([self, found = std::move(found)] {
            if (!self)
                return;  // the workspace closed meanwhile
            CullingWorkspaceState& state = self->state();
            // Reads the list now and not when the search began, so an application picked by hand
            // in between is kept.
            state.setDetectedEditorApps(mergeFound(state.detectedEditorApps(), found));
            state.setFindingEditorApps(false);
        });
    });
}

void openInEditor(CullingWorkspaceModel& model, const QString& applicationPath) {
    openFiles(model.services(), editorURLs(model.state().items(), model.currentGroup()), applicationPath);
}

// Asks for an application, adds it to the list and opens the photos with it. With no photos to
// open, the question is not asked at all; a cancelled or empty choice changes nothing.
void chooseEditorApplication(CullingWorkspaceModel& model,
                             const std::function<std::optional<QString>()>& chooseDesktopEntry) {
    if (editorURLs(model.state().items(), model.currentGroup()).isEmpty() || !chooseDesktopEntry)
        return;
    const std::optional<QString> chosen = chooseDesktopEntry();
    if (!chosen || chosen->isEmpty())
        return;
    CullingWorkspaceState& s = model.state();
    s.setDetectedEditorApps(withPickedByHand(s.detectedEditorApps(), EditorAppDiscovery::manuallySelected(*chosen)));
    openInEditor(model, *chosen);
}

// showShipPreEdit comes last because its change makes the sheet appear, and the sheet takes its
// groups from the state at that moment.
void presentShipPreEdit(CullingWorkspaceModel& model, const PhotoGroupList& groups) {
    CullingWorkspaceState& s = model.state();
    s.setShipInitialGroups(groups);
    s.setDidOpenShip(true);
    s.setShowShipPreEdit(true);
}

// The sheet closes in any case, but without an application nothing is opened.
void confirmShip(CullingWorkspaceModel& model, const MoveOptions& options, const PhotoGroupList& groups,
                 const QString& applicationPath) {
    model.state().setShowShipPreEdit(false);
    if (applicationPath.isEmpty())
        return;
    openFiles(model.services(), shipFiles(groups, options.fileType), applicationPath);
}

} // namespace WorkspaceEditors
