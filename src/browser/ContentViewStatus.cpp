/*
 * Passes alerts and the folder choice to the BrowserServices hooks; without a hook the alert is
 * dropped and the choice comes back empty.
 */
#include "browser/BrowserServices.h"
#include "browser/ContentView.h"

void ContentView::showInfoAlert(const QString& title, const QString& message) {
    if (const auto& present = BrowserServices::shared().presentInfoAlert)
        present(title, message);
}

std::optional<QString> ContentView::chooseDestination(const QString& prompt) {
    const auto& choose = BrowserServices::shared().presentFolderChooser;
    return choose ? choose(prompt, std::nullopt) : std::nullopt;
}
