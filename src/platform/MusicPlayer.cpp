/*
 * Makes music players through one replaceable factory shared by the whole process, and falls back
 * to the Qt Multimedia player while that is empty.
 */
#include "platform/MusicPlayer.h"

#include "platform/MediaMusicPlayer.h"

namespace platform {

namespace {
MusicPlayer::Factory& factory() {
    static MusicPlayer::Factory f;
    return f;
}
} // namespace

std::unique_ptr<MusicPlayer> MusicPlayer::create() {
    if (factory())
        return factory()();
    return std::make_unique<MediaMusicPlayer>();
}

void MusicPlayer::setFactory(Factory f) {
    factory() = std::move(f);
}

} // namespace platform
