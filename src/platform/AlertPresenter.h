#pragma once

#include "platform/Alert.h"

namespace platform {

// Shows alerts without waiting for them: show() returns at once and the
// answer comes later, by button index, through Alert::answered.
class AlertPresenter {
public:
    virtual ~AlertPresenter() = default;
    virtual void show(const Alert& alert) = 0;

    // The presenter the screens use: the in-window overlay unless a test has
    // put another one in its place.
    static AlertPresenter& current();
    // nullptr goes back to the in-window overlay.
    static void setCurrent(AlertPresenter* presenter);

    // An alert with one button and no answer ("提示", message, "好").
    static void showMessage(const QString& title, const QString& message, const QString& button);
};

} // namespace platform
