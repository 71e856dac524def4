/*
 * Remembers the current sounds on construction and restores them on destruction, unless others
 * have taken over since.
 */
#include "platform/RecordingSystemSound.h"

namespace platform {

RecordingSystemSound::RecordingSystemSound() : m_previous(&SystemSound::current()) {
    SystemSound::setCurrent(this);
}

RecordingSystemSound::~RecordingSystemSound() {
    if (&SystemSound::current() == this)
        SystemSound::setCurrent(m_previous);
}

} // namespace platform
