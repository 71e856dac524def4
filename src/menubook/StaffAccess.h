#pragma once

#include "platform/Alert.h"

#include <QString>

// The staff checks that the home screens share: whether a waiter is logged
// in, whether the terminal is configured for the POS server, and the log-out.
class StaffAccess {
public:
    // "系统用户名" is not empty.
    static bool loggedIn();
    // A server address other than the placeholder and a device number of one
    // or two characters that reads as a whole number from 1 to 99; otherwise
    // the matching alert and false.
    static bool existsIPAndCode();
    // Show mode needs no server; otherwise existsIPAndCode.
    static bool configured();
    // True when a number scanner reads an integer from the text and then stands at its end.
    static bool CheckInput(const QString& text);
    // The question before a log-out ("注销!" is button 0, "取消" button 1);
    // the caller sets what the answer does.
    static platform::Alert logOutQuestion();
    // Forgets the logged-in waiter: code, name and password (the password
    // through the settings call that keeps it in the secret store).
    static void logOut();
};
