#pragma once

#include "platform/MusicPlayer.h"

#include <QAudioOutput>
#include <QMediaPlayer>

namespace platform {

// The music player on Qt Multimedia.
class MediaMusicPlayer : public MusicPlayer {
public:
    MediaMusicPlayer();
    bool setFile(const QString& path) override;
    QString file() const override { return m_file; }
    void setLoops(int loops) override;
    void play() override;
    void pause() override;
    void stop() override;
    bool isPlaying() const override;

private:
    QAudioOutput m_output;
    QMediaPlayer m_player;
    QString m_file;
};

} // namespace platform
