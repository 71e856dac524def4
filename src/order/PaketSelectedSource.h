#pragma once

// What the set-meal composer tells its owner, who removes it. The composer
// never removes itself.
class PaketSelectedSource {
public:
    virtual ~PaketSelectedSource() = default;
    // Its back button: nothing changed.
    virtual void closePaketSelected() = 0;
    // It deleted its set-meal line of the current bill, members included.
    virtual void deletePaketSelected() = 0;
    // It stored the composed set meal on the current bill.
    virtual void okPaketSelected() = 0;
};
