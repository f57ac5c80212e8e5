#pragma once
// FAT card images for tests and benchmarks, built with dosfstools and mtools
// without mounting anything: a folder tree copied in, entries marked hidden
// or system as another system would mark them.
#include <QString>
#include <QStringList>

namespace FatImage {

// Makes an image of sizeMiB with the label, copies the contents of `tree`
// (may be empty) to its root and marks each of `hiddenSystem` (paths inside
// the image, e.g. "System Volume Information") hidden and system. False with
// the reason in *error when a tool is missing or fails.
bool make(const QString& imagePath, int sizeMiB, const QString& label, const QString& tree,
          const QStringList& hiddenSystem, QString* error);

} // namespace FatImage
