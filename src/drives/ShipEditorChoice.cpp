/*
 * Fills the model's list of editing applications and keeps the stored choice in step with it. A
 * discovery goes from the main thread to a pool thread and back, ending in completeDiscovery,
 * while chooseManually may extend the same list in the meantime. Entries are matched by id(),
 * which is also what the stored path is compared with.
 */
#include "drives/ShipEditorChoice.h"

#include "library/EditorAppDiscovery.h"
#include "platform/desktop/Applications.h"
#include "platform/core/Dispatch.h"
#include "platform/core/NaturalCompare.h"

#include <QPointer>
#include <algorithm>

namespace ShipEditorChoice {

Discovery installedEditors() {
    return [](const QStringList& files, const std::optional<QString>& including) {
        return EditorAppDiscovery::installedEditors(files, including);
    };
}

void sortByName(std::vector<EditorAppOption>& apps) {
    std::stable_sort(apps.begin(), apps.end(),
                     [](const EditorAppOption& a, const EditorAppOption& b) { return naturalLess(a.name, b.name); });
}

void startDiscovery(ShipSelectionModel& model, Discovery discovery, std::function<bool()> isStillWanted) {
    // All the worker needs is copied out of the model here, so the pool thread never reads the
    // model.
    const QStringList files = EditorAppDiscovery::representativeFiles(model.allGroups());
    const QString remembered = model.lastUsedAppPath();
    model.setFindingApps(true);
    QPointer<ShipSelectionModel> guard(&model);
    Dispatch::global(Dispatch::Priority::utility, [guard, files, remembered, discovery = std::move(discovery),
                                                   isStillWanted = std::move(isStillWanted)]() mutable {
        // An empty discovery counts as one that found nothing; the run still completes and clears
        // the busy flag.
        std::vector<EditorAppOption> found =
            discovery ? discovery(files, remembered.isEmpty() ? std::nullopt : std::optional<QString>(remembered))
                      : std::vector<EditorAppOption>();
        Dispatch::onMain([guard, found = std::move(found), isStillWanted = std::move(isStillWanted)] {
            // Both tests run on the main thread; an empty isStillWanted means the result is
            // wanted.
            if (!guard || (isStillWanted && !isStillWanted()))
                return;
            completeDiscovery(*guard, found);
        });
    });
}

void completeDiscovery(ShipSelectionModel& model, const std::vector<EditorAppOption>& found) {
    std::vector<EditorAppOption> merged = found;
    // The list is read now and not when the run began, so a pick made meanwhile is seen. Found {A,
    // B} with a list of {B, C} gives A, B, C, and B is taken from the new results.
    for (const EditorAppOption& current : model.candidateApps()) {
        const bool refound = std::any_of(found.begin(), found.end(),
                                         [&](const EditorAppOption& f) { return f.id() == current.id(); });
        if (!refound)
            merged.push_back(current);
    }
    sortByName(merged);
    model.setCandidateApps(merged);
    // Read again after the merge, since the choice may have changed during the run.
    const QString stored = model.lastUsedAppPath();
    const bool listed = std::any_of(merged.begin(), merged.end(),
                                    [&](const EditorAppOption& a) { return a.id() == stored; });
    if (!listed) {
        const QString first = merged.empty() ? QString() : merged.front().id();
        // With an empty list and nothing stored, both are empty and the setting is not written.
        if (first != stored)
            model.setLastUsedAppPath(first);
    }
    // Cleared last, so whoever reacts to the end of the search finds the list and the choice
    // settled.
    model.setFindingApps(false);
}

bool chooseManually(ShipSelectionModel& model, const QString& entryPath) {
    const std::optional<DesktopEntry> entry =
        Applications::readEntryFile(entryPath, Applications::systemLocations().locale);
    if (!entry || !entry->isOffered())
        return false;
    const EditorAppOption option = EditorAppDiscovery::manuallySelected(entryPath);
    std::vector<EditorAppOption> apps = model.candidateApps();
    const bool listed =
        std::any_of(apps.begin(), apps.end(), [&](const EditorAppOption& a) { return a.id() == option.id(); });
    if (!listed) {
        apps.push_back(option);
        sortByName(apps);
        model.setCandidateApps(apps);
    }
    // The application is listed before it is stored, so chosenApp can already find it when the
    // setting's change is announced.
    model.setLastUsedAppPath(option.id());
    return true;
}

} // namespace ShipEditorChoice
