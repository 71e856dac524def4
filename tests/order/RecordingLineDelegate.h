#pragma once

#include <QStringList>

// Hears an expanded bill row's buttons, as the bill screen would, and notes
// each report by a short name.
template <typename Interface> class RecordingLineDelegate : public Interface {
public:
    void deleteChooseFeesHight() override { calls << "delete"; }
    void alertChooseFeesHight() override { calls << "alert"; }
    void amountAddChooseFeesHight() override { calls << "add"; }
    void amountSubChooseFeesHight() override { calls << "sub"; }
    void servingModeChooseFeesHight() override { calls << "servingMode"; }
    void quantityChooseFeesHight() override { calls << "quantity"; }
    void handselChooseFeesHight() override { calls << "handsel"; }
    void changeChooseFeesHight() override { calls << "change"; }
    QStringList calls;
};
