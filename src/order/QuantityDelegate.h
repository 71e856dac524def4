#pragma once

#include <QString>

// Receives the piece count the editor settled on.
class QuantityDelegate {
public:
    virtual ~QuantityDelegate() = default;
    virtual void returnQuantity(const QString& quantity) = 0;
};
