/*
 * Stands in for a music player by logging calls and tracking a playing flag, while a shared list
 * follows each instance from constructor to destructor.
 */
#include "platform/RecordingMusicPlayer.h"

#include <QFileInfo>

namespace platform {

namespace {
QList<RecordingMusicPlayer*>& players() {
    static QList<RecordingMusicPlayer*> list;
    return list;
}
} // namespace

RecordingMusicPlayer::RecordingMusicPlayer() {
    players().append(this);
}

RecordingMusicPlayer::~RecordingMusicPlayer() {
    players().removeOne(this);
}

bool RecordingMusicPlayer::setFile(const QString& path) {
    // A path that is not an existing file empties m_file, so a later play() is logged but leaves
    // isPlaying() false.
    m_file = QFileInfo(path).isFile() ? path : QString();
    return !m_file.isEmpty();
}

void RecordingMusicPlayer::play() {
    m_calls.append("play");
    m_playing = !m_file.isEmpty();
}

void RecordingMusicPlayer::pause() {
    m_calls.append("pause");
    m_playing = false;
}

void RecordingMusicPlayer::stop() {
    m_calls.append("stop");
    m_playing = false;
}

void RecordingMusicPlayer::install() {
    MusicPlayer::setFactory([] { return std::make_unique<RecordingMusicPlayer>(); });
}

void RecordingMusicPlayer::uninstall() {
    // An empty factory takes the recording one out again.
    MusicPlayer::setFactory({});
}

// Returns a copy of the list, which later creations and deletions do not change.
QList<RecordingMusicPlayer*> RecordingMusicPlayer::alive() {
    return players();
}

} // namespace platform
