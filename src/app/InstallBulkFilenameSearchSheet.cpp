// The bulk filename search over the window: the window's folder is offered,
// its groups are matched instead of a scan while it shows that folder with
// its subfolders, the pasted list lives in the window's state, and the
// outcome goes to the window's applyBulkFilenameResults.
#include "app/SheetInstallers.h"
#include "browser/BrowserServices.h"
#include "browser/ContentView.h"
#include "fileops/ui/BulkFilenameSearchView.h"

#include <QPointer>

namespace {

// Gives the model the folder and, if they can stand in for a scan, the window's groups. Runs once
// at creation and again whenever a field it reads changes.
void feedInputs(BulkFilenameSearchView& view, const BrowserState& s) {
    view.model().setInitialFolder(s.currentFolder());
    // All four conditions must hold. A global search, a list without subfolders, one still loading
    // or a missing folder would make the groups differ from what a scan of the folder finds.
    const bool preloaded = !s.isGlobalSearch() && s.includeSubfolders() && !s.isLoading() && s.currentFolder();
    if (preloaded)
        view.model().setPreloaded(s.currentFolder(), s.items());
    else
        view.model().setPreloaded(std::nullopt, {});
}

} // namespace

void installBulkFilenameSearchSheet(BrowserServices& services) {
    services.makeBulkFilenameSearchSheet = [](ContentView& window, QWidget* parent) -> QDialog* {
        // The callbacks hold the state weakly; once it is gone, reading gives an empty string and
        // writing is dropped.
        QPointer<BrowserState> state(&window.state());
        BulkFilenameSearchView::InputBinding input{
            [state] { return state ? state->bulkFilenameInput() : QString(); },
            [state](const QString& text) {
                if (state)
                    state->setBulkFilenameInput(text);
            }};
        auto chooser = [](const QString& prompt, const std::optional<QString>& start) -> std::optional<QString> {
            // The chooser is looked up at each call, so one installed after this sheet was made is
            // still found; with none, the answer is nullopt, as if no folder had been chosen.
            const auto& choose = BrowserServices::shared().presentFolderChooser;
            return choose ? choose(prompt, start) : std::nullopt;
        };
        auto* view = new BulkFilenameSearchView(std::move(input), std::move(chooser), parent);
        feedInputs(*view, window.state());
        QObject::connect(&window.state(), &BrowserState::fieldChanged, view, [view, state](BrowserState::Field field) {
            using F = BrowserState::Field;
            if (!state)
                return;
            switch (field) {
            // These five are exactly the fields feedInputs reads; a new condition there needs its
            // field listed here.
            case F::currentFolder:
            case F::items:
            case F::isGlobalSearch:
            case F::includeSubfolders:
            case F::isLoading:
                feedInputs(*view, *state);
                break;
            case F::bulkFilenameInput:
                // No text is passed along, because the view can read it through the input binding.
                view->inputChangedOutside();
                break;
            default:
                break;
            }
        });
        QPointer<ContentView> win(&window);
        view->onCancel = [win] {
            // Cancelling only clears the window's flag here; the view is not closed directly.
            if (win)
                win->state().setShowBulkFilenameSearch(false);
        };
        view->onApply = [win](const BulkFilenameSearchModel::Outcome& outcome) {
            if (win)
                win->controller().applyBulkFilenameResults(outcome.folder, outcome.allGroups, outcome.matchedGroups, outcome.label);
        };
        return view;
    };
}
