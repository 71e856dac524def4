#pragma once

#include <QColor>
#include <QString>

class QWidget;

namespace platform {
class Button;
class View;
} // namespace platform

// The common dress of a content view of the page editor's slot panel: the
// panel colour, a background picture, a centred title and, for the lists, a
// clear back button in the top-left corner that acts on touch-down.
namespace SlotPanelContent {

inline constexpr qreal kWidth = 500;
inline const QColor kPanelColour(225, 228, 233);

// Dresses the view; returns the back button, or null without one.
platform::Button* dress(platform::View* view, const QString& title, const QString& backgroundPicture,
                        bool withBackButton);

} // namespace SlotPanelContent
