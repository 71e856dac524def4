#pragma once

#include "weibo/WeiboAuthentication.h"
#include "weibo/WeiboSignInError.h"

#include <optional>

// Hears how a sign-in ended: the authentication, filled when there is no error.
class WeiboSignInDelegate {
public:
    virtual ~WeiboSignInDelegate() = default;
    virtual void finishedWithAuth(const WeiboAuthentication& authentication,
                                  const std::optional<WeiboSignInError>& error) = 0;
};
