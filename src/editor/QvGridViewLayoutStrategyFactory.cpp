/*
 * Makes a new layout strategy for a type number and hands its ownership to the caller, or gives
 * null for an unknown type.
 */
#include "editor/QvGridViewLayoutStrategyFactory.h"

#include "editor/QvGridViewLayoutVerticalStrategy.h"

std::unique_ptr<QvGridViewLayoutStrategy> QvGridViewLayoutStrategyFactory::strategyFromType(int type) {
    if (type == QvGridViewLayoutVerticalStrategy::kType)
        return std::make_unique<QvGridViewLayoutVerticalStrategy>();
    return nullptr;
}
