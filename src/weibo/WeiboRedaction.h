#pragma once

#include <QString>

// Every diagnostic of the microblog client passes through here: the value of
// every member or parameter named like a token or a secret becomes "***", in
// JSON replies and in query texts alike.
class WeiboRedaction {
public:
    static QString redacted(const QString& text);
};
