#pragma once

#include "platform/SystemSound.h"

#include <QStringList>

namespace platform {

// The tests' sounds: each sound asked for is written down, nothing is heard.
// It takes the place of the current sounds while it lives.
class RecordingSystemSound : public SystemSound {
public:
    RecordingSystemSound();
    ~RecordingSystemSound() override;
    void play(const QString& resourceName) override { m_played.append(resourceName); }
    const QStringList& played() const { return m_played; }

private:
    QStringList m_played;
    SystemSound* m_previous;
};

} // namespace platform
