/*
 * Holds one log entry; even its creation time is text.
 */
#pragma once

#include <QString>

struct ELog {
    QString createTime;
    QString sender;
    QString logValue;
};
