// The filmstrip column: the strip of the shown photos in scenes, its header,
// its clicks, its thumbnail loads and its scroll to the photo on screen.
#include "workspace/model/CullingWorkspaceModel.h"
#include "workspace/window/CullingWorkspaceParts.h"
#include "workspace/model/DisplayFields.h"
#include "workspace/filmstrip/FilmstripClick.h"
#include "workspace/filmstrip/FilmstripColumn.h"
#include "workspace/filmstrip/FilmstripStateHost.h"
#include "workspace/filmstrip/FilmstripView.h"
#include "workspace/window/ShownPhotosRefresh.h"

#include <QEvent>
#include <QPointer>

namespace {

// Keeps the strip in line with the model; owned by the column.
class FilmstripBinding : public QObject {
public:
    // The column is this object's parent, so both go together, and the model must outlive them
    // because it is held by reference. The closing refresh() fills the strip once, since the
    // handlers above it act only on later changes.
    FilmstripBinding(CullingWorkspaceModel& model, FilmstripColumn* column)
        : QObject(column), model_(model), column_(column), strip_(column->strip()), host_(model),
          loads_(host_, this), shown_(model, [this] { refresh(); }) {
        const CullingWorkspaceServices& services = model.services();
        if (services.loadThumbnailAsync)
            loads_.setLoader(services.loadThumbnailAsync);
        if (services.onMainAfter) {
            auto after = services.onMainAfter;
            // Wraps the service so that a delayed call does nothing once its context object is
            // destroyed. The QPointer turns null by itself, and fn runs only while the context is
            // still there.
            loads_.setDelay([after](double seconds, QObject* context, std::function<void()> fn) {
                QPointer<QObject> guard(context);
                after(seconds, [guard, fn = std::move(fn)] {
                    if (guard)
                        fn();
                });
            });
        }
        host_.onCellChanged = [this](const QString& id) { strip_->cellChanged(id); };
        strip_->setLoadHost(&host_);
        // The strip asks for a verdict by id. An id without a focus result gives nullopt, which
        // keeps "not analysed" apart from every real verdict.
        strip_->verdictFor = [this](const QString& id) -> std::optional<BlurVerdict> {
            const auto& results = model_.state().focusResults();
            const auto found = results.constFind(id);
            return found == results.constEnd() ? std::nullopt : std::optional<BlurVerdict>(found->verdict);
        };
        strip_->onAppear = [this](const PhotoGroupPtr& g) { loads_.entryAppeared(g); };
        strip_->onDisappear = [this](const PhotoGroupPtr& g) { loads_.entryDisappeared(g); };
        strip_->onClick = [this](int position, Qt::KeyboardModifiers modifiers) { click(position, modifiers); };
        // Clears the anchor together with the selection, so that a later click does not start from
        // a photo of the cancelled selection.
        column_->onCancelSelection = [this] {
            model_.state().setSelectedIDs({});
            model_.state().setSelectionAnchorID(std::nullopt);
        };

        using F = CullingWorkspaceState::Field;
        connect(&model.state(), &CullingWorkspaceState::fieldChanged, this, [this](F f) {
            switch (f) {
            // The refresh comes first, so the strip holds the present list and index before it is
            // told to scroll to that index.
            case F::currentIndex:
                refresh();
                autoScroll();
                break;
            case F::selectedIDs:
                strip_->setSelectedIDs(model_.state().selectedIDs());
                refreshCounts();
                break;
            // refresh() passes items on only when the list differs. New results can change the
            // verdicts while the list stays the same, so the cells are refreshed as well.
            case F::focusResults:
                refresh();
                strip_->refreshAll();
                break;
            default:
                // The loads name the cell that changed; other fields are not the strip's.
                if (feedsDisplayItems(f))
                    refresh();
                break;
            }
        });
        column_->installEventFilter(this);
        refresh();
    }

protected:
    // Sweeping of the loads is switched on when the column is shown and off when it is hidden. The
    // event itself is not consumed, because the base call returns false and the column still
    // handles it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == column_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
            loads_.setSweeping(event->type() == QEvent::Show);
            // Only the first show centres the strip; later ones leave the scroll position as the
            // user had it.
            if (event->type() == QEvent::Show && !shownOnce_) {
                shownOnce_ = true;
                // The photo the workspace opened on, without animation.
                strip_->scrollToCentre(model_.state().currentIndex(), false);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Scenes are worked out again only when the shown list differs from the strip's. The items are
    // set before the index and the selection, because the index is a position in that list.
    void refresh() {
        const PhotoGroupList& shown = model_.displayItems();
        if (shown != strip_->items()) {
            // One pass over the list: its scenes, then the offset table.
            const SceneAssignment scenes = CullingWorkspaceModel::sceneAssignment(shown);
            strip_->setItems(shown, scenes.indexToScene, scenes.sceneStarts);
        }
        strip_->setCurrentIndex(model_.state().currentIndex());
        strip_->setSelectedIDs(model_.state().selectedIDs());
        refreshCounts();
    }

    void refreshCounts() {
        column_->setCounts(static_cast<int>(model_.displayItems().size()),
                           static_cast<int>(model_.state().selectedIDs().size()));
    }

    // The suppress flag works once: click() raises it, and the next change of currentIndex lowers
    // it here without scrolling. A photo clicked in the strip thus stays where it is under the
    // pointer, while other moves centre the strip with animation.
    void autoScroll() {
        CullingWorkspaceState& s = model_.state();
        if (s.suppressNextAutoScroll()) {
            s.setSuppressNextAutoScroll(false);
            return;
        }
        if (model_.currentGroup())
            strip_->scrollToCentre(s.currentIndex(), true);
    }

    // Collects the state into one plain input, lets filmstripClick() decide, then writes the
    // outcome back. The ids are listed in display order so that position and currentIndex both
    // index shownIDs.
    void click(int position, Qt::KeyboardModifiers modifiers) {
        CullingWorkspaceState& s = model_.state();
        FilmstripClickInput in;
        for (const PhotoGroupPtr& g : model_.displayItems())
            in.shownIDs << g->id();
        in.position = position;
        in.modifiers = modifiers;
        in.selectedIDs = s.selectedIDs();
        in.selectionAnchorID = s.selectionAnchorID();
        in.currentIndex = s.currentIndex();
        const FilmstripClickResult out = filmstripClick(in);
        s.setSelectedIDs(out.selectedIDs);
        s.setSelectionAnchorID(out.selectionAnchorID);
        // No new index means that the click changed the selection only. The flag has to go up
        // before the model is told, since autoScroll() reads it from the change handler.
        if (out.newCurrentIndex) {
            s.setSuppressNextAutoScroll(true);
            model_.selectFromFilmstrip(*out.newCurrentIndex);
        }
        s.setWorkspaceFocused(true);
    }

    CullingWorkspaceModel& model_;
    FilmstripColumn* column_;
    FilmstripView* strip_;
    FilmstripStateHost host_;
    // Declared after host_, because its constructor takes host_ and members are built in order of
    // declaration.
    FilmstripLoads loads_;
    bool shownOnce_ = false;
    // Last of the members, so all that refresh() touches is built before the callback is handed
    // over.
    ShownPhotosRefresh shown_;
};

} // namespace

void installFilmstrip(QWidget* column, CullingWorkspaceModel& model) {
    auto* strip = new FilmstripColumn(column);
    addToPlace(column, strip);
    // Not stored anywhere: the strip is its parent and deletes it.
    new FilmstripBinding(model, strip);
}
