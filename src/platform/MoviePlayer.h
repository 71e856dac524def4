#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace platform {

// A player for one video file with a view to put on screen. A video that
// cannot be played ends as a finished one: finished() is sent, so a screen
// needs only one way out.
class MoviePlayer : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<std::unique_ptr<MoviePlayer>()>;

    ~MoviePlayer() override = default;
    // False, and no file, when it does not exist.
    virtual bool setFile(const QString& path) = 0;
    virtual QString file() const = 0;
    // The picture with the controls, if shown; it goes away with the player.
    virtual QWidget* view() const = 0;
    // Play and pause controls and a position bar over the picture.
    virtual void setControlsEmbedded(bool embedded) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;

    // A new player: Qt Multimedia, unless a test has set a factory.
    static std::unique_ptr<MoviePlayer> create();
    // Lets go of a player from inside its own finished(): it stops, tells
    // `observer` nothing more, takes its view off the screen and is deleted
    // once the signal has returned.
    static void releaseFinished(std::unique_ptr<MoviePlayer> player, QObject* observer);
    // An empty factory goes back to Qt Multimedia.
    static void setFactory(Factory factory);

Q_SIGNALS:
    // The video reached its end or could not be played.
    void finished();
};

} // namespace platform
