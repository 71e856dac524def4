#pragma once

// The owner of the progress and lock overlay hears the failure buttons here:
// true for 下载重试 (retry), false for 跳过 (skip).
class LockDelegate {
public:
    virtual ~LockDelegate() = default;
    virtual void clickShowReDownLoadButton(bool retry) = 0;
};
