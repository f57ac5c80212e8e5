/*
 * Builds a file dialog limited to .desktop entries, gives it a start folder and a message row,
 * then blocks until it is closed and turns the outcome into a path or nothing.
 */
#include "ui/DesktopEntryChooser.h"

#include "platform/desktop/Applications.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>

namespace DesktopEntryChooser {

std::optional<QString> choose(QWidget* parent, const QString& acceptLabel, const QString& message) {
    QFileDialog dialog(parent, QStringLiteral("Pilih Aplikasi Edit"));
    // Only Qt's own dialog has a widget layout that the message can be added to below.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("Aplikasi (*.desktop)"));
    dialog.setLabelText(QFileDialog::Accept, acceptLabel);
    // A few stats of system folders, only when the person asks for the dialog.
    for (const QString& data : Applications::systemLocations().dataDirs) {
        if (QFileInfo(data + QStringLiteral("/applications")).isDir()) {
            dialog.setDirectory(data + QStringLiteral("/applications"));
            break;
        }
    }
    // If the layout is no grid, the message is dropped and the dialog still works. Otherwise it
    // fills a new last row across all columns.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        auto* text = new QLabel(message, &dialog);
        text->setWordWrap(true);
        grid->addWidget(text, grid->rowCount(), 0, 1, grid->columnCount());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

} // namespace DesktopEntryChooser
