/*
 * Tells whether the machine has a default audio output.
 */
#include "platform/SoundOutput.h"

#include <QAudioDevice>
#include <QDebug>
#include <QMediaDevices>

namespace platform {

bool SoundOutput::available() {
    // Worked out on the first call and kept: a device plugged in later does not change the answer.
    static const bool present = [] {
        const bool found = !QMediaDevices::defaultAudioOutput().isNull();
        if (!found)
            qInfo() << "no sound output: music and sounds stay silent";
        return found;
    }();
    return present;
}

} // namespace platform
