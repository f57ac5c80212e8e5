#pragma once
// Helpers shared by the tests: temporary folders with files, waiting with the
// event loop running.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

namespace TestSupport {

// Runs the event loop until pred is true or timeoutMs passes; returns pred().
bool waitUntil(const std::function<bool()>& pred, int timeoutMs = 5000);
// Runs the event loop for ms milliseconds.
void spin(int ms);

// Creates a file (and its folders) below root; returns its absolute path.
QString writeFile(const QString& root, const QString& relativePath, const QByteArray& bytes = "x");
QString makeFolder(const QString& root, const QString& relativePath);
QByteArray readFile(const QString& path);
// Sorted names of a folder's entries, hidden ones included.
QStringList entryNames(const QString& folder);

// Whether the folder's filesystem keeps user extended attributes.
bool supportsUserXattrs(const QString& folder);

} // namespace TestSupport
