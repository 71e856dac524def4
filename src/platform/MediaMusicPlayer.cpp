#include "platform/MediaMusicPlayer.h"

#include <QFileInfo>
#include <QUrl>

namespace platform {

MediaMusicPlayer::MediaMusicPlayer() {
    m_player.setAudioOutput(&m_output);
}

bool MediaMusicPlayer::setFile(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        m_file.clear();
        m_player.setSource(QUrl());
        return false;
    }
    m_file = path;
    m_player.setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    return true;
}

void MediaMusicPlayer::setLoops(int loops) {
    m_player.setLoops(loops == forever ? QMediaPlayer::Infinite : loops);
}

void MediaMusicPlayer::play() {
    if (!m_file.isEmpty())
        m_player.play();
}

void MediaMusicPlayer::pause() {
    m_player.pause();
}

void MediaMusicPlayer::stop() {
    m_player.stop();
}

bool MediaMusicPlayer::isPlaying() const {
    return m_player.playbackState() == QMediaPlayer::PlayingState;
}

} // namespace platform
