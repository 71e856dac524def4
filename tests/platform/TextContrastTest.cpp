#include "support/TextContrast.h"
#include "platform/Label.h"
#include "platform/View.h"

#include <gtest/gtest.h>

using platform::Label;
using platform::View;

// The render tests' readability check finds a light text on a light ground,
// and takes a rim round the letters as the text's ground.
TEST(TextContrast, FindsLightTextOnALightGroundUnlessItHasARim) {
    View screen;
    View::setFrame(&screen, QRectF(0, 0, 300, 200));
    screen.setBackgroundColor(QColor(255, 204, 0)); // yellow
    const struct {
        QColor color, rim;
        bool enabled;
        bool readable;
    } cases[] = {
        {Qt::white, Qt::transparent, true, false},
        {Qt::white, QColor(40, 40, 40), true, true},
        {Qt::black, Qt::transparent, true, true},
        {Qt::white, Qt::transparent, false, true}, // a disabled text is not read
    };
    for (const auto& c : cases) {
        auto* label = new Label(QStringLiteral("空闲 A12"), &screen);
        View::setFrame(label, QRectF(20, 20, 200, 40));
        label->setTextColor(c.color);
        label->setTextOutline(c.rim);
        label->setEnabled(c.enabled);
        const QImage shot = screen.grab().toImage();
        const QList<TextContrast> unreadable = unreadableTexts(&screen, shot);
        EXPECT_EQ(unreadable.isEmpty(), c.readable) << c.color.name().toStdString() << describe(unreadable);
        if (c.enabled && c.rim.alpha() == 0) {
            const QList<TextContrast> all = textContrasts(&screen, shot);
            ASSERT_EQ(all.size(), 1);
            EXPECT_EQ(all.first().ground, QColor(255, 204, 0));
        }
        delete label;
    }
    EXPECT_NEAR(contrastRatio(Qt::white, Qt::black), 21, 0.01);
    EXPECT_NEAR(contrastRatio(Qt::white, QColor(255, 204, 0)), 1.5, 0.1);
}

// Over a layer that covers the screen only the layer's texts are read; a
// bare view over all of the layer (the clear catcher of a form's stray taps)
// leaves the layer's own texts read.
TEST(TextContrast, ReadsTheTopLayerAndLooksPastABareCatcherInIt) {
    View screen;
    View::setFrame(&screen, QRectF(0, 0, 300, 200));
    screen.setBackgroundColor(Qt::white);
    auto* beneath = new Label(QStringLiteral("桌101"), &screen);
    View::setFrame(beneath, QRectF(10, 10, 200, 40));
    auto* layer = new View(QRectF(0, 0, 300, 200), &screen);
    layer->setBackgroundColor(QColor(200, 200, 200));
    auto* catcher = new View(QRectF(0, 0, 300, 200), layer);
    auto* form = new View(QRectF(20, 60, 260, 100), layer);
    form->setBackgroundColor(QColor(240, 240, 240));
    auto* label = new Label(QStringLiteral("整单备注"), form);
    View::setFrame(label, QRectF(10, 10, 200, 40));
    label->setTextColor(QColor(250, 250, 250));
    catcher->raise();
    form->raise();
    const QImage shot = screen.grab().toImage();
    const QList<TextContrast> read = textContrasts(&screen, shot);
    ASSERT_EQ(read.size(), 1) << describe(read);
    EXPECT_EQ(read.first().text, "整单备注");
    EXPECT_EQ(unreadableTexts(&screen, shot).size(), 1);
}
