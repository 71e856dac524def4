#pragma once

#include <QString>

// The owner of the administrator-password popover.
class SetPOPOSource {
public:
    virtual ~SetPOPOSource() = default;
    virtual void setPassWordPOPO(const QString& password) = 0;
};
