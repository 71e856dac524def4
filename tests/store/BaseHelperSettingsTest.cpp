/*
 * Checks how a setting is resolved, from the user's value through a bundle default to the default
 * in the code, how the terminal finds its identifier and address, and how numbers and money held
 * as text are parsed, computed and written. The settings tests build a TestEnvironment, shape its
 * resources or user values, and only then read through BaseHelper. Several of them change a value
 * and read again, so a reader has to look its value up on every call and not keep the first
 * answer. The number and money tests need no environment, because their results depend on the
 * arguments alone.
 */
#include "platform/DeviceIdentity.h"
#include "store/BaseHelper.h"
#include "store/DBHelper.h"
#include "support/TestEnvironment.h"

#include <QSqlQuery>
#include <cmath>
#include <limits>

TEST(SettingsAppValues, WithoutABundleTheCodeDefaultsApply) {
    TestEnvironment env;
    // Takes the embedded bundle away, so that the values read below can come only from the
    // defaults in the code.
    env.useEmptyResources();
    EXPECT_TRUE(BaseHelper::getShowMode());
    EXPECT_TRUE(BaseHelper::getConSoft());
    EXPECT_TRUE(BaseHelper::getSystemInitialization());
    EXPECT_EQ(BaseHelper::getDeskStutasDownLoadCount(), 1);
    EXPECT_EQ(BaseHelper::getIP(), "");
    EXPECT_EQ(BaseHelper::getIPPost(), "");
    EXPECT_EQ(BaseHelper::getDeviceIndex(), "");
}

TEST(SettingsAppValues, TheShippedBundleDeclaresItsDefaults) {
    TestEnvironment env; // embedded resources
    EXPECT_TRUE(BaseHelper::getShowMode());
    EXPECT_TRUE(BaseHelper::getConSoft());
    // False and, below, 10 are what the bundle declares; without a bundle the same readers give
    // true and 1. These two values prove that the bundle was read.
    EXPECT_FALSE(BaseHelper::getSystemInitialization());
    EXPECT_EQ(BaseHelper::getDeskStutasDownLoadCount(), 10);
    EXPECT_EQ(BaseHelper::getIP(), "");
}

TEST(SettingsAppValues, ABundleEntryWithoutDefaultIsSkipped) {
    TestEnvironment env;
    env.useEmptyResources();
    // The first list holds entries with a default, the second the keys declared without one.
    // consoft therefore still reads true.
    env.writeSettingsBundle({{"showmode", false}, {"deskstutasdownloadcount", 4}}, {"consoft"});
    EXPECT_FALSE(BaseHelper::getShowMode());
    EXPECT_TRUE(BaseHelper::getConSoft());
    // This flag is named in neither list, yet it reads false here and true with empty resources,
    // so its answer depends on whether a bundle is present.
    EXPECT_FALSE(BaseHelper::getSystemInitialization());
    EXPECT_EQ(BaseHelper::getDeskStutasDownLoadCount(), 4);
}

TEST(SettingsAppValues, UserValuesWinAndTextIsCleaned) {
    TestEnvironment env;
    struct Case {
        const char* key;
        const char* stored;
        // A plain function pointer is enough because the readers are static, and so one table can
        // drive three of them.
        QString (*reader)();
        const char* expected;
    };
    const Case cases[] = {
        {"serverip", "+192.168.1.10", BaseHelper::getIP, "192.168.1.10"},
        {"serverip", " 192.168. 1.10 ", BaseHelper::getIP, "192.168.1.10"},
        {"serverip", "++10.0.0.1", BaseHelper::getIP, "+10.0.0.1"},
        {"serverip", "", BaseHelper::getIP, ""},
        {"deviceindex", " 07", BaseHelper::getDeviceIndex, "07"},
        {"serverippost", "20 11", BaseHelper::getIPPost, "2011"},
    };
    for (const Case& c : cases) {
        env.setSettingsApp(c.key, c.stored);
        EXPECT_EQ(c.reader(), c.expected) << c.key << " = '" << c.stored << "'";
    }
}

TEST(SettingsAppValues, FlagsReadLikeThePlatform) {
    TestEnvironment env;
    // Leading zeros are passed over before the deciding character: "007" is true for its 7, while
    // "000" has nothing left and is false. An empty stored value is false too and does not fall
    // back to the default, which is true for this key.
    const std::pair<const char*, bool> cases[] = {
        {"YES", true}, {"yes", true}, {"true", true}, {"T", true},      {"1", true},  {"007", true},
        {"NO", false}, {"0", false},  {"", false},    {"false", false}, {"n", false}, {"000", false},
    };
    for (const auto& [stored, expected] : cases) {
        env.setSettingsApp("showmode", stored);
        EXPECT_EQ(BaseHelper::getShowMode(), expected) << stored;
    }
}

TEST(SettingsAppValues, SetSystemInitializationStoresNo) {
    TestEnvironment env;
    // The flag has to start out true for the setter to show an effect; with the shipped bundle it
    // would read false already.
    env.useEmptyResources();
    EXPECT_TRUE(BaseHelper::getSystemInitialization());
    BaseHelper::setSystemInitialization();
    EXPECT_FALSE(BaseHelper::getSystemInitialization());
}

TEST(DeviceQuestions, VendorIdentifierIsStableUpperCaseUuid) {
    TestEnvironment env;
    const QString id = BaseHelper::getUDID();
    // A UUID in text form has 32 hexadecimal digits and 4 hyphens, which makes 36 characters.
    EXPECT_EQ(id.size(), 36);
    EXPECT_EQ(id, id.toUpper());
    EXPECT_EQ(id.count('-'), 4);
    // A second call must give the same text, so the identifier may not be generated afresh each
    // time.
    EXPECT_EQ(BaseHelper::getUDID(), id);
    EXPECT_FALSE(BaseHelper::getName().isEmpty());
}

TEST(DeviceQuestions, TheTerminalsAddressComesFromTheNamedOrTheFirstLiveInterface) {
    using Interface = platform::NetworkInterfaceInfo;
    // After the name come three flags, in the order up, loopback, wireless, and then the
    // addresses.
    const Interface loopback{"lo", true, true, false, {"127.0.0.1"}};
    const Interface wired{"eth0", true, false, false, {"10.0.0.8"}};
    const Interface wiredDown{"eth1", false, false, false, {"10.0.1.8"}};
    const Interface wireless{"wlan0", true, false, true, {"192.168.5.20"}};
    const Interface noAddress{"wlan1", true, false, true, {}};
    // A named interface that is present decides the answer even when it has no address, so wlan1
    // gives nothing rather than eth0's address. A name that is absent or is the loopback falls
    // back to the free choice, which skips interfaces that are down and prefers wireless to wired
    // even if wired is listed first.
    const struct {
        const char* name;
        QList<Interface> interfaces;
        QString wanted;
        std::optional<QString> address;
    } cases[] = {
        {"named and present", {wired, wireless}, "eth0", "10.0.0.8"},
        {"named, present, no address", {wired, noAddress}, "wlan1", std::nullopt},
        {"named and absent", {wired, wireless}, "en0", "192.168.5.20"},
        {"empty, wired only", {loopback, wiredDown, wired}, "", "10.0.0.8"},
        {"empty, wired and wireless", {loopback, wired, wireless}, "", "192.168.5.20"},
        {"named loopback", {loopback, wired}, "lo", "10.0.0.8"},
        {"loopback only", {loopback}, "", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::DeviceIdentity::chooseIPv4(c.interfaces, c.wanted), c.address) << c.name;

    // The Settings-app value names the interface; by default none is named.
    TestEnvironment env;
    platform::DeviceIdentity::setInterfaceSource([&] { return QList<Interface>{wired, wireless}; });
    EXPECT_EQ(BaseHelper::getLocalWiFiIPAddress(), "192.168.5.20");
    env.setSettingsApp("wifiinterface", "eth0");
    EXPECT_EQ(BaseHelper::getLocalWiFiIPAddress(), "10.0.0.8");
    // The source set above refers to locals of this test and is not tied to env, so it has to be
    // taken out before they go out of scope.
    platform::DeviceIdentity::setInterfaceSource({});
}

TEST(DeviceQuestions, ExistsTableTellsWhetherTheSettingsTableIsThere) {
    TestEnvironment env;
    env.useEmptyResources();
    env.setSettingsApp("showmode", "NO");
    DBHelper::setup();
    // Opening the database with setup does not make the table; createTable does. The question can
    // therefore be asked between the two.
    EXPECT_FALSE(BaseHelper::existsTable());
    DBHelper::createTable();
    EXPECT_TRUE(BaseHelper::existsTable()); // empty, but there
}

TEST(TextNumbers, ReadTheLeadingNumber) {
    // Leading blanks are skipped and reading stops at the first character that is no digit. Text
    // without a leading number gives 0, so a caller can't tell it from a real zero.
    EXPECT_EQ(BaseHelper::intValue(" 12abc"), 12);
    EXPECT_EQ(BaseHelper::intValue("-3"), -3);
    EXPECT_EQ(BaseHelper::intValue("x1"), 0);
    EXPECT_EQ(BaseHelper::intValue(""), 0);
    EXPECT_DOUBLE_EQ(BaseHelper::doubleValue("12.50元"), 12.5);
    EXPECT_DOUBLE_EQ(BaseHelper::doubleValue(".5"), 0.5);
    EXPECT_DOUBLE_EQ(BaseHelper::doubleValue("abc"), 0.0);
    // A number that is no plain decimal is refused, never read as another number.
    for (const char* other : {"1e30", "2E-3", "1,000", "1.2.3", "-4e+2"})
        EXPECT_DOUBLE_EQ(BaseHelper::doubleValue(other), 0.0) << other;
    // An e without digits after it is no exponent but trailing text, like a currency sign, so 3 is
    // read; "1e30" above is refused as a whole.
    EXPECT_DOUBLE_EQ(BaseHelper::doubleValue("3e"), 3.0);
    EXPECT_DOUBLE_EQ(BaseHelper::doubleValue("2.5元/份"), 2.5);
}

TEST(TextNumbers, StringSubtractionZero) {
    // Zeros are dropped only behind a decimal point, and the point goes with them when nothing is
    // left after it, so "100" stays whole. With two points only the last part is trimmed: "1.0.0"
    // becomes "1.0".
    const std::pair<QString, QString> cases[] = {
        {"12.500", "12.5"}, {"12.000", "12"},  {"100", "100"},           {"0.0", "0"},     {"5.", "5"},
        {".50", ".5"},      {"100.00", "100"}, {" 1 200.50 ", "1200.5"}, {"1.0.0", "1.0"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(BaseHelper::stringSubtractionZero(in), out) << in.toStdString();
    // Asked with isNull because a null QString compares equal to an empty one, so EXPECT_EQ would
    // not see the difference.
    EXPECT_TRUE(BaseHelper::stringSubtractionZero(QString()).isNull());
}

TEST(TextNumbers, MoneyArithmeticKeepsCentsAndNeverWritesExponents) {
    struct Case {
        QString a, b;
        int decimals;
        QString product;
    };
    // Halves round away from zero: 1.5 x 12.35 is 18.525, kept at 3 decimals but 18.53 at 2, and
    // -18.53 for the negative. Text that is no plain decimal counts as 0. A result that rounds to
    // zero, such as -0.0001 at 3 decimals, loses its minus sign.
    const Case products[] = {
        {"28.50", "1", 3, "28.5"},
        {"12", "2.5", 3, "30"},
        {"9999.99", "3", 3, "29999.97"},
        {"123456.78", "1000", 2, "123456780"},
        {"1e30", "1", 2, "0"},
        {"", "3", 3, "0"},
        {"abc", "2", 2, "0"},
        {"0.333", "3", 3, "0.999"},
        {"0.5", "0.5", 2, "0.25"},
        {"-0.0001", "1", 3, "0"},
        {"-2.5", "2", 2, "-5"},
        {"10", "0.5", 0, "5"},
        {"1.5", "12.35", 3, "18.525"},
        {"1.5", "12.35", 2, "18.53"},
        {"-1.5", "12.35", 2, "-18.53"},
        {"3", "0.2", 6, "0.6"},
    };
    for (const Case& c : products) {
        const QString product = BaseHelper::multiplyMoney(c.a, c.b, c.decimals);
        EXPECT_EQ(product, c.product) << c.a.toStdString() << " x " << c.b.toStdString();
        EXPECT_FALSE(product.contains('e')) << product.toStdString();
    }

    // As doubles 0.1 and 0.2 add up to slightly more than 0.3; rounding to the decimals asked for
    // removes the excess.
    EXPECT_EQ(BaseHelper::addMoney({"0.1", "0.2"}, 2), "0.3");
    EXPECT_EQ(BaseHelper::addMoney({"9999.99", "9999.99", "9999.99"}, 2), "29999.97");
    EXPECT_EQ(BaseHelper::addMoney({}, 2), "0");
    // Larger than a 64-bit integer can hold, so the text can't be made by way of such an integer.
    EXPECT_EQ(BaseHelper::moneyText(1e20, 2), "100000000000000000000");
    // Infinity and NaN become "0", so that the text is a readable number even after a calculation
    // has gone wrong.
    EXPECT_EQ(BaseHelper::moneyText(std::numeric_limits<double>::infinity(), 3), "0");
    EXPECT_EQ(BaseHelper::moneyText(std::nan(""), 3), "0");
}
