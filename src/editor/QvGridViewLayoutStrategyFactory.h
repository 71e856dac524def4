#pragma once

#include "editor/QvGridViewLayoutStrategy.h"

#include <memory>

class QvGridViewLayoutStrategyFactory {
public:
    // The vertical strategy for type 0; none for any other type.
    static std::unique_ptr<QvGridViewLayoutStrategy> strategyFromType(int type);
};
