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
