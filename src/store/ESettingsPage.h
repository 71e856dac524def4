#pragma once

#include <QString>

// One page of the layout copy (TabSettingsPage).
struct ESettingsPage {
    QString code;
    QString mode;
    QString sortno;
    QString typeCode;
    QString imageName;
};
