/*
 * Plays a sound file on a QMediaPlayer that play() builds once there is a file and a sound output.
 * Until then setFile() and setLoops() just store their values, which play() hands to the new
 * player.
 */
#include "platform/MediaMusicPlayer.h"

#include "platform/MediaSource.h"
#include "platform/SoundOutput.h"

#include <QUrl>

namespace platform {

bool MediaMusicPlayer::setFile(const QString& path) {
    return setMediaFile(m_player.get(), m_file, path);
}

void MediaMusicPlayer::setLoops(int loops) {
    m_loops = loops;
    if (m_player)
        m_player->setLoops(loops == forever ? QMediaPlayer::Infinite : loops);
}

void MediaMusicPlayer::play() {
    if (m_file.isEmpty())
        return;
    if (!m_player) {
        // Nothing is built here, so the next play() asks again.
        if (!SoundOutput::available())
            return;
        m_output = std::make_unique<QAudioOutput>();
        m_player = std::make_unique<QMediaPlayer>();
        m_player->setAudioOutput(m_output.get());
        m_player->setSource(QUrl::fromLocalFile(m_file));
        // Passes on the count stored while there was no player.
        setLoops(m_loops);
    }
    m_player->play();
}

void MediaMusicPlayer::pause() {
    if (m_player)
        m_player->pause();
}

void MediaMusicPlayer::stop() {
    if (m_player)
        m_player->stop();
}

bool MediaMusicPlayer::isPlaying() const {
    return m_player && m_player->playbackState() == QMediaPlayer::PlayingState;
}

} // namespace platform
