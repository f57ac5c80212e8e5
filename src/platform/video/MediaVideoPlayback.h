#pragma once
// A video played through Qt Multimedia: one QMediaPlayer with its sound
// output. The GStreamer backend of Debian's Qt plays the clips cameras and
// phones write (H.264, HEVC, MPEG-4 through gstreamer1.0-libav); it is chosen
// before the first multimedia object unless the environment names another.
#include "platform/video/VideoPlayback.h"

#include <QString>

class QAudioOutput;
class QMediaPlayer;

class MediaVideoPlayback : public VideoPlayback {
    Q_OBJECT
public:
    // withAudio false: no sound output (tests, machines without a sound server).
    explicit MediaVideoPlayback(const QString& path, bool withAudio = true, QObject* parent = nullptr);
    ~MediaVideoPlayback() override;

    void play() override;
    void pause() override;
    double rate() const override;
    double currentTime() const override;
    double duration() const override;
    void seek(double seconds) override;

    QMediaPlayer* mediaPlayer() const { return player_; }
    QAudioOutput* audioOutput() const { return audio_; }

    // Sets QT_MEDIA_BACKEND to gstreamer unless the environment sets it; call
    // before the first multimedia object (the constructor does).
    static void chooseBackend();

private:
    QMediaPlayer* player_ = nullptr;
    QAudioOutput* audio_ = nullptr;
};
