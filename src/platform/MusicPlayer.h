#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace platform {

// A player for one music file that plays, pauses where it is and repeats.
class MusicPlayer {
public:
    static constexpr int forever = -1;
    using Factory = std::function<std::unique_ptr<MusicPlayer>()>;

    virtual ~MusicPlayer() = default;
    // False, and no file, when it does not exist.
    virtual bool setFile(const QString& path) = 0;
    virtual QString file() const = 0;
    // How often the file plays in a row; forever repeats without end.
    virtual void setLoops(int loops) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;

    // A new player: Qt Multimedia, unless a test has set a factory.
    static std::unique_ptr<MusicPlayer> create();
    // An empty factory goes back to Qt Multimedia.
    static void setFactory(Factory factory);
};

} // namespace platform
