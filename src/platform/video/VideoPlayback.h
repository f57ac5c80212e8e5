#pragma once
// The player of one video, as the workspace drives it: start, pause, whether
// it plays, where it is and how long the clip is, exact seeks. Times are in
// seconds; a duration that is not known yet is not finite. The real one plays
// through Qt Multimedia (MediaVideoPlayback); tests put in a fake.
#include <QObject>

class VideoPlayback : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~VideoPlayback() override = default;

    virtual void play() = 0;
    virtual void pause() = 0;
    // Above 0 while playing.
    virtual double rate() const = 0;
    virtual double currentTime() const = 0;
    // Not finite while unknown.
    virtual double duration() const = 0;
    virtual void seek(double seconds) = 0;

signals:
    void stateChanged();
};
