#pragma once
// The player view for one MediaVideoPlayback: the picture, and under it our
// own inline bar (Qt has none): play/pause, the position slider, the time and
// the volume. No full-screen control. Attaching another player swaps it in
// the same view; detaching leaves an empty view.
//
// The player draws into a video sink of this view's own, which hands each
// frame to the picture. The picture's sink never joins a pipeline: on a real
// screen it sets up its GPU renderer at its first paint, and Qt 6.4 then
// rebuilds that sink inside a running pipeline, which leaves a starting clip
// black at 0:00 or failing with "Internal data stream error".
#include "platform/video/MediaVideoPlayback.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QSlider;
class QToolButton;
class QVideoSink;
class QVideoWidget;

class VideoPlayerWidget : public QWidget {
    Q_OBJECT
public:
    explicit VideoPlayerWidget(QWidget* parent = nullptr);
    ~VideoPlayerWidget() override;

    // Attaches the player unless it is the one already attached (by identity).
    void setPlayer(MediaVideoPlayback* player);
    MediaVideoPlayback* player() const { return player_; }
    QVideoWidget* videoWidget() const { return video_; }
    QToolButton* playButton() const { return play_; }
    QSlider* positionSlider() const { return position_; }
    QLabel* timeLabel() const { return time_; }

    // "0:07 / 1:02"; an unknown length reads "--:--".
    static QString timeText(qint64 positionMs, qint64 durationMs);

private:
    void refresh();

    QPointer<MediaVideoPlayback> player_;
    QVideoWidget* video_ = nullptr;
    QVideoSink* frames_ = nullptr;
    QToolButton* play_ = nullptr;
    QSlider* position_ = nullptr;
    QLabel* time_ = nullptr;
    QSlider* volume_ = nullptr;
    std::vector<QMetaObject::Connection> links_;
    bool dragging_ = false;
};
