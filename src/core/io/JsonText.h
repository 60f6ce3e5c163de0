#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// JSON as the program writes it for other programs: the reports of
// orvelsim-cli, its studies and subcommands, and the hall file. The values
// are nlohmann/json's, and so is the escaping of every text; the layout is
// the program's own (a document a member a line, each value on one line),
// and so are the texts of the floating numbers.
namespace orvel {

// Members keep the order they are written in.
using Json = nlohmann::ordered_json;

// How floating numbers are written: in the shortest text that reads back
// to the very same double ("0.1", "65"), or in the 15 significant digits
// the windows show (RealText). nlohmann/json's own text differs from both
// ("65.0"), and the outputs keep theirs.
enum class JsonNumbers { Shortest, FifteenDigits };

struct JsonStyle {
  JsonNumbers numbers = JsonNumbers::Shortest;
  std::string_view colon = ": ";  // between a key and its value: ": " or ":"
};

// A value on one line: {"a": 1, "b": [0.5, null]}, members and items
// separated by ", ", a floating number that is not finite as null, every
// text escaped as nlohmann/json escapes it (bytes that are not UTF-8
// replaced by U+FFFD, which no text of the program holds).
std::string JsonLine(const Json& value, const JsonStyle& style = {});

// A JSON object written a member at a time, as the reports and the hall
// file lay it out:
//
//   {
//     "days": 40,
//     "bySetting": [
//       {"level": 1, "seats": 3},
//       {"level": 6, "seats": 1}
//     ]
//   }
//
// An array ("[]" when empty) is written an item at a time, so that a hall
// of a hundred thousand seats is never held as one value. Call End once,
// after the last member.
class JsonDocumentWriter {
public:
  JsonDocumentWriter(std::ostream& out, const JsonStyle& style) : out_(out), style_(style) {}

  void Member(std::string_view key, const Json& value);
  void BeginArray(std::string_view key);
  void Item(const Json& value);
  void EndArray();
  void End();

private:
  void Key(std::string_view key);

  std::ostream& out_;
  JsonStyle style_;
  bool firstMember_ = true;
  bool firstItem_ = true;
};

}  // namespace orvel
