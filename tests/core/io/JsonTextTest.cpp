#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "core/io/JsonText.h"

namespace orvel {
namespace {

// Every text is escaped one way, whatever writes it: quotes, backslashes
// and controls escaped, Japanese as it is, and a byte that is not UTF-8
// replaced rather than ending the program.
TEST(JsonText, EscapesEveryTextOneWay) {
  EXPECT_EQ(JsonLine(" 0.5\t"), "\" 0.5\\t\"");
  EXPECT_EQ(JsonLine("a\"b\\c\x01\n"), "\"a\\\"b\\\\c\\u0001\\n\"");
  EXPECT_EQ(JsonLine("ハマリ"), "\"ハマリ\"");
  EXPECT_EQ(JsonLine("a\xff"), "\"a\xEF\xBF\xBD\"");
}

TEST(JsonText, WritesNumbersInTheChosenForm) {
  const Json values = {65.0, 0.1, 1.0 / 3, 12345678901234LL, -std::numeric_limits<double>::infinity(), std::nan("")};
  EXPECT_EQ(JsonLine(values), "[65, 0.1, 0.3333333333333333, 12345678901234, null, null]");
  EXPECT_EQ(JsonLine(values, {JsonNumbers::FifteenDigits}), "[65, 0.1, 0.333333333333333, 12345678901234, null, null]");
  EXPECT_EQ(JsonLine({{"a", 1}, {"b", {true, nullptr}}}, {JsonNumbers::Shortest, ":"}),
            "{\"a\":1, \"b\":[true, null]}");
}

TEST(JsonText, LaysADocumentOutAMemberALine) {
  std::ostringstream out;
  JsonDocumentWriter json(out, JsonStyle{});
  json.Member("days", 2);
  json.BeginArray("none");
  json.EndArray();
  json.BeginArray("bySetting");
  json.Item({{"level", 1}, {"rate", 0.5}});
  json.Item({{"level", 6}, {"rate", nullptr}});
  json.EndArray();
  json.End();
  EXPECT_EQ(out.str(),
            "{\n"
            "  \"days\": 2,\n"
            "  \"none\": [],\n"
            "  \"bySetting\": [\n"
            "    {\"level\": 1, \"rate\": 0.5},\n"
            "    {\"level\": 6, \"rate\": null}\n"
            "  ]\n"
            "}\n");
}

}  // namespace
}  // namespace orvel
