/*
 * Makes movie players, through a replaceable factory or as MediaMoviePlayer by default, and
 * retires finished ones.
 */
#include "platform/MoviePlayer.h"

#include "platform/MediaMoviePlayer.h"

#include <QWidget>

namespace platform {

namespace {
MoviePlayer::Factory& factory() {
    static MoviePlayer::Factory f;
    return f;
}
} // namespace

std::unique_ptr<MoviePlayer> MoviePlayer::create() {
    if (factory())
        return factory()();
    return std::make_unique<MediaMoviePlayer>();
}

void MoviePlayer::releaseFinished(std::unique_ptr<MoviePlayer> player, QObject* observer) {
    if (!player)
        return;
    // Comes before stop(), so that stopping cannot call the observer back.
    player->disconnect(observer);
    player->stop();
    if (QWidget* view = player->view()) {
        view->hide();
        view->setParent(nullptr);
    }
    // Deleted from the event loop, so a slot of the player's own signal may call this.
    player.release()->deleteLater();
}

void MoviePlayer::setFactory(Factory f) {
    factory() = std::move(f);
}

} // namespace platform
