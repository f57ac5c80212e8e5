#pragma once
#include <QByteArray>
#include <QString>

// Writes the whole file in one step: a temporary file beside it, flushed to
// disk, then renamed over the target. A reader never sees half a file.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);
