/*
 * Checks that RealText, IntText, RateText and OneOverText write numbers the same way whatever
 * locale the process has made global. Before each test the fixture makes a comma-decimal C++
 * locale global and tries to switch the C locale to one of three national locales. It restores
 * both afterwards. Reals run through a table of cases covering zero, exact fractions, rounding to
 * fifteen significant digits, the bounds where plain notation gives way to E notation, and
 * infinity. Integers, rates and one-over texts are checked by fixed tests.
 */
#include <clocale>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <locale>
#include <ostream>
#include <sstream>

#include <gtest/gtest.h>

#include "core/io/NumberText.h"

namespace orvel {
namespace {

// A locale whose decimal point is a comma: texts must not follow it.
struct CommaDecimal : std::numpunct<char> {
  // Any formatting that follows the global locale would write "0,125" here, which no expected text
  // allows.
  char do_decimal_point() const override { return ','; }
  // With grouping "\3" (groups of three digits), locale-following output of 1234567 would read
  // "1.234.567", which IntegersArePlainDecimal rejects.
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

class NumberTextTest : public ::testing::Test {
protected:
  void SetUp() override {
    // std::locale::global returns the locale it replaces, kept so TearDown can put it back; the
    // facet object is owned by the new locale.
    previous_ = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    // setlocale returns null for a locale that is not installed, so the loop stops at the first
    // one present; if none is present the C locale stays "C" and only the C++ locale differs.
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "ja_JP.UTF-8"}) {
      if (std::setlocale(LC_ALL, name)) break;
    }
  }
  void TearDown() override {
    std::locale::global(previous_);
    // Resets the C locale to "C", the state a program starts in, so later tests see no national
    // locale.
    std::setlocale(LC_ALL, "C");
  }
  std::locale previous_;
};

// One real case: name becomes the test's name suffix, text is the exact expected output.
struct RealCase {
  const char* name;
  double value;
  const char* text;
};

// gtest calls this to show a case in failure messages.
void PrintTo(const RealCase& c, std::ostream* os) {
  // Every digit the double holds, written in the classic locale whatever
  // the test has made global.
  std::ostringstream value;
  // A fresh stream takes the global comma locale, so it is set back to classic here; 17 digits are
  // enough to tell any two doubles apart.
  value.imbue(std::locale::classic());
  value << std::setprecision(17) << c.value;
  *os << value.str() << " as \"" << c.text << '"';
}

// Runs every case inside the fixture, so each conversion happens under the comma locale.
class RealTextTest : public NumberTextTest, public ::testing::WithParamInterface<RealCase> {};

TEST_P(RealTextTest, WritesTheGeneralForm) {
  EXPECT_EQ(RealText(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    NumberText, RealTextTest,
    ::testing::Values(
        RealCase{"zero", 0.0, "0"}, RealCase{"negative_zero", -0.0, "0"},
        RealCase{"integer", 65.0, "65"}, RealCase{"one", 1.0, "1"},
        RealCase{"eighth", 0.125, "0.125"}, RealCase{"third", 1.0 / 3, "0.333333333333333"},
        RealCase{"two_thirds", 2.0 / 3, "0.666666666666667"},
        RealCase{"rate_123_of_8000", 123.0 / 8000, "0.015375"},
        RealCase{"inverse_8000_over_123", 8000.0 / 123, "65.0406504065041"},
        RealCase{"float_seven_thirds", static_cast<float>(7.0 / 3), "2.33333325386047"},
        RealCase{"two_and_a_half", 2.5, "2.5"}, RealCase{"negative", -0.5, "-0.5"},
        RealCase{"smallest_plain", 0.0001, "0.0001"},
        RealCase{"rounds_up_to_smallest_plain", 0.0000999999999999999995, "0.0001"},
        RealCase{"just_below_plain", 9.99999999999999e-5, "9.99999999999999E-5"},
        RealCase{"five_e_minus_5", 0.00005, "5E-5"},
        RealCase{"one_point_two_five_e_minus_5", 0.0000125, "1.25E-5"},
        RealCase{"tiny", 1e-300, "1E-300"}, RealCase{"negative_tiny", -2.5e-7, "-2.5E-7"},
        RealCase{"largest_plain", 999999999999999.0, "999999999999999"},
        RealCase{"rounds_up_to_1e15", 999999999999999.9, "1E15"},
        RealCase{"ten_to_the_15", 1e15, "1E15"}, RealCase{"big", 1.5e20, "1.5E20"},
        RealCase{"seventeen_digits", 123456789012345678.0, "1.23456789012346E17"},
        RealCase{"fifteen_digits_kept", 1234.56789012345, "1234.56789012345"},
        RealCase{"sixteenth_digit_rounds", 0.1234567890123456, "0.123456789012346"},
        RealCase{"infinity", std::numeric_limits<double>::infinity(), "INF"}),
    [](const auto& info) { return std::string(info.param.name); });

// The int64 minimum has no positive counterpart in std::int64_t, so this checks the one value
// whose magnitude does not fit the type.
TEST_F(NumberTextTest, IntegersArePlainDecimal) {
  EXPECT_EQ(IntText(0), "0");
  EXPECT_EQ(IntText(-1500), "-1500");
  EXPECT_EQ(IntText(1234567), "1234567");
  EXPECT_EQ(IntText(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

// RateText writes n/d by RealText's rules and OneOverText writes "1/" then d/n; 123/8000 =
// 0.015375 and 8000/123 = 65.0406504065041. A zero numerator gives "0" for both instead of
// dividing by zero.
TEST_F(NumberTextTest, RateAndOneOverTexts) {
  EXPECT_EQ(RateText(0, 8000), "0");
  EXPECT_EQ(OneOverText(0, 8000), "0");
  EXPECT_EQ(RateText(8000, 8000), "1");
  EXPECT_EQ(OneOverText(8000, 8000), "1/1");
  EXPECT_EQ(RateText(123, 8000), "0.015375");
  EXPECT_EQ(OneOverText(123, 8000), "1/65.0406504065041");
  EXPECT_EQ(RateText(1, 3), "0.333333333333333");
  EXPECT_EQ(OneOverText(3, 1), "1/0.333333333333333");
  EXPECT_EQ(RateText(1, 20000), "5E-5");
}

}  // namespace
}  // namespace orvel
