// Smart culling over the window: the grid's photos on show (videos left out)
// and the open folder go in; the marked photos come back as the selection,
// or the analysed set as the grid's content.
#include "app/SheetInstallers.h"
#include "analysis/ui/SmartCullingView.h"
#include "browser/BrowserServices.h"
#include "browser/ContentView.h"

#include <QPointer>

namespace {

// Reads the controller's filtered list, so the window's filters have already been applied and the
// order of that list is kept. The result is empty if only videos are on show.
PhotoGroupList photosOnShow(const ContentView& window) {
    PhotoGroupList out;
    for (const PhotoGroupPtr& group : window.controller().filteredItems()) {
        if (!group->isVideo())
            out.push_back(group);
    }
    return out;
}

} // namespace

void installSmartCullingSheet(BrowserServices& services) {
    services.makeSmartCullingSheet = [](ContentView& window, QWidget* parent) -> QDialog* {
        auto* view = new SmartCullingView(photosOnShow(window), window.state().currentFolder(), parent);
        QPointer<ContentView> win(&window);
        // Using the view as context ends the connection with it, so the raw pointer in the lambda
        // is not used after the view is destroyed.
        QObject::connect(&window.state(), &BrowserState::fieldChanged, view, [view, win](BrowserState::Field field) {
            using F = BrowserState::Field;
            if (!win)
                return;
            switch (field) {
            // Other fields, such as the selection, leave the inputs alone. If the window's list
            // comes to depend on another field, it must be added here, or the model keeps the old
            // photos.
            case F::currentFolder:
            case F::items:
            case F::fileTypeFilter:
            case F::selectedFilterLabels:
            case F::bulkMatchedIDs:
            case F::searchText:
            case F::sortMode:
            case F::dateSortReady:
                view->model().setInputs(photosOnShow(*win), win->state().currentFolder());
                break;
            default:
                break;
            }
        });
        // Without a loader the view's own loadThumbnail is left untouched. The lambda copies the
        // loader, so one installed later does not reach a sheet that is already open.
        if (const auto& load = BrowserServices::shared().loadThumbnailAsync) {
            view->loadThumbnail = [load](const QString& path, double maxSize,
                                         std::function<void(const QImage&)> completion) {
                // This callback answers true every time, so the sheet never uses it to refuse a
                // load.
                load(path, maxSize, [] { return true; },
                     [completion = std::move(completion)](std::optional<QImage> image) {
                         // A missing image is passed on as a null QImage, so the completion also
                         // runs when loading yields nothing and the receiver has to check
                         // isNull().
                         completion(image ? *image : QImage());
                     });
            };
        }
        // Both result callbacks hold the window weakly and drop the groups once it is gone.
        view->onSelect = [win](const PhotoGroupList& groups) {
            if (win)
                win->controller().selectSmartCullingResults(groups);
        };
        view->onUseGroups = [win](const PhotoGroupList& groups) {
            if (win)
                win->controller().useSmartCullingGroups(groups);
        };
        return view;
    };
}
