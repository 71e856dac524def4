#pragma once

#include "platform/MoviePlayer.h"

#include <QPointer>
#include <memory>

class QAudioOutput;
class QMediaPlayer;
class QSlider;
class QVideoWidget;

namespace platform {

class Button;
class View;

// The video player on Qt Multimedia: a QMediaPlayer drawing into a
// QVideoWidget, with a small bar of controls at the foot of the picture.
// Sound goes out only where the machine has an output.
class MediaMoviePlayer : public MoviePlayer {
    Q_OBJECT
public:
    MediaMoviePlayer();
    ~MediaMoviePlayer() override;

    bool setFile(const QString& path) override;
    QString file() const override { return m_file; }
    QWidget* view() const override;
    void setControlsEmbedded(bool embedded) override;
    void play() override;
    void pause() override;
    void stop() override;
    bool isPlaying() const override;

private:
    void buildPlayer();
    void layoutControls();
    void updateControls();

    QString m_file;
    bool m_controlsEmbedded = false;
    // The view may be handed to a parent widget; it is still ours to delete.
    QPointer<View> m_view;
    QPointer<QVideoWidget> m_video;
    QPointer<View> m_controls;
    QPointer<Button> m_playButton;
    QPointer<QSlider> m_position;
    std::unique_ptr<QAudioOutput> m_output;
    std::unique_ptr<QMediaPlayer> m_player;
    bool m_ended = false;
};

} // namespace platform
