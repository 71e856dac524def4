#include "platform/MoviePlayer.h"

#include "platform/MediaMoviePlayer.h"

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

void MoviePlayer::setFactory(Factory f) {
    factory() = std::move(f);
}

} // namespace platform
