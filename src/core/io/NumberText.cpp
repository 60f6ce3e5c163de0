/*
 * Turns integers and doubles into text with std::to_chars, so the locale never applies. Integers
 * are written straight to decimal, and ExactNumber gives the shortest text that reads back to the
 * same double. RealText rounds to 15 significant digits in scientific form, then rebuilds the text
 * from the digit string and the exponent, choosing plain or E notation. RateText and OneOverText
 * divide as doubles and pass the quotient to RealText.
 */
#include "core/io/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace orvel {

std::string IntText(std::int64_t value) {
  // 24 bytes hold any int64: the longest is INT64_MIN, with 19 digits and a sign.
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

void AppendIntText(std::string& text, std::int64_t value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  text.append(buffer, result.ptr);
}

std::string ExactNumber(double value) {
  char buffer[32];
  // to_chars without a precision gives the shortest round-trip text and
  // never looks at the locale.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return {buffer, result.ptr};
}

std::string RealText(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  // -0.0 compares equal to 0, so it is written "0" with no sign.
  if (value == 0) return "0";

  // Round to 15 significant digits first: whether the text is plain or uses
  // "E" depends on the exponent after rounding (0.000099999999999999995
  // rounds to 0.0001 and is written plainly).
  char buffer[32];
  // A precision of 14 after the point gives 15 significant digits: 0.015375 becomes
  // "1.53750000000000e-02".
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const bool negative = text.front() == '-';
  const std::size_t e = text.find('e');
  std::string digits;
  // The mantissa is copied without its sign or point: "1.53750000000000" gives "153750000000000",
  // which is trimmed to "15375" below, with exponent -2.
  for (const char c : text.substr(negative ? 1 : 0, e - (negative ? 1 : 0))) {
    if (c != '.') digits += c;
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());

  std::string out = negative ? "-" : "";
  // Exponent -2 takes the middle branch: "0." plus one zero plus "15375" gives "0.015375".
  if (exponent < -4 || exponent >= 15) {
    out += digits[0];
    if (digits.size() > 1) out += "." + digits.substr(1);
    out += "E" + std::to_string(exponent);
  } else if (exponent < 0) {
    out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else {
    // 65 is "6.5e+01": exponent 1, integral 2, and the digits "65" fit exactly. 1500 has digits
    // "15" and exponent 3, so integral is 4 and it is padded to "1500".
    const std::size_t integral = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= integral) {
      out += digits + std::string(integral - digits.size(), '0');
    } else {
      out += digits.substr(0, integral) + "." + digits.substr(integral);
    }
  }
  return out;
}

std::string RateText(std::int64_t count, std::int64_t denominator) {
  // A zero denominator gives NaN or an infinity through the division, which RealText writes as
  // "NAN" or "INF".
  return RealText(static_cast<double>(count) / static_cast<double>(denominator));
}

std::string OneOverText(std::int64_t count, std::int64_t denominator) {
  if (count == 0) return "0";
  // Count 4 and denominator 1000 give "1/250".
  return "1/" + RealText(static_cast<double>(denominator) / static_cast<double>(count));
}

}  // namespace orvel
