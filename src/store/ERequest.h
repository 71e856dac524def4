/*
 * Holds one request as text, together with its request type.
 */
#pragma once

#include <QString>

struct ERequest {
    QString code;
    QString Request;
    QString Shortening;
    QString RequestType;
    QString sortno;
};
