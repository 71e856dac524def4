#pragma once

#include "order/BillLineActionsDelegate.h"

// What the expanded ordinary row of the bill reports to the bill screen.
class ChooseFeesHightDelegate : public BillLineActionsDelegate {};
