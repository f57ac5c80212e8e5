#pragma once
// How the ship sheet finds and keeps its editing application: a discovery
// run each time the sheet is shown, merged into what the list already holds
// (an application picked by hand while it ran stays), the stored choice
// fixed up to name a listed application or nothing, and the choice by hand
// of a desktop entry. Works on the sheet's model; no widgets, main thread.
#include "drives/ShipSelectionModel.h"
#include "library/EditorAppOption.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace ShipEditorChoice {

// Finds the editors for the sample files, keeping the remembered one; runs on
// a utility pool thread.
using Discovery =
    std::function<std::vector<EditorAppOption>(const QStringList& files, const std::optional<QString>& including)>;
// The real one (EditorAppDiscovery over this session's applications).
Discovery installedEditors();

// Sets the busy flag and runs the discovery off the main thread; its result
// is merged on the main thread unless the model is gone or isStillWanted
// says the sheet has closed, so a late run never rewrites the setting under
// a newer sheet.
void startDiscovery(ShipSelectionModel& model, Discovery discovery, std::function<bool()> isStillWanted);

// The kept entries after the found ones, sorted by name (stable), the
// setting moved to the first entry (or emptied) when it names none of
// them, then the busy flag cleared.
void completeDiscovery(ShipSelectionModel& model, const std::vector<EditorAppOption>& found);

// The applications in name order; equal names keep their order.
void sortByName(std::vector<EditorAppOption>& apps);

// A desktop entry the person chose by hand. Refused (false, nothing
// changes) unless it reads as an entry that may be offered; otherwise it is
// listed once and becomes the stored choice.
bool chooseManually(ShipSelectionModel& model, const QString& entryPath);

} // namespace ShipEditorChoice
