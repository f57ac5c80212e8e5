// The drive-import sheet over the window, for the drive the window offers:
// opening a folder sets the file kind, turns subfolders on, closes the sheet
// and opens the folder in place a moment later; dismissing only closes it.
#include "app/SheetInstallers.h"
#include "browser/BrowserServices.h"
#include "browser/ContentView.h"
#include "drives/ui/DriveImportView.h"
#include "platform/core/Dispatch.h"

#include <QPointer>

namespace {

constexpr double openDelay = 0.12;

} // namespace

void installDriveImportSheet(BrowserServices& services) {
    services.makeDriveImportSheet = [](ContentView& window, QWidget* parent) -> QDialog* {
        const auto& drive = window.state().detectedDrive();
        if (!drive)
            return nullptr;
        QPointer<ContentView> self(&window);
        auto onOpen = [self](const QString& folder, PhotoFileTypeFilter filter) {
            if (!self)
                return;
            BrowserState& s = self->state();
            s.setFileTypeFilter(filter);
            s.setIncludeSubfolders(true);
            s.setDetectedDrive(std::nullopt);
            Dispatch::onMainAfter(openDelay, [self, folder] {
                if (self)
                    self->controller().loadFolder(folder, true);
            });
        };
        auto onDismiss = [self] {
            if (self)
                self->state().setDetectedDrive(std::nullopt);
        };
        return new DriveImportView(drive->url, onOpen, onDismiss, parent);
    };
}
