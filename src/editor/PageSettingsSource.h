#pragma once

#include <QString>

// What the layout editor asks of its owner.
class PageSettingsSource {
public:
    virtual ~PageSettingsSource() = default;
    // -1 closes the editor; a positive value (2) closes it and uploads the layout copy.
    virtual void closeWithPageSettings(int value) = 0;
    // The other-settings page over the editor.
    virtual void otherSetWithPageSettings() = 0;
    // A menu download: 1 data only, 2 data and pictures.
    virtual void downloadWithMode(int mode) = 0;
    // One dish's pictures fetched again: 1 "%@.jpg", 2 "h%@.jpg", 3 both.
    virtual void downImageWithFeesName(const QString& feesCode, int mode) = 0;
};
