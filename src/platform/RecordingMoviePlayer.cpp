/*
 * Stands in for a video player by logging calls and tracking a playing flag. Each instance enters
 * itself in a shared list on construction and leaves it on destruction, when its log is also
 * copied to a second shared place that outlives it.
 */
#include "platform/RecordingMoviePlayer.h"

#include "platform/View.h"

#include <QFileInfo>

namespace platform {

namespace {
QList<RecordingMoviePlayer*>& players() {
    static QList<RecordingMoviePlayer*> list;
    return list;
}

QStringList& lastDestroyedCalls() {
    static QStringList calls;
    return calls;
}
} // namespace

RecordingMoviePlayer::RecordingMoviePlayer() : m_view(new View) {
    m_view->setBackgroundColor(Qt::black);
    m_view->setObjectName(QStringLiteral("recordingMovieView"));
    players().append(this);
}

RecordingMoviePlayer::~RecordingMoviePlayer() {
    players().removeOne(this);
    lastDestroyedCalls() = m_calls;
    // The QPointer is null if a parent widget has already deleted the view, and deleting null does
    // nothing.
    delete m_view;
}

QWidget* RecordingMoviePlayer::view() const {
    return m_view;
}

bool RecordingMoviePlayer::setFile(const QString& path) {
    // A path that is not an existing file also clears the one set before.
    m_file = QFileInfo(path).isFile() ? path : QString();
    return !m_file.isEmpty();
}

void RecordingMoviePlayer::play() {
    m_calls.append("play");
    // The call is logged even without a file, but nothing counts as playing then.
    m_playing = !m_file.isEmpty();
}

void RecordingMoviePlayer::pause() {
    m_calls.append("pause");
    m_playing = false;
}

void RecordingMoviePlayer::stop() {
    m_calls.append("stop");
    m_playing = false;
}

void RecordingMoviePlayer::finish() {
    // Cleared first, so receivers of finished() see a stopped player; the log gets no entry.
    m_playing = false;
    Q_EMIT finished();
}

void RecordingMoviePlayer::install() {
    MoviePlayer::setFactory([] { return std::make_unique<RecordingMoviePlayer>(); });
}

void RecordingMoviePlayer::uninstall() {
    MoviePlayer::setFactory({});
}

QList<RecordingMoviePlayer*> RecordingMoviePlayer::alive() {
    return players();
}

} // namespace platform

namespace platform {

QStringList RecordingMoviePlayer::callsOfLastDestroyed() {
    return lastDestroyedCalls();
}

} // namespace platform
