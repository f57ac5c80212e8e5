// The photo-details panel, rebuilt from the workspace while it is open.
#include "workspace/model/CullingWorkspaceModel.h"
#include "workspace/window/CullingWorkspaceParts.h"
#include "workspace/model/DisplayFields.h"
#include "workspace/panels/InspectorPanel.h"
#include "workspace/window/ShownPhotosRefresh.h"

namespace {

// Links model and panel for as long as the panel lives: it is the panel's child and is deleted
// with it. The model is held by reference and must outlive both.
class InspectorBinding : public QObject {
public:
    InspectorBinding(CullingWorkspaceModel& model, InspectorPanel* panel)
        : QObject(panel), model_(model), panel_(panel), shown_(model, [this] { refresh(); }) {
        // The photo is looked up at the moment of the click, so the flag goes to the one current
        // then.
        panel_->onSetFlag = [this](CullingFlag flag) {
            if (const PhotoGroupPtr g = model_.currentGroup())
                model_.setViewFlag(g, flag);
        };
        // The panel is rebuilt whole: even the fields it follows make one pass.
        using F = CullingWorkspaceState::Field;
        shown_.follow(
            [](F f) { return f == F::showInfo || f == F::currentIndex || f == F::exif || feedsDisplayItems(f); },
            ShownPhotosRefresh::Pace::soon);
        // Goes through the same scheduler as the fields instead of calling refresh directly.
        connect(&model_, &CullingWorkspaceModel::currentChanged, &shown_, &ShownPhotosRefresh::soon);
        refresh();
    }

private:
    void refresh() {
        const CullingWorkspaceState& s = model_.state();
        // A closed panel costs nothing and keeps its old content. Because showInfo is among the
        // followed fields, opening it triggers a fresh pass.
        if (!s.showInfo())
            return;
        InspectorInput in;
        in.group = model_.currentGroup();
        in.currentIndex = s.currentIndex();
        in.count = static_cast<int>(model_.displayItems().size());
        // Without a photo, result and exif stay unset; a photo without an analysis entry leaves
        // only result unset.
        if (in.group) {
            if (const auto found = s.focusResults().constFind(in.group->id()); found != s.focusResults().constEnd())
                in.result = *found;
            in.exif = s.exif();
        }
        panel_->setInput(in);
    }

    CullingWorkspaceModel& model_;
    InspectorPanel* panel_;
    // Declared last so that the model and panel its callback uses are set before it is built and
    // outlast it.
    ShownPhotosRefresh shown_;
};

} // namespace

void installInspector(QWidget* panel, CullingWorkspaceModel& model) {
    auto* inspector = new InspectorPanel(panel);
    addToPlace(panel, inspector);
    // Not a leak: the binding passes the inspector to QObject as its parent, which deletes it.
    new InspectorBinding(model, inspector);
}
