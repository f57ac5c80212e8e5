#pragma once
// The viewer's host for the video on screen: the platform's player view with
// its inline controls, attached to the workspace's player. A new player is
// swapped into the same view; the same player is never re-attached (no
// flicker, no restart). Leaving the screen pauses and detaches it.
#include <QWidget>
#include <memory>

class VideoPlayback;
class VideoPlayerWidget;

class VelmorineVideoPlayerView : public QWidget {
    Q_OBJECT
public:
    explicit VelmorineVideoPlayerView(QWidget* parent = nullptr);
    ~VelmorineVideoPlayerView() override;

    void update(const std::shared_ptr<VideoPlayback>& player);
    // Pauses the attached player and lets it go.
    void dismantle();

    const std::shared_ptr<VideoPlayback>& player() const { return player_; }
    VideoPlayerWidget* playerWidget() const { return widget_; }

private:
    std::shared_ptr<VideoPlayback> player_;
    VideoPlayerWidget* widget_ = nullptr;
};
