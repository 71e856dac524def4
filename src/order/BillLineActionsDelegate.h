#pragma once

#include <memory>

// The eight things an expanded bill row can ask of the bill screen, in the
// order the rows list them. The row passes nothing: the screen acts on the
// line it selected when the row was tapped. The ordinary and the set-meal
// rows each name their own interface after this one, so that the screen
// adopts both and one override of an operation answers both.
class BillLineActionsDelegate {
public:
    virtual ~BillLineActionsDelegate() = default;
    virtual void deleteChooseFeesHight() = 0;
    virtual void alertChooseFeesHight() = 0;
    virtual void amountAddChooseFeesHight() = 0;
    virtual void amountSubChooseFeesHight() = 0;
    virtual void servingModeChooseFeesHight() = 0;
    virtual void quantityChooseFeesHight() = 0;
    virtual void handselChooseFeesHight() = 0;
    virtual void changeChooseFeesHight() = 0;

    // Expires with the delegate, so that a row that outlives its screen (a
    // press still under way while the list is rebuilt) tells nobody.
    std::weak_ptr<void> lifetime() const { return m_lifetime; }

private:
    std::shared_ptr<char> m_lifetime = std::make_shared<char>();
};
