#pragma once

#include "platform/MoviePlayer.h"

#include <QList>
#include <QPointer>
#include <QStringList>

namespace platform {

class View;

// The tests' video player: a black view, its state and a log of the calls
// ("play", "pause", "stop"); it decodes nothing, since test machines have no
// video output. finish() ends the video as the real player does at its end.
// install() makes MoviePlayer::create() hand out recording players; alive()
// lists those that still exist, so a test sees a released player go.
class RecordingMoviePlayer : public MoviePlayer {
    Q_OBJECT
public:
    RecordingMoviePlayer();
    ~RecordingMoviePlayer() override;

    bool setFile(const QString& path) override;
    QString file() const override { return m_file; }
    QWidget* view() const override;
    void setControlsEmbedded(bool embedded) override { m_controlsEmbedded = embedded; }
    bool controlsEmbedded() const { return m_controlsEmbedded; }
    void play() override;
    void pause() override;
    void stop() override;
    bool isPlaying() const override { return m_playing; }
    const QStringList& calls() const { return m_calls; }

    // The end of the video (or a failure to play it).
    void finish();

    static void install();
    static void uninstall();
    static QList<RecordingMoviePlayer*> alive();
    // The calls of the player destroyed last, so a test sees how it went.
    static QStringList callsOfLastDestroyed();

private:
    QString m_file;
    QPointer<View> m_view;
    bool m_controlsEmbedded = false;
    bool m_playing = false;
    QStringList m_calls;
};

} // namespace platform
