#pragma once
#include <QByteArray>
#include <QString>

// Writes the whole file in one step: a temporary file beside it, every
// write, the flush to disk and the close checked, then renamed over the
// target and the folder flushed. On any failure the temporary is removed
// and the old file stays exactly as it was; error gets the system's reason.
// A reader never sees half a file under the real name.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// The same for a file that must not replace anything: nameTaken (and
// nothing written) when the name exists.
enum class AtomicWrite { written, nameTaken, failed };
AtomicWrite writeNewFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);
