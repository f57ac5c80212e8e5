#pragma once
#include <QString>

// The absolute path with "." and ".." resolved and no trailing slash; symbolic
// links are left as they are. Files are compared and cached by this form.
QString standardizedPath(const QString& path);

// Files on removable and network mounts get less parallel work. Tested on the
// path as given, not standardized.
bool isExternalPath(const QString& path);

namespace Paths {
// The application's own data folder (created on demand by writers).
QString applicationSupport();
} // namespace Paths
