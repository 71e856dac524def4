#pragma once

#include "platform/MusicPlayer.h"

#include <QList>
#include <QStringList>

namespace platform {

// The tests' music player: it keeps its state and a log of the calls
// ("play", "pause", "stop"), and plays nothing. install() makes
// MusicPlayer::create() hand out recording players; alive() lists the ones
// that still exist, so a test can see that an old player went away.
class RecordingMusicPlayer : public MusicPlayer {
public:
    RecordingMusicPlayer();
    ~RecordingMusicPlayer() override;

    bool setFile(const QString& path) override;
    QString file() const override { return m_file; }
    void setLoops(int loops) override { m_loops = loops; }
    int loops() const { return m_loops; }
    void play() override;
    void pause() override;
    void stop() override;
    bool isPlaying() const override { return m_playing; }
    const QStringList& calls() const { return m_calls; }

    static void install();
    static void uninstall();
    static QList<RecordingMusicPlayer*> alive();

private:
    QString m_file;
    int m_loops = 1;
    bool m_playing = false;
    QStringList m_calls;
};

} // namespace platform
