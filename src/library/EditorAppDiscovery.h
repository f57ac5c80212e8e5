#pragma once
// The photo editors installed on this machine, offered by name where photos
// are handed to an editor. Three sources: the applications that open the
// photos at hand, a few well-known editors by desktop-file id, and a shallow
// scan of the applications folders; only entries whose name (or id) holds an
// editor word are kept, plus one application the caller asks to keep.
// Synchronous and file-system bound: run it off the main thread.
#include "library/EditorAppOption.h"
#include "library/PhotoGroup.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Applications;

namespace EditorAppDiscovery {

// One file per kind (lower-cased extension), in group and file order, at most 16.
QStringList representativeFiles(const PhotoGroupList& groups);

// Sorted by name (natural order, stable). including: the standardized path of
// one application to keep whatever its name (the editor used last).
std::vector<EditorAppOption> installedEditors(const QStringList& files,
                                              const std::optional<QString>& including = std::nullopt);
// The same over a given set of applications (tests use private XDG folders).
std::vector<EditorAppOption> installedEditors(const QStringList& files, const std::optional<QString>& including,
                                              const Applications& applications);

// An application the user picked by hand (a .desktop file).
EditorAppOption manuallySelected(const QString& applicationPath);

} // namespace EditorAppDiscovery
