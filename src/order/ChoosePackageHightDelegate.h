#pragma once

#include "order/BillLineActionsDelegate.h"

// What the expanded set-meal row of the bill reports to the bill screen.
class ChoosePackageHightDelegate : public BillLineActionsDelegate {};
