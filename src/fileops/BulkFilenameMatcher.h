#pragma once
// Finds the files a client listed (pasted from a chat or an e-mail: one name
// a line, bulleted or numbered, bare numbers, or names inside a sentence)
// among the photo groups of a folder tree. Names are matched from strict to
// loose; a name that leads to exactly one group is confirmed, every other one
// gets candidates for the user to confirm by hand. Pure and synchronous: it
// reads only the groups' ids and file paths, never turns a pasted name into a
// path, and may run on any thread.
#include "fileops/BulkFilenameNames.h"
#include "library/PhotoGroup.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct BulkFilenameSuggestion {
    QString id;        // position of the requested name, ':', group id
    QString query;
    PhotoGroupPtr group;
    QString fileName;
    QString folder;
    QString reason;
};

struct BulkFilenameMatchResult {
    QStringList requested;
    PhotoGroupList groups;
    QStringList missing;
    QStringList ambiguous;
    std::vector<BulkFilenameSuggestion> suggestions;
    int matchedNameCount = 0;
};

namespace BulkFilenameMatcher {

struct IndexedName {
    PhotoGroupPtr group;
    QString normalized;
    QString fileName;
    QString folder;
};

QStringList names(const QString& text);
BulkFilenameMatchResult match(const QString& text, const PhotoGroupList& groups);
// The first entry of each group, in order.
std::vector<IndexedName> unique(const std::vector<IndexedName>& entries);

} // namespace BulkFilenameMatcher
