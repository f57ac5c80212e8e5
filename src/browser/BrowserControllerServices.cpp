// The hooks every concern of the controller reaches: the alert, the folder
// chooser and the run record. An empty hook shows nothing and chooses nothing.
#include "browser/BrowserController.h"
#include "browser/BrowserServices.h"

void BrowserController::showInfoAlert(const QString& title, const QString& message) {
    if (const auto& present = BrowserServices::shared().presentInfoAlert)
        present(title, message);
}

std::optional<QString> BrowserController::chooseDestination(const QString& prompt) {
    const auto& choose = BrowserServices::shared().presentFolderChooser;
    return choose ? choose(prompt, std::nullopt) : std::nullopt;
}

void BrowserController::mark(const QString& line) {
    if (const auto& fn = BrowserServices::shared().mark)
        fn(line);
}
