/*
 * Holds one request type as text, its single flag included.
 */
#pragma once

#include <QString>

struct ERequestType {
    QString code;
    QString RequestType;
    QString Shortening;
    QString SingleFlg;
    QString sortno;
};
