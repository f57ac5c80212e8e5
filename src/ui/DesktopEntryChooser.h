#pragma once
// The file dialog in which a person picks an application by its .desktop
// entry, opened in the first system applications folder that exists.
#include <QString>

#include <optional>

class QWidget;

namespace DesktopEntryChooser {

// The chosen entry's path, or nothing when the dialog was cancelled.
std::optional<QString> choose(QWidget* parent, const QString& acceptLabel, const QString& message);

} // namespace DesktopEntryChooser
