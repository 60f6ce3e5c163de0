/*
 * Writes JSON as single lines and as documents laid out a member at a time. Append walks a value
 * recursively, sending keys and texts through nlohmann's escaping and floats through the program's
 * number texts. JsonDocumentWriter writes each member, and each array item, on its own indented
 * line, with firstMember_ and firstItem_ deciding whether a comma comes first.
 */
#include "core/io/JsonText.h"

#include <cmath>

#include "core/io/NumberText.h"

namespace orvel {

namespace {

// An indent of -1 keeps the text on one line, and the replace handler writes U+FFFD for bytes that
// are not UTF-8 instead of throwing.
std::string Quoted(const Json& text) { return text.dump(-1, ' ', false, Json::error_handler_t::replace); }

void Append(std::string& out, const Json& value, const JsonStyle& style) {
  switch (value.type()) {
    case Json::value_t::object: {
      out += '{';
      for (auto member = value.begin(); member != value.end(); ++member) {
        if (member != value.begin()) out += ", ";
        out += Quoted(member.key());
        out += style.colon;
        Append(out, member.value(), style);
      }
      out += '}';
      break;
    }
    case Json::value_t::array: {
      out += '[';
      for (auto item = value.begin(); item != value.end(); ++item) {
        if (item != value.begin()) out += ", ";
        Append(out, *item, style);
      }
      out += ']';
      break;
    }
    case Json::value_t::number_float: {
      const double number = value.get<double>();
      // NaN and infinities have no JSON text, so they are written as null.
      if (!std::isfinite(number)) {
        out += "null";
      } else {
        out += style.numbers == JsonNumbers::Shortest ? ExactNumber(number) : RealText(number);
      }
      break;
    }
    case Json::value_t::string: out += Quoted(value); break;
    // Integers, booleans and null keep nlohmann's own text, which the style does not change.
    default: out += value.dump();  // whole numbers, true, false, null
  }
}

}  // namespace

std::string JsonLine(const Json& value, const JsonStyle& style) {
  std::string out;
  Append(out, value, style);
  return out;
}

void JsonDocumentWriter::Key(std::string_view key) {
  out_ << (firstMember_ ? "{\n  " : ",\n  ") << Quoted(Json(key)) << style_.colon;
  firstMember_ = false;
}

void JsonDocumentWriter::Member(std::string_view key, const Json& value) {
  Key(key);
  out_ << JsonLine(value, style_);
}

void JsonDocumentWriter::BeginArray(std::string_view key) {
  Key(key);
  out_ << '[';
  // Reset for each array, so its first item gets no leading comma.
  firstItem_ = true;
}

void JsonDocumentWriter::Item(const Json& value) {
  out_ << (firstItem_ ? "\n    " : ",\n    ") << JsonLine(value, style_);
  firstItem_ = false;
}

// An array with no items closes right after "[", giving "[]".
void JsonDocumentWriter::EndArray() { out_ << (firstItem_ ? "]" : "\n  ]"); }

void JsonDocumentWriter::End() { out_ << "\n}\n"; }

}  // namespace orvel
