/*
 * Plays one attached MediaVideoPlayback and keeps the bar under the picture in step with it.
 * Frames go from the player into frames_ and from there to the video widget's sink. Button, slider
 * and volume act straight on the player, while its stateChanged comes back through refresh, which
 * redraws the whole bar. The player is held by a QPointer and isn't owned, so each use checks for
 * null first.
 */
#include "ui/VideoPlayerWidget.h"

#include "platform/video/MediaVideoPlayback.h"
#include "ui/Symbols.h"

#include <QAudioOutput>
#include <QHBoxLayout>
#include <QLabel>
#include <QMediaPlayer>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

namespace {

// Whole seconds, rounded down; hours appear only from 3600 s on. 62 999 ms gives "1:02" and 3 725
// 000 ms gives "1:02:05".
QString clock(qint64 ms) {
    const qint64 s = ms / 1000;
    return s >= 3600 ? QStringLiteral("%1:%2:%3").arg(s / 3600).arg((s / 60) % 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0'))
                     : QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

// A negative position counts as 0, so timeText(-5, 0) gives "0:00 / --:--".
QString VideoPlayerWidget::timeText(qint64 positionMs, qint64 durationMs) {
    return clock(std::max<qint64>(positionMs, 0)) + QStringLiteral(" / ") +
           (durationMs > 0 ? clock(durationMs) : QStringLiteral("--:--"));
}

VideoPlayerWidget::VideoPlayerWidget(QWidget* parent) : QWidget(parent) {
    // Qt Multimedia loads its backend once, at first use, so this stands before the video widget
    // and the sink are made.
    MediaVideoPlayback::chooseBackend();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    video_ = new QVideoWidget(this);
    video_->setAspectRatioMode(Qt::KeepAspectRatio);
    column->addWidget(video_, 1);
    frames_ = new QVideoSink(this);
    connect(frames_, &QVideoSink::videoFrameChanged, video_->videoSink(), &QVideoSink::setVideoFrame);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("videoControls"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(10, 6, 10, 6);
    row->setSpacing(10);
    play_ = new QToolButton(bar);
    play_->setAutoRaise(true);
    // The bar's controls take no focus on a click, so key presses keep going to the widget that
    // had it.
    play_->setFocusPolicy(Qt::NoFocus);
    position_ = new QSlider(Qt::Horizontal, bar);
    position_->setFocusPolicy(Qt::NoFocus);
    position_->setRange(0, 0);
    time_ = new QLabel(bar);
    time_->setTextFormat(Qt::PlainText);
    volume_ = new QSlider(Qt::Horizontal, bar);
    volume_->setFocusPolicy(Qt::NoFocus);
    volume_->setRange(0, 100);
    volume_->setValue(100);
    volume_->setFixedWidth(80);
    auto* speaker = new QLabel(bar);
    speaker->setPixmap(Symbols::pixmap(QStringLiteral("speaker.wave.2.fill"), 14, palette().color(QPalette::WindowText),
                                       devicePixelRatioF()));
    row->addWidget(play_);
    row->addWidget(position_, 1);
    row->addWidget(time_);
    row->addWidget(speaker);
    row->addWidget(volume_);
    column->addWidget(bar);

    connect(play_, &QToolButton::clicked, this, [this] {
        if (!player_)
            return;
        // The same test as in refresh, so a click does what the icon shows.
        player_->rate() > 0 ? player_->pause() : player_->play();
    });
    connect(position_, &QSlider::sliderPressed, this, [this] { dragging_ = true; });
    // The seek hangs on the release, not on valueChanged: refresh moves the slider itself during
    // playback and would otherwise seek each time.
    connect(position_, &QSlider::sliderReleased, this, [this] {
        dragging_ = false;
        if (player_)
            player_->mediaPlayer()->setPosition(position_->value());
    });
    connect(volume_, &QSlider::valueChanged, this, [this](int v) {
        if (player_ && player_->audioOutput())
            player_->audioOutput()->setVolume(float(v) / 100.0f);
    });
    refresh();
}

VideoPlayerWidget::~VideoPlayerWidget() {
    // Leaving the screen stops the sound at once.
    if (player_) {
        player_->pause();
        // frames_ dies with this widget while the player may live on, so the player lets go of the
        // sink first.
        player_->mediaPlayer()->setVideoSink(nullptr);
    }
}

void VideoPlayerWidget::setPlayer(MediaVideoPlayback* player) {
    if (player_ == player)
        return;
    for (const auto& c : links_)
        disconnect(c);
    links_.clear();
    // Detached before the blank frame goes in, or a late frame could cover it.
    if (player_)
        player_->mediaPlayer()->setVideoSink(nullptr);
    // No last frame of the clip before.
    video_->videoSink()->setVideoFrame(QVideoFrame());
    player_ = player;
    if (player_) {
        player_->mediaPlayer()->setVideoSink(frames_);
        // The slider keeps its value without a player; the new one takes it over here, 80 becoming
        // 0.8.
        if (player_->audioOutput())
            player_->audioOutput()->setVolume(float(volume_->value()) / 100.0f);
        links_.push_back(connect(player_, &VideoPlayback::stateChanged, this, &VideoPlayerWidget::refresh));
    }
    refresh();
}

void VideoPlayerWidget::refresh() {
    const bool playing = player_ && player_->rate() > 0;
    play_->setIcon(Symbols::icon(playing ? QStringLiteral("pause.fill") : QStringLiteral("play.fill"),
                                 palette().color(QPalette::WindowText)));
    play_->setEnabled(bool(player_));
    const qint64 duration = player_ ? player_->mediaPlayer()->duration() : 0;
    const qint64 position = player_ ? player_->mediaPlayer()->position() : 0;
    position_->setEnabled(duration > 0);
    // The range comes before the value, because QSlider clamps a value to its current range.
    position_->setRange(0, int(std::max<qint64>(duration, 0)));
    if (!dragging_)
        position_->setValue(int(position));
    time_->setText(timeText(position, duration));
}
