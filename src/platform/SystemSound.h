#pragma once

#include <QString>

namespace platform {

// Short interface sounds among the resources ("glass.wav").
class SystemSound {
public:
    virtual ~SystemSound() = default;
    virtual void play(const QString& resourceName) = 0;

    // The sounds the screens use: Qt Multimedia unless a test put a fake in place.
    static SystemSound& current();
    // nullptr goes back to the real sounds.
    static void setCurrent(SystemSound* sound);
};

} // namespace platform
