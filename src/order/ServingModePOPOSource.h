#pragma once

// Told when the whole-bill serving-mode list has applied a mode.
class ServingModePOPOSource {
public:
    virtual ~ServingModePOPOSource() = default;
    virtual void returnServingModePOPO() = 0;
};
