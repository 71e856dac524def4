#pragma once

#include "platform/View.h"

#include <QString>

class QuantityDelegate;

namespace platform {
class Button;
class ImageView;
class Label;
class TextField;
} // namespace platform

// Asks for the piece count of the selected bill line: a small panel in the
// middle of a view over the whole screen, with the dish name, the count,
// "+", "-" and confirm. It has no cancel: only a count closes it.
class QuantityView : public platform::View {
    Q_OBJECT
public:
    explicit QuantityView(const QRectF& frame, QWidget* parent = nullptr);

    QuantityDelegate* quantityDelegate() const { return m_quantityDelegate; }
    void setQuantityDelegate(QuantityDelegate* delegate) { m_quantityDelegate = delegate; }

    void initalizeViewsWithInterfaceOrientation(int orientation);
    void reSetFrameWithInterfaceOrientation(int orientation);

    void addOneClick();
    void subOneClick();
    void shuliangok();

    static constexpr qreal popInSeconds = 0.3;

    platform::View* showview() const { return m_showview; }
    platform::Label* titleLable() const { return m_titleLable; }
    platform::TextField* inputShuLiang() const { return m_inputShuLiang; }
    platform::Button* addOneButton() const { return m_addOneButton; }
    platform::Button* subOneButton() const { return m_subOneButton; }
    platform::Button* shuliangokButton() const { return m_shuliangokButton; }

private:
    static bool isZeroText(const QString& text);

    QuantityDelegate* m_quantityDelegate = nullptr;
    platform::View* m_showview = nullptr;
    platform::ImageView* m_bejingImage = nullptr;
    platform::Label* m_titleLable = nullptr;
    platform::View* m_shuliangView = nullptr;
    platform::TextField* m_inputShuLiang = nullptr;
    platform::Button* m_addOneButton = nullptr;
    platform::Button* m_subOneButton = nullptr;
    platform::Button* m_shuliangokButton = nullptr;
};
