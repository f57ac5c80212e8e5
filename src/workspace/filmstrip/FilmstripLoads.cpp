/*
 * Starts thumbnail loads for filmstrip entries and writes their results into the host's maps and
 * sets. An appearance or a sweep leads to loadFilmstrip, the loader answers into completed, and
 * that stores an image, schedules one retry or records a failure. hasNothing is the gate in front
 * of a load, so the loading and failed marks decide whether another may start. Callbacks hold a
 * QPointer to this object and do nothing once it is gone.
 */
#include "workspace/filmstrip/FilmstripLoads.h"

#include "library/ScrollLoadCoordinator.h"
#include "library/ThumbnailLoader.h"

#include <QTimer>
#include <cmath>

// The host is kept by reference and must outlive this object. The sweep timer is only prepared
// here; setSweeping starts it.
FilmstripLoads::FilmstripLoads(FilmstripLoadHost& host, QObject* parent) : QObject(parent), host_(host) {
    loader_ = [](const QString& path, double maxSize, std::function<bool()> still,
                 std::function<void(const QImage&)> done) {
        ThumbnailLoader::loadThumbnailAsync(path, maxSize, std::move(still), std::move(done));
    };
    delay_ = [](double seconds, QObject* context, std::function<void()> fn) {
        // Rounding keeps 0.2 s at 200 ms despite binary fractions. The context object cancels the
        // call if it is destroyed first.
        QTimer::singleShot(static_cast<int>(std::lround(seconds * 1000)), context, std::move(fn));
    };
    // The clock has to run before the first entryAppeared, which stores its elapsed time.
    clock_.start();
    sweepTimer_ = new QTimer(this);
    sweepTimer_->setInterval(sweepIntervalMs);
    connect(sweepTimer_, &QTimer::timeout, this, &FilmstripLoads::sweep);
}

bool FilmstripLoads::isVisible(const QString& id) const { return host_.filmstripCoordinator().isVisible(id); }

// A failed id counts as having something, so the sweep doesn't ask for it again until forget
// clears the mark.
bool FilmstripLoads::hasNothing(const PhotoGroup& group) const {
    const QString& id = group.id();
    return !group.thumbnail() && !host_.filmstripImages().contains(id) && !host_.filmstripLoadingIDs().contains(id) &&
           !host_.filmstripFailedIDs().contains(id);
}

// Writes a changed copy of the whole set back through the host, and skips the write when the mark
// already has the wanted value.
void FilmstripLoads::setLoading(const QString& id, bool loading) {
    if (host_.filmstripLoadingIDs().contains(id) == loading)
        return;
    QSet<QString> ids = host_.filmstripLoadingIDs();
    if (loading)
        ids.insert(id);
    else
        ids.remove(id);
    host_.setFilmstripLoadingIDs(std::move(ids));
}

// Clears the image, the loading mark and the failed mark, so the id passes hasNothing again and a
// later appearance can load it afresh.
void FilmstripLoads::forget(const QString& id) {
    if (host_.filmstripImages().contains(id)) {
        auto images = host_.filmstripImages();
        images.remove(id);
        host_.setFilmstripImages(std::move(images));
    }
    setLoading(id, false);
    if (host_.filmstripFailedIDs().contains(id)) {
        auto failed = host_.filmstripFailedIDs();
        failed.remove(id);
        host_.setFilmstripFailedIDs(std::move(failed));
    }
}

bool FilmstripLoads::onScreenLongEnough(const QString& id) const {
    const auto found = appearedAt_.constFind(id);
    // An id without a recorded time counts as long enough. One that appeared at 1000 ms is refused
    // at 1060 and accepted from 1080.
    return found == appearedAt_.constEnd() || clock_.elapsed() - *found >= qint64(appearDelay * 1000);
}

void FilmstripLoads::entryAppeared(const PhotoGroupPtr& group) {
    appearedAt_.insert(group->id(), clock_.elapsed());
    auto visible = host_.visibleFilmstripGroups();
    visible.insert(group->id(), group);
    host_.setVisibleFilmstripGroups(std::move(visible));
    QPointer<FilmstripLoads> self(this);
    host_.filmstripCoordinator().appeared(group->id(), appearDelay, [self, group] {
        if (self)
            self->loadFilmstrip(group, true);
    });
}

// The group leaves the visible map at once, while its image and marks stay until the coordinator
// runs the delayed clean-up.
void FilmstripLoads::entryDisappeared(const PhotoGroupPtr& group) {
    const QString id = group->id();
    appearedAt_.remove(id);
    // A newer object with the same id may have taken the entry's place.
    if (const auto found = host_.visibleFilmstripGroups().constFind(id);
        found != host_.visibleFilmstripGroups().constEnd() && found->get() == group.get()) {
        auto visible = host_.visibleFilmstripGroups();
        visible.remove(id);
        host_.setVisibleFilmstripGroups(std::move(visible));
    }
    QPointer<FilmstripLoads> self(this);
    host_.filmstripCoordinator().disappeared(id, cleanupDelay, [self, id] {
        if (self)
            self->forget(id);
    });
}

void FilmstripLoads::loadFilmstrip(const PhotoGroupPtr& group, bool retryOnEmpty) {
    const QString id = group->id();
    if (!hasNothing(*group))
        return;
    // The mark is set before the loader is called, so a loader that answers at once finds it there
    // for completed to clear.
    setLoading(id, true);
    host_.filmstripCellChanged(id);
    QPointer<FilmstripLoads> self(this);
    loader_(group->primaryURL(), thumbnailSize, host_.filmstripCoordinator().visibilityTest(id),
            [self, group, retryOnEmpty](const QImage& image) {
                if (self)
                    self->completed(group, retryOnEmpty, image);
            });
}

// Accepts an answer only if the list still shows this id with the same file. An image or a failure
// is stored only while the cell is visible; an answer that comes later leaves no trace, so the id
// can be loaded again.
void FilmstripLoads::completed(const PhotoGroupPtr& group, bool retryOnEmpty, const QImage& image) {
    const QString id = group->id();
    const PhotoGroupPtr shown = host_.displayedGroup(id);
    if (!shown || shown->primaryURL() != group->primaryURL()) {
        // Left without a shown group of this id, the id would keep its cell
        // spinning with no load when it comes back before the clean-up. A shown
        // group with another file may have a newer load of its own: leave it.
        if (!shown && host_.filmstripLoadingIDs().contains(id)) {
            setLoading(id, false);
            host_.filmstripCellChanged(id);
        }
        return;
    }
    setLoading(id, false);
    const bool visible = isVisible(id);
    if (!image.isNull()) {
        if (visible) {
            auto images = host_.filmstripImages();
            images.insert(id, image);
            host_.setFilmstripImages(std::move(images));
        }
    } else if (visible) {
        if (retryOnEmpty) {
            // Marking the id as loading during the wait keeps its spinner and makes hasNothing
            // refuse the sweep, which would otherwise start a second load.
            setLoading(id, true);
            QPointer<FilmstripLoads> self(this);
            delay_(retryDelay, this, [self, group] {
                if (!self)
                    return;
                const QString id = group->id();
                // The mark must go first, or hasNothing would turn the retry away in
                // loadFilmstrip.
                self->setLoading(id, false);
                // The wait may have changed things: the retry is dropped if the cell left the
                // screen or a picture arrived by another way. It passes false, so a second empty
                // answer is recorded as a failure.
                if (self->isVisible(id) && !group->thumbnail() && !self->host_.filmstripImages().contains(id))
                    self->loadFilmstrip(group, false);
                else
                    self->host_.filmstripCellChanged(id);
            });
        } else {
            auto failed = host_.filmstripFailedIDs();
            failed.insert(id);
            host_.setFilmstripFailedIDs(std::move(failed));
        }
    }
    host_.filmstripCellChanged(id);
}

// Picks up visible cells that have no picture and no mark, for example when an earlier answer came
// while the cell was off screen.
void FilmstripLoads::sweep() {
    // Copied: a load may change the map.
    const auto visible = host_.visibleFilmstripGroups();
    for (const PhotoGroupPtr& group : visible) {
        if (hasNothing(*group) && onScreenLongEnough(group->id()))
            loadFilmstrip(group, true);
    }
}

void FilmstripLoads::setSweeping(bool on) {
    // Starting a running QTimer again restarts its interval, so repeated calls could keep pushing
    // the next pass away.
    if (on && !sweepTimer_->isActive())
        sweepTimer_->start();
    else if (!on)
        sweepTimer_->stop();
}

bool FilmstripLoads::isSweeping() const { return sweepTimer_->isActive(); }
