#pragma once
// The filmstrip's own thumbnails: a cell that stays on screen for 0.08 s
// loads a 150-point thumbnail (unless the browser already has one for the
// group), an empty answer is tried once more after 0.2 s, a sweep every
// 150 ms restarts what visible cells lack, and what a cell had is forgotten
// 15 s after it leaves the screen.
//
// The sets and maps live in the workspace's state; the host hands them out.
// Everything runs on the main thread; the loader's still-needed test is the
// coordinator's, which any thread may ask.
#include "library/PhotoGroup.h"

#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <functional>

class QTimer;
class ScrollLoadCoordinator;

// The workspace's state as the loads see it: its fields read whole and
// written whole, as the state holds them.
class FilmstripLoadHost {
public:
    using ImageMap = QHash<QString, QImage>;
    using GroupMap = QHash<QString, PhotoGroupPtr>;
    virtual ~FilmstripLoadHost() = default;
    virtual ScrollLoadCoordinator& filmstripCoordinator() = 0;
    virtual const ImageMap& filmstripImages() const = 0;
    virtual void setFilmstripImages(ImageMap value) = 0;
    virtual const QSet<QString>& filmstripLoadingIDs() const = 0;
    virtual void setFilmstripLoadingIDs(QSet<QString> value) = 0;
    virtual const QSet<QString>& filmstripFailedIDs() const = 0;
    virtual void setFilmstripFailedIDs(QSet<QString> value) = 0;
    virtual const GroupMap& visibleFilmstripGroups() const = 0;
    virtual void setVisibleFilmstripGroups(GroupMap value) = 0;
    // The shown group with this id, if any (ids are unique in the list).
    virtual PhotoGroupPtr displayedGroup(const QString& id) const = 0;
    // What a cell shows changed.
    virtual void filmstripCellChanged(const QString& id) = 0;
};

class FilmstripLoads : public QObject {
    Q_OBJECT
public:
    // Same shape as ThumbnailLoader::loadThumbnailAsync; a null image is "nothing".
    using Loader = std::function<void(const QString& path, double maxSize, std::function<bool()> isStillNeeded,
                                      std::function<void(const QImage&)> completion)>;
    using Delay = std::function<void(double seconds, QObject* context, std::function<void()> fn)>;

    static constexpr double appearDelay = 0.08;
    static constexpr double cleanupDelay = 15;
    static constexpr double retryDelay = 0.2;
    static constexpr int sweepIntervalMs = 150;
    static constexpr double thumbnailSize = 150;

    explicit FilmstripLoads(FilmstripLoadHost& host, QObject* parent = nullptr);

    // Defaults: ThumbnailLoader at the screen's scale; a single-shot timer.
    void setLoader(Loader loader) { loader_ = std::move(loader); }
    void setDelay(Delay delay) { delay_ = std::move(delay); }

    void entryAppeared(const PhotoGroupPtr& group);
    void entryDisappeared(const PhotoGroupPtr& group);
    void loadFilmstrip(const PhotoGroupPtr& group, bool retryOnEmpty);
    // One pass of the sweep; the timer runs it while sweeping is on. Only
    // cells on screen for the appear delay or longer are started.
    void sweep();
    void setSweeping(bool on);
    bool isSweeping() const;

private:
    void completed(const PhotoGroupPtr& group, bool retryOnEmpty, const QImage& image);
    bool isVisible(const QString& id) const;
    bool hasNothing(const PhotoGroup& group) const;
    void setLoading(const QString& id, bool loading);
    void forget(const QString& id);

    bool onScreenLongEnough(const QString& id) const;

    FilmstripLoadHost& host_;
    // When each visible cell came on screen (ms on clock_): the sweep leaves a
    // cell alone until it has stayed for the appear delay, as its own load does.
    QHash<QString, qint64> appearedAt_;
    QElapsedTimer clock_;
    Loader loader_;
    Delay delay_;
    QTimer* sweepTimer_ = nullptr;
};
