/*
 * Stacks one button per title down a fixed-size panel and turns a tap into that title's position.
 * The constructor tags the buttons in title order, and operClick subtracts the first tag again
 * before it calls the delegate. The order of buttonTitles therefore gives each index its meaning
 * and must stay in step with the delegate.
 */
#include "tables/StatusOperationPOPOViewController.h"

#include "platform/Button.h"
#include "platform/Fonts.h"
#include "store/DBSetting.h"
#include "tables/StatusOperationPOPODelegate.h"

#include <QPainterPath>

using platform::Button;

StatusOperationPOPOViewController::StatusOperationPOPOViewController(QWidget* parent)
    : View(QRectF(QPointF(), contentSize()), parent) {
    m_title = DBSetting::find(QStringLiteral("当前选择的桌台编号")).value_or(QString());
    setBackgroundColor(Qt::white);
    const QStringList titles = buttonTitles();
    // The titles share the fixed height evenly: 400 over 8 gives rows of 50, and a ninth title
    // would shrink every row rather than overflow.
    const qreal height = contentSize().height() / titles.size();
    for (int i = 0; i < titles.size(); ++i) {
        auto* button = new Button(this);
        setFrame(button, QRectF(0, i * height, contentSize().width(), height));
        setTag(button, firstTag + i);
        button->setTitle(titles.at(i));
        button->setTitleFont(platform::Fonts::named(QStringLiteral("Futura"), 25));
        button->setTitleColor(QColor::fromRgbF(0.2, 0.2, 0.2));
        button->setBackgroundColor(Qt::transparent);
        button->setBackgroundImage(QStringLiteral("bsckandokimage.png"));
        // A button draws no corners itself: the mask cuts them.
        QPainterPath path;
        path.addRoundedRect(QRectF(button->rect()), 8, 8);
        button->setMask(QRegion(path.toFillPolygon().toPolygon()));
        connect(button, &Button::touchUpInside, this, [this, button] { operClick(button); });
        m_buttons.append(button);
    }
}

QStringList StatusOperationPOPOViewController::buttonTitles() {
    return {QStringLiteral(" 换  台 "),   QStringLiteral(" 并  台 "),   QStringLiteral(" 撤  台 "),
            QStringLiteral(" 修改人数 "), QStringLiteral(" 整桌催菜 "), QStringLiteral(" 打印点菜单 "),
            QStringLiteral(" 客户要求 "), QStringLiteral(" 账单查询 ")};
}

// The tag gives the index back: the fourth button carries 1003, so the delegate receives 3. With
// no delegate set, a tap does nothing.
void StatusOperationPOPOViewController::operClick(Button* button) {
    if (m_statusOperationPOPODelegate)
        m_statusOperationPOPODelegate->returnOperationPOPO(tag(button) - firstTag);
}
