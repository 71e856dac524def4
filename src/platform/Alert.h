#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

namespace platform {

// One alert or action sheet: its texts, its buttons in the order shown and
// what to do with the index of the button that answered it.
struct Alert {
    enum class Style { Alert, ActionSheet };

    QString title;
    QString message;
    QStringList buttons;
    Style style = Style::Alert;
    // Drawn in red.
    int destructiveIndex = -1;
    // The answer when an action sheet is dismissed by a tap beside it; -1: no answer.
    int cancelIndex = -1;
    // Tells apart the questions of one owner; 0 when it asks only one.
    int tag = 0;
    // May be empty: the buttons then only close the alert.
    std::function<void(int buttonIndex)> answered;
    // When set, the alert closes unanswered as soon as this object is gone:
    // a question that no longer stands leaves the screen.
    QPointer<QObject> boundTo;
};

} // namespace platform
