#pragma once

#include <QString>

// One category (TabType). oName holds the code of the category's big
// category, not a second name.
struct EType {
    QString code;
    QString name;
    QString oName;
    QString sortno;
};
