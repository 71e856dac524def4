/*
 * Plays one video file through a QMediaPlayer built at the first play(), drawing into a
 * QVideoWidget beneath a bar with a play button and a position slider. The player's signals move
 * the slider, set the button's title and lead to finished(); the button and slider act back on the
 * player. Several of those signals can report the same end, so m_ended lets finished() out at most
 * once for each playback. The widgets are held by QPointer because a parent of the view may delete
 * them first, which is why they are checked before use.
 */
#include "platform/MediaMoviePlayer.h"

#include "platform/Button.h"
#include "platform/Fonts.h"
#include "platform/MediaSource.h"
#include "platform/SoundOutput.h"
#include "platform/View.h"

#include <QAudioOutput>
#include <QEvent>
#include <QMediaPlayer>
#include <QSlider>
#include <QUrl>
#include <QVideoWidget>

namespace platform {

namespace {
constexpr qreal controlsHeight = 44;

// Keeps the picture and the controls on the view's whole size.
class ResizeWatcher : public QObject {
public:
    ResizeWatcher(QObject* parent, std::function<void()> onResize)
        : QObject(parent), m_onResize(std::move(onResize)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            m_onResize();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onResize;
};
} // namespace

MediaMoviePlayer::MediaMoviePlayer() {
    m_view = new View;
    m_view->setBackgroundColor(Qt::black);
    m_video = new QVideoWidget(m_view);
    m_controls = new View(m_view);
    m_controls->setBackgroundColor(QColor(0, 0, 0, 150));
    m_playButton = new Button(m_controls);
    m_playButton->setTitleFont(Fonts::boldSystem(20));
    m_playButton->setTitleColor(Qt::white);
    m_position = new QSlider(Qt::Horizontal, m_controls);
    m_controls->hide();
    // The watcher is a child of the view and goes with it.
    m_view->installEventFilter(new ResizeWatcher(m_view, [this] { layoutControls(); }));
    connect(m_playButton, &Button::touchUpInside, this, [this] { isPlaying() ? pause() : play(); });
    // sliderMoved comes from the user's dragging alone, so the setValue() calls that follow
    // playback do not seek.
    connect(m_position, &QSlider::sliderMoved, this, [this](int ms) {
        if (m_player)
            m_player->setPosition(ms);
    });
    updateControls();
}

MediaMoviePlayer::~MediaMoviePlayer() {
    if (m_player)
        m_player->stop();
    // The pipeline goes before the widget it draws into.
    m_player.reset();
    // Released after the player, which holds a plain pointer to it.
    m_output.reset();
    // Takes the child widgets along; the pointer is null if a parent has already deleted the view.
    delete m_view;
}

QWidget* MediaMoviePlayer::view() const {
    return m_view;
}

bool MediaMoviePlayer::setFile(const QString& path) {
    // Before the first play() there is no player, so just the path is kept and buildPlayer() loads
    // it later.
    return setMediaFile(m_player.get(), m_file, path);
}

void MediaMoviePlayer::setControlsEmbedded(bool embedded) {
    m_controlsEmbedded = embedded;
    if (m_controls)
        m_controls->setVisible(embedded);
    layoutControls();
}

void MediaMoviePlayer::buildPlayer() {
    m_player = std::make_unique<QMediaPlayer>();
    if (SoundOutput::available()) {
        m_output = std::make_unique<QAudioOutput>();
        m_player->setAudioOutput(m_output.get());
    }
    if (m_video)
        m_player->setVideoOutput(m_video.data());
    connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, this,
            [this](QMediaPlayer::MediaStatus status) {
                // A file that cannot be played counts as ended, so whoever waits for finished()
                // moves on. Such a file may also raise errorOccurred, and whichever comes first
                // sets m_ended.
                if (status == QMediaPlayer::EndOfMedia || status == QMediaPlayer::InvalidMedia) {
                    if (!m_ended) {
                        m_ended = true;
                        Q_EMIT finished();
                    }
                }
            });
    connect(m_player.get(), &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error) {
        if (error != QMediaPlayer::NoError && !m_ended) {
            m_ended = true;
            Q_EMIT finished();
        }
    });
    connect(m_player.get(), &QMediaPlayer::playbackStateChanged, this, [this] { updateControls(); });
    connect(m_player.get(), &QMediaPlayer::durationChanged, this, [this](qint64 ms) {
        // The slider counts in milliseconds: a video of 90 seconds gives the range 0 to 90000.
        if (m_position)
            m_position->setRange(0, int(ms));
    });
    connect(m_player.get(), &QMediaPlayer::positionChanged, this, [this](qint64 ms) {
        // While the user holds the handle, playback must not pull it away.
        if (m_position && !m_position->isSliderDown())
            m_position->setValue(int(ms));
    });
    // Set after the connections, so that no status, duration or error from loading is missed.
    m_player->setSource(QUrl::fromLocalFile(m_file));
}

void MediaMoviePlayer::play() {
    if (m_file.isEmpty()) {
        // Nothing to play ends at once, as a video that cannot be played.
        if (!m_ended) {
            // Stays set on this path, so repeated calls without a file report the end just once.
            m_ended = true;
            Q_EMIT finished();
        }
        return;
    }
    if (!m_player)
        buildPlayer();
    // Cleared before playing starts, since an end or error reported during play() would otherwise
    // be swallowed.
    m_ended = false;
    m_player->play();
    updateControls();
}

void MediaMoviePlayer::pause() {
    if (m_player)
        m_player->pause();
    updateControls();
}

void MediaMoviePlayer::stop() {
    if (m_player)
        m_player->stop();
    updateControls();
}

bool MediaMoviePlayer::isPlaying() const {
    return m_player && m_player->playbackState() == QMediaPlayer::PlayingState;
}

void MediaMoviePlayer::layoutControls() {
    if (!m_view)
        return;
    const QRectF bounds = View::bounds(m_view);
    View::setFrame(m_video, bounds);
    const QRectF bar(0, bounds.height() - controlsHeight, bounds.width(), controlsHeight);
    View::setFrame(m_controls, bar);
    View::setFrame(m_playButton, QRectF(0, 0, 60, controlsHeight));
    // In a view 320 wide the slider runs from 70 to 305, leaving 15 at the right edge. Below a
    // width of 85 it shrinks to nothing instead of going negative.
    View::setFrame(m_position, QRectF(70, 0, qMax<qreal>(0, bar.width() - 85), controlsHeight));
    if (m_controlsEmbedded)
        m_controls->raise();
}

// The title follows the player's real state, not the last command, so the button also returns to
// "▶" when the video ends by itself.
void MediaMoviePlayer::updateControls() {
    if (m_playButton)
        m_playButton->setTitle(isPlaying() ? QStringLiteral("❚❚") : QStringLiteral("▶"));
}

} // namespace platform
