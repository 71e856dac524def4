#pragma once

#include "platform/SystemSound.h"

#include <QHash>
#include <QSoundEffect>
#include <memory>

namespace platform {

// Plays interface sounds with QSoundEffect, one loaded effect per sound.
class EffectSystemSound : public SystemSound {
public:
    EffectSystemSound();
    ~EffectSystemSound() override;
    void play(const QString& resourceName) override;

private:
    QHash<QString, QSoundEffect*> m_effects;
};

} // namespace platform
