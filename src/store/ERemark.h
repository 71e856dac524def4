#pragma once

#include <QString>

struct ERemark {
    QString code;
    QString remValue;
    QString Shortening;
    QString remType;
    QString sortno;

    // Remarks are the same remark when they share a code; a remark without a
    // code is like no other, so pickers never match two uncoded remarks.
    friend bool operator==(const ERemark& a, const ERemark& b) {
        return !a.code.isNull() && !b.code.isNull() && a.code == b.code;
    }
};
