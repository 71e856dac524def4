/*
 * Creates a sound effect the first time a name is played, keeps it in a hash that owns it, and
 * replays it later.
 */
#include "platform/EffectSystemSound.h"

#include "platform/Paths.h"
#include "platform/SoundOutput.h"

#include <QFileInfo>
#include <QUrl>

namespace platform {

EffectSystemSound::EffectSystemSound() = default;

EffectSystemSound::~EffectSystemSound() {
    qDeleteAll(m_effects);
}

void EffectSystemSound::play(const QString& resourceName) {
    if (!SoundOutput::available())
        return;
    // A reference into the hash, so the assignment below also stores the new effect.
    QSoundEffect*& effect = m_effects[resourceName];
    if (!effect) {
        effect = new QSoundEffect;
        const QString path = Paths::resourcePath(resourceName);
        effect->setSource(path.startsWith(":/") ? QUrl("qrc" + path)
                                                : QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    }
    effect->play();
}

} // namespace platform
