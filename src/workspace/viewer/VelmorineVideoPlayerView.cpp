/*
 * Keeps a share of the current player and passes the embedded widget a bare pointer to it; the
 * destructor goes through dismantle() too.
 */
#include "workspace/viewer/VelmorineVideoPlayerView.h"

#include "platform/video/MediaVideoPlayback.h"
#include "ui/VideoPlayerWidget.h"

#include <QVBoxLayout>

VelmorineVideoPlayerView::VelmorineVideoPlayerView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("videoPlayerView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    widget_ = new VideoPlayerWidget(this);
    layout->addWidget(widget_);
}

VelmorineVideoPlayerView::~VelmorineVideoPlayerView() { dismantle(); }

void VelmorineVideoPlayerView::update(const std::shared_ptr<VideoPlayback>& player) {
    if (player_ == player)
        return;
    player_ = player;
    // Players other than the multimedia one (tests) show no picture.
    widget_->setPlayer(dynamic_cast<MediaVideoPlayback*>(player.get()));
}

void VelmorineVideoPlayerView::dismantle() {
    // A second call finds no player, so destruction may follow an explicit dismantle.
    if (player_)
        player_->pause();
    // Cleared before the reset, which may destroy the player the widget points to.
    widget_->setPlayer(nullptr);
    player_.reset();
}
