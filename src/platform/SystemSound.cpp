/*
 * Hands out one shared player: the installed one, which is not owned, or else a default built on
 * first use.
 */
#include "platform/SystemSound.h"

#include "platform/EffectSystemSound.h"

namespace platform {

namespace {
SystemSound* installed = nullptr;
}

SystemSound& SystemSound::current() {
    if (installed)
        return *installed;
    static EffectSystemSound effects;
    return effects;
}

void SystemSound::setCurrent(SystemSound* sound) {
    installed = sound;
}

} // namespace platform
