#include "platform/DropShadow.h"
#include "platform/View.h"

#include <QPointer>
#include <gtest/gtest.h>

using platform::DropShadow;
using platform::View;

// A shadow lies beneath its panel, follows it and fades out at its edges.
TEST(DropShadow, FollowsItsPanelAndFadesOutwards) {
    View host(QRectF(0, 0, 400, 300), nullptr);
    auto* panel = new View(QRectF(50, 60, 200, 100), &host);
    auto* shadow = new DropShadow(panel, QColor(0, 0, 0, 77), QPointF(0, -2), 2, 10);
    host.show();
    // Blur margin 2 × 2 + 1 on every side, moved by the offset.
    EXPECT_EQ(shadow->geometry(), QRect(45, 53, 210, 110));
    EXPECT_LT(host.children().indexOf(shadow), host.children().indexOf(panel));
    EXPECT_TRUE(shadow->isVisible());

    const QImage image = shadow->shadowImage();
    EXPECT_EQ(image.size(), QSize(210, 110));
    EXPECT_EQ(qAlpha(image.pixel(105, 55)), 77); // under the panel's middle
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);     // the outer corner
    const int edge = qAlpha(image.pixel(105, 5)); // the panel's top edge
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, 77);

    View::setFrame(panel, QRectF(10, 20, 100, 50));
    EXPECT_EQ(shadow->geometry(), QRect(5, 13, 110, 60));
    EXPECT_EQ(shadow->shadowImage().size(), QSize(110, 60));
    panel->hide();
    EXPECT_FALSE(shadow->isVisible());
    panel->show();
    EXPECT_TRUE(shadow->isVisible());

    // Touches go to what lies beneath; the shadow goes with its panel.
    EXPECT_TRUE(shadow->testAttribute(Qt::WA_TransparentForMouseEvents));
    QPointer<DropShadow> watch(shadow);
    delete panel;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
}
