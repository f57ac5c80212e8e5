#include "platform/video/MediaVideoPlayback.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>
#include <limits>

void MediaVideoPlayback::chooseBackend() {
    static const bool chosen = [] {
        if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
            qputenv("QT_MEDIA_BACKEND", "gstreamer");
        return true;
    }();
    (void)chosen;
}

MediaVideoPlayback::MediaVideoPlayback(const QString& path, bool withAudio, QObject* parent) : VideoPlayback(parent) {
    chooseBackend();
    player_ = new QMediaPlayer(this);
    if (withAudio) {
        audio_ = new QAudioOutput(this);
        player_->setAudioOutput(audio_);
    }
    connect(player_, &QMediaPlayer::playbackStateChanged, this, &VideoPlayback::stateChanged);
    connect(player_, &QMediaPlayer::positionChanged, this, &VideoPlayback::stateChanged);
    connect(player_, &QMediaPlayer::durationChanged, this, &VideoPlayback::stateChanged);
    player_->setSource(QUrl::fromLocalFile(path));
}

// No stop() here: on a clip still starting, or one that cannot play, it
// waits out the pipeline's one-second state change on the main thread, once
// for every clip stepped past. The player's own destructor takes the
// pipeline down at once.
MediaVideoPlayback::~MediaVideoPlayback() = default;

void MediaVideoPlayback::play() { player_->play(); }
void MediaVideoPlayback::pause() { player_->pause(); }

double MediaVideoPlayback::rate() const {
    return player_->playbackState() == QMediaPlayer::PlayingState ? player_->playbackRate() : 0.0;
}

double MediaVideoPlayback::currentTime() const { return double(player_->position()) / 1000.0; }

double MediaVideoPlayback::duration() const {
    // 0 means the length is not known (yet, or ever, for a broken clip).
    const qint64 ms = player_->duration();
    return ms > 0 ? double(ms) / 1000.0 : std::numeric_limits<double>::quiet_NaN();
}

void MediaVideoPlayback::seek(double seconds) {
    // Milliseconds are Qt's finest step; the 1/600 s of the other platform rounds to them.
    player_->setPosition(qint64(seconds * 1000.0 + 0.5));
}
