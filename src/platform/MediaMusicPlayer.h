#pragma once

#include "platform/MusicPlayer.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <memory>

namespace platform {

// The music player on Qt Multimedia. The media pipeline is built at the first
// play(), and never where the machine has no sound output.
class MediaMusicPlayer : public MusicPlayer {
public:
    bool setFile(const QString& path) override;
    QString file() const override { return m_file; }
    void setLoops(int loops) override;
    void play() override;
    void pause() override;
    void stop() override;
    bool isPlaying() const override;

private:
    std::unique_ptr<QAudioOutput> m_output;
    std::unique_ptr<QMediaPlayer> m_player;
    QString m_file;
    int m_loops = 1;
};

} // namespace platform
