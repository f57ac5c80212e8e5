/*
 * Builds the list of photo editors to offer from desktop entries. Candidate paths are gathered
 * from three sources with repeats allowed, then one loop standardizes them, drops duplicates and
 * filters, and the rest is sorted by name. representativeFiles shortens a photo selection to one
 * file per extension, which suits the files argument of installedEditors, where each file costs a
 * lookup.
 */
#include "library/EditorAppDiscovery.h"

#include "platform/desktop/Applications.h"
#include "platform/core/NaturalCompare.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtils.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <array>

namespace EditorAppDiscovery {
namespace {

// Matched as substrings of the lower-cased display name and desktop-file id.
constexpr std::array<const char*, 16> editorNames = {
    "lightroom",    "photoshop",  "capture one", "affinity photo", "pixelmator", "photomator",
    "luminar",      "dxo photolab", "on1 photo", "topaz photo",    "darktable",  "rawtherapee",
    "gimp",         "nx studio",  "acdsee",      "exposure x",
};

// Well-known editors looked up by desktop-file id: the ids Debian and
// Flathub give darktable, RawTherapee and GIMP.
constexpr std::array<const char*, 4> wellKnownIds = {
    "org.darktable.darktable.desktop",
    "rawtherapee.desktop",
    "org.gimp.GIMP.desktop",
    "gimp.desktop",
};

constexpr qsizetype maxRepresentativeFiles = 16;

// Only the text is lower-cased, so the words in editorNames must be written in lower case to match
// at all.
bool holdsEditorWord(const QString& text) {
    const QString lower = text.toLower();
    return std::any_of(editorNames.begin(), editorNames.end(),
                       [&](const char* word) { return lower.contains(QLatin1String(word)); });
}

bool isDesktopEntryName(const QString& path) { return Text::lowerExtension(path) == QLatin1String("desktop"); }

// The folder's entries without hidden ones, in name order (a listing order
// that is the same on every run).
QFileInfoList listing(const QString& folder) {
    return QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// For A.CR2, A.JPG and B.CR2 the result is A.CR2 and A.JPG, since B.CR2 adds no new kind.
QStringList representativeFiles(const PhotoGroupList& groups) {
    QStringList result;
    QSet<QString> kinds;
    for (const PhotoGroupPtr& group : groups) {
        for (const QString& url : group->urls()) {
            const QString kind = Text::lowerExtension(url);
            if (kinds.contains(kind))
                continue;
            kinds.insert(kind);
            result.append(url);
            if (result.size() >= maxRepresentativeFiles)
                return result;
        }
    }
    return result;
}

std::vector<EditorAppOption> installedEditors(const QStringList& files, const std::optional<QString>& including) {
    const Applications applications;
    return installedEditors(files, including, applications);
}

std::vector<EditorAppOption> installedEditors(const QStringList& files, const std::optional<QString>& including,
                                              const Applications& applications) {
    // The order of the sources has an effect later: options whose names compare equal keep the
    // order in which they were gathered.
    QStringList candidates;
    for (const QString& file : files)
        candidates.append(applications.applicationsToOpen(file));
    for (const char* id : wellKnownIds) {
        if (std::optional<QString> path = applications.applicationWithId(QLatin1String(id)))
            candidates.append(*path);
    }
    for (const QString& folder : applications.applicationFolders()) {
        for (const QFileInfo& entry : listing(folder)) {
            if (isDesktopEntryName(entry.fileName())) {
                candidates.append(entry.filePath());
            } else if (entry.isDir()) {
                // The scan stops one level down: an entry in a direct subfolder is found, one
                // nested deeper is not.
                for (const QFileInfo& inner : listing(entry.filePath())) {
                    if (isDesktopEntryName(inner.fileName()))
                        candidates.append(inner.filePath());
                }
            }
        }
    }

    std::vector<EditorAppOption> options;
    QSet<QString> seen;
    for (const QString& candidate : candidates) {
        // Paths are standardized before the duplicate test, so one entry reached through several
        // sources is examined once, even if it was turned down the first time.
        const QString path = standardizedPath(candidate);
        if (seen.contains(path))
            continue;
        seen.insert(path);
        if (!QFileInfo::exists(path) || !isDesktopEntryName(path))
            continue;
        if (applications.isShadowed(path))
            continue;
        const std::optional<DesktopEntry> entry = applications.entryAt(path);
        if (!entry || !entry->isOffered())
            continue;
        // including lifts only the name test. That application must still exist and pass the
        // checks above, and its path must already be standardized, because it is compared as plain
        // text.
        const bool wanted = holdsEditorWord(entry->name) || holdsEditorWord(entry->id)
            || (including && *including == path);
        if (!wanted)
            continue;
        options.push_back({path, entry->name});
    }
    std::stable_sort(options.begin(), options.end(), [](const EditorAppOption& a, const EditorAppOption& b) {
        return naturalCompare(a.name, b.name) < 0;
    });
    return options;
}

// The user's choice is taken without the filters of installedEditors: neither an editor word in
// the name nor the existence of the file is tested here.
EditorAppOption manuallySelected(const QString& applicationPath) {
    const QString path = standardizedPath(applicationPath);
    return {path, Applications::displayName(path, Applications::systemLocations().locale)};
}

} // namespace EditorAppDiscovery
