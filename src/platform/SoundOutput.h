#pragma once

namespace platform {

// Whether the machine has a sound output. Asked only when something is about
// to play, so that a start that plays nothing opens no audio connection; a
// machine without one is told of once in the log.
class SoundOutput {
public:
    static bool available();
};

} // namespace platform
