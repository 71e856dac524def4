#pragma once

#include <QString>

struct EAllRemark {
    QString code;
    QString AllRemark;
    QString sortno;

    // The whole-bill remark picker toggles remarks by code: equal when the
    // codes are; a remark without a code equals none, not even itself.
    friend bool operator==(const EAllRemark& a, const EAllRemark& b) {
        return !a.code.isNull() && !b.code.isNull() && a.code == b.code;
    }
};
