#pragma once
// Finding photo and video files by a part of their name, inside one folder or
// below a list of drive roots. The file-name index is asked first for the
// roots it covers; roots it does not cover, and every root when it has no
// answer, are walked within a time budget. What is found becomes groups with
// the folder-qualified keys of a recursive load, so twins in one folder are
// one item. Synchronous, with bounded waits: never call it on the main thread.
#include "library/PhotoFileTypeFilter.h"
#include "library/PhotoGroup.h"

#include <QString>
#include <QStringList>
#include <optional>

class FileIndex;

namespace PhotoLibraryService {

PhotoGroupList search(const QString& query, const std::optional<QString>& scopeURL, PhotoFileTypeFilter typeFilter,
                      const QStringList& fallbackScanRoots);
// The same with a given index (tests use a private database).
PhotoGroupList search(const QString& query, const std::optional<QString>& scopeURL, PhotoFileTypeFilter typeFilter,
                      const QStringList& fallbackScanRoots, const FileIndex& index);

// The steps of a search, open to tests.
namespace FilenameSearch {

constexpr int resultCap = 5000;       // files kept by one index run; where the walk stops
constexpr double indexTimeout = 4.0;  // seconds one index run may take
constexpr double scanBudget = 8.0;    // seconds of walking, from its start
constexpr double waitMargin = 2.0;    // added to either for the wait on all roots

// One index run (the needle as typed, '*' a wildcard).
QStringList indexSearch(const FileIndex& index, const QString& needle, const std::optional<QString>& scopeURL,
                        PhotoFileTypeFilter typeFilter, int maxResults, double timeout);
// One index run per root at once; their union without repeats, in finishing order.
QStringList concurrentIndexSearch(const FileIndex& index, const QString& needle, const QStringList& roots,
                                  PhotoFileTypeFilter typeFilter, int maxResults, double timeout);
// One walk per root at once, within the budget; '*' matched literally.
QStringList concurrentDirectoryScan(const QString& needle, const QStringList& roots, PhotoFileTypeFilter typeFilter,
                                    int maxResults, double timeBudget);
PhotoGroupList makeSearchGroups(const QStringList& files);

// Folders a walk never enters: kernel filesystems, and /run but for its media folder.
bool isSystemFolder(const QString& path);

} // namespace FilenameSearch
} // namespace PhotoLibraryService
