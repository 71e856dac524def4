#include "platform/Device.h"
#include "support/TestEnvironment.h"

using platform::Device;

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Device::instance().reset();
        window.setWindowTitle("Terminal");
        window.resize(768, 1004);
        window.show();
        Device::instance().setWindow(&window);
    }
    void TearDown() override { Device::instance().reset(); }

    TestEnvironment env;
    QWidget window;
};

TEST_F(DeviceTest, OrientationFollowsTheWindowShape) {
    Device& device = Device::instance();
    EXPECT_EQ(device.interfaceOrientation(), 1);
    window.resize(1024, 748);
    EXPECT_EQ(device.interfaceOrientation(), 3);
    // A requested orientation stands while the window keeps its shape.
    ASSERT_TRUE(device.requestOrientation(4));
    EXPECT_EQ(window.size(), QSize(1024, 748));
    EXPECT_EQ(device.interfaceOrientation(), 4);
    ASSERT_TRUE(device.requestOrientation(2));
    EXPECT_EQ(window.size(), QSize(768, 1004));
    EXPECT_EQ(device.interfaceOrientation(), 2);
    // Someone drags the window wide: landscape, whatever was asked before.
    window.resize(1100, 700);
    EXPECT_EQ(device.interfaceOrientation(), 3);
    EXPECT_FALSE(device.requestOrientation(5));
}

TEST_F(DeviceTest, RotationAsksThePolicyAndTellsBeforeAndAfter) {
    Device& device = Device::instance();
    // Portrait only, as under the orientation lock "1".
    device.setRotationPolicy([](int target) { return target == 1 || target == 2; });
    QList<QString> events;
    QObject::connect(&device, &Device::willRotate, &window, [&](int target) {
        events.append(QString("will %1 at %2").arg(target).arg(window.width()));
    });
    QObject::connect(&device, &Device::didRotate, &window, [&](int from) {
        events.append(QString("did from %1 at %2").arg(from).arg(window.width()));
    });
    EXPECT_FALSE(device.toggleOrientation());
    EXPECT_EQ(window.size(), QSize(768, 1004));
    EXPECT_TRUE(events.isEmpty());

    device.setRotationPolicy(nullptr);
    EXPECT_TRUE(device.toggleOrientation());
    EXPECT_EQ(events, (QList<QString>{"will 3 at 768", "did from 1 at 1024"}));
    EXPECT_EQ(device.interfaceOrientation(), 3);
}

TEST_F(DeviceTest, MinimisingOrHidingTheWindowIsTheBackground) {
    Device& device = Device::instance();
    int background = 0, foreground = 0;
    QObject::connect(&device, &Device::enteredBackground, &window, [&] { ++background; });
    QObject::connect(&device, &Device::enteringForeground, &window, [&] { ++foreground; });

    window.showMinimized();
    EXPECT_TRUE(device.isInBackground());
    window.showNormal();
    EXPECT_FALSE(device.isInBackground());
    window.hide();
    window.hide();
    window.show();
    EXPECT_EQ(background, 2);
    EXPECT_EQ(foreground, 2);
}

TEST_F(DeviceTest, TheBadgeShowsInTheTitleAndIsKept) {
    Device& device = Device::instance();
    device.setApplicationBadge(12);
    EXPECT_EQ(window.windowTitle(), "Terminal (12)");
    EXPECT_EQ(device.applicationBadge(), 12);
    device.setApplicationBadge(0);
    EXPECT_EQ(window.windowTitle(), "Terminal");
    EXPECT_EQ(device.applicationBadge(), 0);
    EXPECT_EQ(Device::screenSize(1), QSizeF(768, 1004));
    EXPECT_EQ(Device::screenSize(4), QSizeF(1024, 748));
}
