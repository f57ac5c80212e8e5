/*
 * Connects the thumbnail loads to the workspace model by forwarding reads and writes to its state.
 * The state is fetched from the model on each call and nothing is cached here, so the loads and
 * the view that share this host see the same values. Setters replace a whole field, so callers
 * copy, change and write back.
 */
#include "workspace/filmstrip/FilmstripStateHost.h"

#include "library/ScrollLoadCoordinator.h"
#include "workspace/model/CullingWorkspaceModel.h"

ScrollLoadCoordinator& FilmstripStateHost::filmstripCoordinator() {
    CullingWorkspaceState& s = model_.state();
    // The coordinator is created on first use and kept in the state, so later calls return the
    // same one and its pending delays stay together.
    if (!s.filmstripCoordinator())
        s.setFilmstripCoordinator(std::make_shared<ScrollLoadCoordinator>());
    return *s.filmstripCoordinator();
}

const FilmstripLoadHost::ImageMap& FilmstripStateHost::filmstripImages() const {
    return model_.state().filmstripImages();
}
void FilmstripStateHost::setFilmstripImages(ImageMap value) { model_.state().setFilmstripImages(std::move(value)); }
const QSet<QString>& FilmstripStateHost::filmstripLoadingIDs() const { return model_.state().filmstripLoadingIDs(); }
void FilmstripStateHost::setFilmstripLoadingIDs(QSet<QString> value) {
    model_.state().setFilmstripLoadingIDs(std::move(value));
}
const QSet<QString>& FilmstripStateHost::filmstripFailedIDs() const { return model_.state().filmstripFailedIDs(); }
void FilmstripStateHost::setFilmstripFailedIDs(QSet<QString> value) {
    model_.state().setFilmstripFailedIDs(std::move(value));
}
const FilmstripLoadHost::GroupMap& FilmstripStateHost::visibleFilmstripGroups() const {
    return model_.state().visibleFilmstripGroups();
}
void FilmstripStateHost::setVisibleFilmstripGroups(GroupMap value) {
    model_.state().setVisibleFilmstripGroups(std::move(value));
}

// Walks the shown list from the start, so its cost grows with the list; null means the id isn't
// shown now.
PhotoGroupPtr FilmstripStateHost::displayedGroup(const QString& id) const {
    for (const PhotoGroupPtr& g : model_.displayItems())
        if (g->id() == id)
            return g;
    return nullptr;
}

void FilmstripStateHost::filmstripCellChanged(const QString& id) {
    // The callback is optional; without one, the state still changes but nobody is told to
    // repaint.
    if (onCellChanged)
        onCellChanged(id);
}
