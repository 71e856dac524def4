#pragma once

#include <QString>

// Hears the table number that the table finder is to look up.
class FindDeskPOPOSource {
public:
    virtual ~FindDeskPOPOSource() = default;
    virtual void returnFindDeskPOPO(const QString& deskCode) = 0;
};
