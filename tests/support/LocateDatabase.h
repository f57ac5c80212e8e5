#pragma once
// A private file-name index for tests: a locate database of a temporary tree,
// with its own updatedb.conf, so no test depends on the machine's database.
#include "platform/files/FileIndex.h"

#include <QString>
#include <QStringList>

namespace TestSupport {

// Builds the database of root at databasePath with nothing pruned. False
// when updatedb is not installed or fails.
bool buildLocateDatabase(const QString& root, const QString& databasePath);

// Index options reading that database, with a config below folder that
// prunes prunedPaths only; the machine's mount table stays in use.
FileIndex::Options privateIndex(const QString& folder, const QString& databasePath,
                                const QStringList& prunedPaths = {});

// An executable shell script standing in for the index tool.
QString writeTool(const QString& folder, const QString& name, const QByteArray& body);

} // namespace TestSupport
