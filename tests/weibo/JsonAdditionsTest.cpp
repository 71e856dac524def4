/*
 * Checks how JSON values of mixed kinds are read as integers, doubles, booleans, strings,
 * containers and times. The first two tests ask the getters for keys of one shared sample object,
 * while the time test wraps each value in an object of its own and the last test calls the integer
 * parser directly. The defaults passed in mostly differ from what a failed conversion yields, so a
 * fallback can be told from a real zero. No state passes from one test to another.
 */
#include "weibo/JsonAdditions.h"

#include <QJsonDocument>
#include <gtest/gtest.h>
#include <limits>

namespace {

// One small object holding every kind the service sends, and some it should not.
QJsonObject fixture() {
    // "big" lies above 2^53, so it keeps its last digits only while it is held as an integer; read
    // through a double it would be rounded. "huge" fits no integer type at all.
    return QJsonDocument::fromJson(R"({
        "int": 12, "negative": -7, "fraction": 2.75, "huge": 1e30, "big": 3456789012345678901,
        "text": "42abc", "spaced": "  -15 apples", "plain": "abc", "float_text": "3.5e2x",
        "yes": "YES", "zero_text": "000", "true": true, "false": false,
        "null": null, "array": [1, 2], "object": {"a": 1}
    })").object();
}

} // namespace

// Numbers are passed -1 and booleans true as the default. "plain" must therefore give 0 and false,
// because it is present but has no leading digits, while null, absent and container values must
// give the default.
TEST(JsonAdditions, ScalarGettersReadEveryKindAndFallBackOnAbsentOrNull) {
    const QJsonObject json = fixture();
    struct Case {
        const char* key;
        int asInt;
        qint64 asLong;
        double asDouble;
        bool asBool;
        QString asString; // null: none
    };
    // Integers drop the fraction (2.75 gives 2) and stop at the type's limit. For "3.5e2x" the
    // integer getters stop at the dot and give 3, while the double getter reads 3.5e2, which is
    // 350, and stops at the x. "YES" counts as true although its number is 0.
    const Case cases[] = {
        {"int", 12, 12, 12, true, "12"},
        {"negative", -7, -7, -7, true, "-7"},
        {"fraction", 2, 2, 2.75, true, "2.75"},
        {"huge", std::numeric_limits<int>::max(), std::numeric_limits<qint64>::max(), 1e30, true, "1e+30"},
        {"big", std::numeric_limits<int>::max(), 3456789012345678901LL, 3456789012345678901.0, true,
         "3456789012345678901"},
        {"text", 42, 42, 42, true, "42abc"},
        {"spaced", -15, -15, -15, true, "  -15 apples"},
        {"plain", 0, 0, 0, false, "abc"},
        {"float_text", 3, 3, 350, true, "3.5e2x"},
        {"yes", 0, 0, 0, true, "YES"},
        {"zero_text", 0, 0, 0, false, "000"},
        {"true", 1, 1, 1, true, "1"},
        {"false", 0, 0, 0, false, "0"},
        {"null", -1, -1, -1, true, QString()},
        {"absent", -1, -1, -1, true, QString()},
        {"array", -1, -1, -1, true, QString()},
        {"object", -1, -1, -1, true, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const QString key = QString::fromLatin1(c.key);
        EXPECT_EQ(JsonAdditions::intValueForKey(json, key, -1), c.asInt);
        EXPECT_EQ(JsonAdditions::longLongValueForKey(json, key, -1), c.asLong);
        EXPECT_DOUBLE_EQ(JsonAdditions::doubleValueForKey(json, key, -1), c.asDouble);
        EXPECT_EQ(JsonAdditions::boolValueForKey(json, key, true), c.asBool);
        const QString text = JsonAdditions::stringValueForKey(json, key);
        // Qt's == treats a null string and an empty one as equal, so null is compared separately.
        EXPECT_EQ(text.isNull(), c.asString.isNull());
        EXPECT_EQ(text, c.asString);
    }
    // The one-argument forms default to 0, NO and none.
    EXPECT_EQ(JsonAdditions::intValueForKey(json, "null"), 0);
    EXPECT_FALSE(JsonAdditions::boolValueForKey(json, "absent"));
    EXPECT_TRUE(JsonAdditions::stringValueForKey(json, "null").isNull());
}

// The first two getters return something that tests false when the key holds another kind. The
// ...ObjectForKey forms return a plain container instead: the given fallback, or an empty one when
// none is given.
TEST(JsonAdditions, ContainerGettersOnlyHandOverTheirOwnKind) {
    const QJsonObject json = fixture();
    EXPECT_EQ(JsonAdditions::arrayValueForKey(json, "array")->size(), 2);
    EXPECT_FALSE(JsonAdditions::arrayValueForKey(json, "object"));
    EXPECT_FALSE(JsonAdditions::arrayValueForKey(json, "null"));
    EXPECT_EQ(JsonAdditions::dictionaryValueForKey(json, "object")->value("a").toInt(), 1);
    EXPECT_FALSE(JsonAdditions::dictionaryValueForKey(json, "array"));
    const QJsonArray fallback{QStringLiteral("d")};
    EXPECT_EQ(JsonAdditions::arrayObjectForKey(json, "text", fallback), fallback);
    EXPECT_EQ(JsonAdditions::arrayObjectForKey(json, "array", fallback).size(), 2);
    const QJsonObject fallbackObject{{"d", 1}};
    EXPECT_EQ(JsonAdditions::dictionaryObjectForKey(json, "int", fallbackObject), fallbackObject);
    EXPECT_TRUE(JsonAdditions::dictionaryObjectForKey(json, "absent").isEmpty());
}

TEST(JsonAdditions, TimeValuesReadBothDateFormsWithTheirOffsetTextsAndNumbers) {
    // 2011-05-31 09:46:55 UTC
    constexpr qint64 moment = 1306835215;
    struct Case {
        QJsonValue value;
        qint64 expected; // -1: the default
    };
    // The date texts name one instant: 17:46:55 at +0800 and 04:46:55 at -0500 are both 09:46:55
    // UTC. Milliseconds are cut to whole seconds, so 1306835215123 gives 1306835215. An impossible
    // day or hour, an unknown day or month name, or a date without an offset gives the default.
    const Case cases[] = {
        {"Tue May 31 17:46:55 +0800 2011", moment},
        {"Tue May 31 04:46:55 -0500 2011", moment},
        {"Tue May 31 09:46:55 +0000 2011", moment},
        {"Tue, 31 May 2011 17:46:55 +0800", moment},
        {"Tue, 31 May 2011 11:46:55 +02:00", moment},
        {"1306835215", moment},       // 10 characters: seconds
        {"1306835215123", moment},    // 13 characters: milliseconds
        {1306835215, moment},         // a small number: seconds
        {1306835215123.0, moment},    // a whole number from 10^11 up: milliseconds
        {1306835215.5, moment},       // a fraction: seconds
        {"Tue Feb 30 17:46:55 +0800 2011", -1},
        {"Tue May 31 25:46:55 +0800 2011", -1},
        {"Xyz May 31 17:46:55 +0800 2011", -1},
        {"Tue Mai 31 17:46:55 +0800 2011", -1},
        {"2011-05-31 17:46:55", -1},
        {"", -1},
        {"yesterday", -1},
        {QJsonValue(true), -1},
        {QJsonArray{1}, -1},
        {QJsonValue(QJsonValue::Null), -1},
    };
    for (const Case& c : cases) {
        // A JSON document needs an array or object at its root, so the value is wrapped in an
        // array to be printed.
        SCOPED_TRACE(QJsonDocument(QJsonArray{c.value}).toJson(QJsonDocument::Compact).toStdString());
        EXPECT_EQ(JsonAdditions::timeValueForKey(QJsonObject{{"t", c.value}}, "t", -1), c.expected);
    }
    EXPECT_EQ(JsonAdditions::timeValueForKey(QJsonObject{}, "t"), 0);
}

// Values outside the range stop at the nearer limit instead of wrapping. The lowest value has a
// magnitude one above the highest, so it can't be read as a positive number and then negated. A
// plus sign is accepted, reading stops at the x, and a sign without digits gives 0.
TEST(JsonAdditions, LeadingIntegerHoldsToTheRangeOf64Bits) {
    EXPECT_EQ(JsonAdditions::leadingInteger("99999999999999999999"), std::numeric_limits<qint64>::max());
    EXPECT_EQ(JsonAdditions::leadingInteger("-9223372036854775808"), std::numeric_limits<qint64>::min());
    EXPECT_EQ(JsonAdditions::leadingInteger("-99999999999999999999"), std::numeric_limits<qint64>::min());
    EXPECT_EQ(JsonAdditions::leadingInteger("+9223372036854775807x"), std::numeric_limits<qint64>::max());
    EXPECT_EQ(JsonAdditions::leadingInteger("-"), 0);
}
