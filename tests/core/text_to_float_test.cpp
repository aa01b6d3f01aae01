/*
 * Runs one table of texts through TextToFloat twice, under the locale in force and under one with
 * a decimal comma, and expects the same values and refusals both times. Both runs share one
 * helper, so a row added to the table is checked in each. Two very long digit strings test the
 * range limits without an exponent.
 */
#include "core/text_to_float.h"

#include "tests/core/comma_locale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <optional>
#include <string>

namespace kelmira {
namespace {

struct ConversionCase {
    const char* text;
    std::optional<double> expected;
};

// Too large is refused, but too small is accepted as zero: 1e400 gives nothing, 1e-400 gives 0.
const ConversionCase kCases[] = {
    {"42.195", 42.195},   {"21.0975", 21.0975}, {"10", 10.0},        {"  42.195  ", 42.195},
    {"\t7\t", 7.0},       {"+3", 3.0},          {"-3", -3.0},        {"0", 0.0},
    {"-0", -0.0},         {".5", 0.5},          {"5.", 5.0},         {"-.5", -0.5},
    {"1e2", 100.0},       {"1E2", 100.0},       {"1e+2", 100.0},     {"2.5e-1", 0.25},
    {"1e-400", 0.0},      {"0e999999", 0.0},    {"1.7976931348623157e308", 1.7976931348623157e308},
    {"", std::nullopt},   {"   ", std::nullopt}, {"abc", std::nullopt}, {"42km", std::nullopt},
    {"1,5", std::nullopt}, {"1.2.3", std::nullopt}, {".", std::nullopt}, {"+", std::nullopt},
    {"-", std::nullopt},  {"e5", std::nullopt}, {"1e", std::nullopt}, {"1e+", std::nullopt},
    {"1e400", std::nullopt}, {"-1e400", std::nullopt}, {"1e99999999999999999999", std::nullopt},
    {"+-1", std::nullopt}, {"1 2", std::nullopt}, {"0x10", std::nullopt}, {"inf", std::nullopt},
    {"nan", std::nullopt}, {"1e2.5", std::nullopt}, {"１０", std::nullopt},
};

void ExpectAllCases() {
    for (const auto& c : kCases) {
        const std::optional<double> got = TextToFloat(c.text);
        // A failed ASSERT leaves only this helper, so the caller still goes on to restore its
        // locale.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << '"' << c.text << '"';
        if (got) {
            EXPECT_EQ(*got, *c.expected) << '"' << c.text << '"';
            // Needed for "-0", since -0.0 == 0.0 holds and the comparison above cannot tell them
            // apart.
            EXPECT_EQ(std::signbit(*got), std::signbit(*c.expected)) << '"' << c.text << '"';
        }
    }
}

TEST(TextToFloat, AcceptsExactlyTheNumberGrammar) { ExpectAllCases(); }

TEST(TextToFloat, AHugeDigitStringIsOutOfRangeAndATinyOneIsZero) {
    EXPECT_FALSE(TextToFloat(std::string(400, '9')).has_value());
    EXPECT_EQ(TextToFloat("0." + std::string(400, '0') + "1"), 0.0);
}

// The distance box reads a full stop whatever the system's numeric locale says.
TEST(TextToFloat, GivesTheSameResultsUnderACommaLocale) {
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (!test::SetCommaLocale()) GTEST_SKIP() << "no locale with a decimal comma is installed";
    // Without a comma really in force, the run below would prove nothing about locales.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    ExpectAllCases();
    std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
}  // namespace kelmira
