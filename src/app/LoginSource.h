#pragma once

#include <QString>

// What the waiter login panel asks of its owner, the root controller.
class LoginSource {
public:
    virtual ~LoginSource() = default;
    // Both fields were filled and the waiter asked to log in.
    virtual void loginUser(const QString& user, const QString& password) = 0;
    // The close mark was tapped.
    virtual void loginClose() = 0;
};
