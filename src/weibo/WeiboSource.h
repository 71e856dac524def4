#pragma once

// The owner of the dish sharing screen: removes it when it is done.
class WeiboSource {
public:
    virtual ~WeiboSource() = default;
    virtual void closeWeibo() = 0;
};
