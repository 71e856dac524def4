#include "store/WireText.h"

#include <gtest/gtest.h>

// Amounts and money go to the POS server as decimals with the places their
// figures carry: products of a line amount and an amount per set included.
TEST(WireTextTest, AmountProductsAreExactDecimals) {
    const struct {
        QString a, b, product;
    } cases[] = {
        {"3", "0.2", "0.6"},      {"6", "0.7", "4.2"},  {"3", "0.1", "0.3"},          {"0.1", "0.2", "0.02"},
        {"1.5", "0.25", "0.375"}, {"2", "1", "2"},      {"10", "0.5", "5"},           {"1.50", "2.00", "3"},
        {"7", "0.3", "2.1"},      {"0.07", "100", "7"}, {"9999.99", "3", "29999.97"}, {"-2", "0.3", "-0.6"},
        {"0", "0.3", "0"},        {"-0", "5", "0"},     {" 2 ", "0.35", "0.7"},       {"abc", "2", "0"},
        {"2", "", "0"},           {"1e3", "2", "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WireText::product(c.a, c.b), c.product) << qPrintable(c.a + " x " + c.b);
}

TEST(WireTextTest, OneDecimalRuleForEveryAmountAndMoneyField) {
    const struct {
        QString text, sent;
    } cases[] = {
        {"1.50", "1.5"}, {"2.000", "2"}, {"100", "100"}, {"0", "0"},       {"0.0", "0"}, {"-0.0", "0"},
        {" 3 ", "3"},    {".5", "0.5"},  {"5.", "5"},    {"007", "7"},     {"", ""},     {"abc", "0"},
        {"1e30", "0"},   {"12元", "0"},  {"1.2.3", "0"}, {"+4.10", "4.1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WireText::decimal(c.text), c.sent) << qPrintable(c.text);
    EXPECT_TRUE(WireText::decimal(QString()).isNull());
}
