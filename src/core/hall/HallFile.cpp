#include "core/hall/HallFile.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/io/JsonText.h"
#include "core/io/OutputFile.h"
#include "core/io/ShownText.h"
#include "core/io/SystemReason.h"
#include "core/io/TextToNumber.h"
#include "core/model/Codes.h"

namespace orvel {

namespace {

// ---- the file's JSON, read by nlohmann/json into a small tree ----

struct JsonMember;

struct JsonValue {
  enum class Kind { Null, Bool, Number, String, Array, Object };
  Kind kind = Kind::Null;
  bool boolean = false;
  std::string text;  // a number's digits as written, or a string's value
  std::vector<JsonValue> items;
  std::size_t count = 0;  // an array's items, those read past the value limit included
  std::vector<JsonMember> members;
  std::size_t offset = 0;  // where it starts in the file
};

// A member of an object. (A std::pair would need JsonValue complete
// where JsonValue is still being declared.)
struct JsonMember {
  std::string key;
  JsonValue value;
};

// Deeper than the file ever goes by far; keeps a hostile file from using up
// memory in nesting alone.
constexpr std::size_t kMaxDepth = 16;

// An object has a handful of keys; more are refused before the duplicate
// check, which compares each key with those before it, could take long.
constexpr std::size_t kMaxKeys = 32;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the text with nlohmann/json's SAX parser (RFC 8259, UTF-8 checked
// in every string) into a JsonValue tree, keeping the limits of a file a
// user may have been sent: the depth, the number of values, the keys of an
// object (each once). Every fault is a HallFileError naming the line and
// column where it is.
//
// The parser says where it stopped only as a count of bytes read, and not
// where a value starts, so the reader follows it token by token over the
// text it has already checked: a value's place for the messages about its
// fields, a number's digits as written, and where a token the parser could
// not take starts.
class JsonTreeReader final : public nlohmann::json_sax<nlohmann::json> {
public:
  // At most `maxValues` values in all: a small file of empty objects would
  // otherwise take a hundred times its size in memory.
  JsonTreeReader(std::string_view text, std::size_t maxValues) : text_(text), valuesLeft_(maxValues) {}

  JsonValue ReadDocument() {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") cursor_ = 3;  // a byte-order mark some editors add (so does the parser)
    if (!nlohmann::json::sax_parse(text_.begin(), text_.end(), this)) {
      Fail(fault_.value_or(Fault{SkipBlanks(cursor_), "値として読めない文字があります"}));
    }
    // The parser takes a NUL byte for the end of the text; the file ends
    // only where it ends.
    const std::size_t rest = SkipBlanks(cursor_);
    if (rest != text_.size()) Fail({rest, "値の後に余分な文字があります"});
    return std::move(root_);
  }

  // "3行12列" for an offset into the text.
  std::string Where(std::size_t offset) const {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text_.size(); ++i) {
      if (text_[i] == '\n') {
        ++line;
        column = 1;
      } else if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) {
        ++column;  // UTF-8 continuation bytes belong to the character before
      }
    }
    return std::to_string(line) + "行" + std::to_string(column) + "列";
  }

  bool overflowed() const { return overflowAt_.has_value(); }
  [[noreturn]] void FailOverflow() const {
    throw HallFileError{"ホールファイルのJSONが正しくありません（" + Where(*overflowAt_) +
                        "）：値が多すぎます（台数が多すぎるか、余計な値があります）。"};
  }

  // The parser's events.
  bool null() override { return Scalar(JsonValue::Kind::Null, 4); }
  bool boolean(bool value) override {
    if (!Scalar(JsonValue::Kind::Bool, value ? 4 : 5)) return false;
    if (last_ != nullptr) last_->boolean = value;
    return true;
  }
  bool number_integer(number_integer_t) override { return Number(); }
  bool number_unsigned(number_unsigned_t) override { return Number(); }
  bool number_float(number_float_t, const string_t&) override { return Number(); }
  bool string(string_t& value) override {
    if (!Scalar(JsonValue::Kind::String, StringLength())) return false;
    if (last_ != nullptr) last_->text = std::move(value);
    return true;
  }
  // Never called for JSON text.
  bool binary(binary_t&) override { return Refuse({SkipBlanks(cursor_), "値として読めない文字があります"}); }
  bool start_object(std::size_t) override { return Open(JsonValue::Kind::Object); }
  bool start_array(std::size_t) override { return Open(JsonValue::Kind::Array); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool key(string_t& name) override {
    const std::size_t at = Token(StringLength());
    JsonValue* object = open_.back().value;
    want_ = Want::Colon;
    if (object == nullptr) return true;  // past the limit: read, not kept
    if (object->members.size() == kMaxKeys) return Refuse({at, "項目が多すぎます"});
    for (const auto& member : object->members) {
      if (member.key == name) return Refuse({at, "キー \"" + ShownText(name) + "\" が二度あります"});
    }
    key_ = std::move(name);
    return true;
  }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) override {
    return Refuse(ParseFault(position - 1, error));
  }

private:
  // What the parser takes next, followed from its events.
  enum class Want { Value, Key, KeyOrEnd, Colon, CommaOrEndOfObject, ValueOrEnd, CommaOrEndOfArray, End };

  struct Fault {
    std::size_t at;
    std::string what;
  };

  [[noreturn]] void Fail(const Fault& fault) const {
    throw HallFileError{"ホールファイルのJSONが正しくありません（" + Where(fault.at) + "）：" + fault.what + "。"};
  }
  bool Refuse(Fault fault) {
    fault_ = std::move(fault);
    return false;
  }

  std::size_t SkipBlanks(std::size_t at) const {
    while (at < text_.size() && IsBlank(text_[at])) ++at;
    return at;
  }

  // The next token, `length` bytes from its start, past the blanks and the
  // separator (',' or ':') before it; returns where it starts. Where the
  // separator ends is kept for the messages that name the place of a value
  // in the making.
  std::size_t Token(std::size_t length) {
    std::size_t at = SkipBlanks(cursor_);
    separatorEnd_ = cursor_;
    if (at < text_.size() && (text_[at] == ',' || text_[at] == ':')) {
      separatorEnd_ = at + 1;
      at = SkipBlanks(at + 1);
    }
    cursor_ = at + length;
    return at;
  }
  // The length of the string or number that starts the next token: the
  // parser has checked it, so its end is plain to see.
  std::size_t TokenStart() const {
    std::size_t at = SkipBlanks(cursor_);
    if (at < text_.size() && (text_[at] == ',' || text_[at] == ':')) at = SkipBlanks(at + 1);
    return at;
  }
  std::size_t StringLength() const {
    const std::size_t start = TokenStart();
    std::size_t at = start + 1;
    while (text_[at] != '"') at += text_[at] == '\\' ? 2u : 1u;
    return at + 1 - start;
  }
  std::size_t NumberLength() const {
    const std::size_t start = TokenStart();
    std::size_t at = start;
    const auto digits = [&] {
      while (at < text_.size() && IsDigit(text_[at])) ++at;
    };
    if (text_[at] == '-') ++at;
    if (at < text_.size() && text_[at] == '0') {
      ++at;  // no digit after a leading zero: "01" is two tokens
    } else {
      digits();
    }
    if (at < text_.size() && text_[at] == '.') ++at, digits();
    if (at < text_.size() && (text_[at] == 'e' || text_[at] == 'E')) {
      ++at;
      if (at < text_.size() && (text_[at] == '+' || text_[at] == '-')) ++at;
      digits();
    }
    return at - start;
  }

  // A value starts: checked against the depth, kept while the limit allows
  // (past it the rest is still read, so that a file too big only by its
  // seats says so by their count, but nothing more is kept).
  bool Begin(JsonValue::Kind kind, std::size_t length) {
    const std::size_t at = Token(length);
    if (open_.size() > kMaxDepth) return Refuse({separatorEnd_, "入れ子が深すぎます"});
    JsonValue* parent = open_.empty() ? nullptr : open_.back().value;
    if (parent != nullptr && parent->kind == JsonValue::Kind::Array) ++parent->count;
    last_ = nullptr;
    const bool kept = open_.empty() || parent != nullptr;
    if (kept && valuesLeft_ == 0) {
      if (!overflowAt_) overflowAt_ = separatorEnd_;
    } else if (kept) {
      --valuesLeft_;
      JsonValue value;
      value.kind = kind;
      value.offset = at;
      if (open_.empty()) {
        root_ = std::move(value);
        last_ = &root_;
      } else if (parent->kind == JsonValue::Kind::Array) {
        last_ = &parent->items.emplace_back(std::move(value));
      } else {
        last_ = &parent->members.emplace_back(JsonMember{std::move(key_), std::move(value)}).value;
      }
    }
    return true;
  }
  bool Scalar(JsonValue::Kind kind, std::size_t length) {
    if (!Begin(kind, length)) return false;
    Done();
    return true;
  }
  bool Number() {
    const std::size_t length = NumberLength();
    if (!Scalar(JsonValue::Kind::Number, length)) return false;
    if (last_ != nullptr) last_->text = std::string(text_.substr(cursor_ - length, length));
    return true;
  }
  bool Open(JsonValue::Kind kind) {
    if (!Begin(kind, 1)) return false;
    open_.push_back({last_, kind});
    want_ = kind == JsonValue::Kind::Object ? Want::KeyOrEnd : Want::ValueOrEnd;
    return true;
  }
  bool Close() {
    Token(1);
    open_.pop_back();
    Done();
    return true;
  }
  // A value is complete: what may follow it.
  void Done() {
    if (open_.empty()) {
      want_ = Want::End;
    } else {
      want_ = open_.back().kind == JsonValue::Kind::Array ? Want::CommaOrEndOfArray : Want::CommaOrEndOfObject;
    }
  }

  // What the parser refused, in the words of this program: the token it
  // could not take where it starts, a fault inside a string or a number
  // where the parser found it (`last`, the byte it read last).
  Fault ParseFault(std::size_t last, const nlohmann::detail::exception& error) const {
    const std::string_view what = error.what();
    const auto has = [&](std::string_view part) { return what.find(part) != std::string_view::npos; };
    std::size_t at = SkipBlanks(cursor_);
    const std::size_t end = text_.size();
    if (at >= end) return {at, "ファイルが途中で終わっています"};
    Want want = want_;
    const auto separator = [&](char c, Want then, const char* missing) -> std::optional<Fault> {
      if (text_[at] != c) return Fault{at, missing};
      want = then;
      at = SkipBlanks(at + 1);
      if (at >= end) return Fault{at, "ファイルが途中で終わっています"};
      return std::nullopt;
    };
    std::optional<Fault> fault;
    switch (want) {
      case Want::End: return {at, "値の後に余分な文字があります"};
      case Want::Colon: fault = separator(':', Want::Value, "':' がありません"); break;
      case Want::CommaOrEndOfObject: fault = separator(',', Want::Key, "'}' がありません"); break;
      case Want::CommaOrEndOfArray: fault = separator(',', Want::Value, "']' がありません"); break;
      default: break;
    }
    if (fault) return *fault;
    const char c = text_[at];
    const bool key = want == Want::Key || want == Want::KeyOrEnd;
    if (key && c != '"') return {at, "キーの文字列がありません"};
    if (c == '"' && has("invalid string")) {
      // A fault inside the string. An escape cut off by the end of the
      // file is named as the escape it is.
      if (has("'\\u' must be followed by 4 hex digits"))
        return {HexDigitsFault(last), "\\u の後に16進数4桁がありません"};
      if (has("must be followed by U+DC00")) return {SurrogateEnd(last), "サロゲートの後半がありません"};
      if (has("must follow U+D800")) return {last + 1, "サロゲートの前半がありません"};  // after its digits
      if (has("missing closing quote") || last >= end) return {end, "文字列が閉じていません"};
      if (has("control character")) return {last, "文字列の中に制御文字があります"};
      if (has("ill-formed UTF-8"))
        return {Utf8SequenceStart(last), "文字列の中にUTF-8として正しくないバイトがあります"};
      return {last, "文字列の中に正しくないエスケープがあります"};
    }
    if ((c == '-' || IsDigit(c)) && error.id == 406) return {at, "数が大きすぎます"};
    if ((c == '-' || IsDigit(c)) && has("invalid number")) return {last, "数の書き方が正しくありません"};
    return {at, "値として読めない文字があります"};
  }

  // The parser stops at the byte that does not fit; a character cut short
  // (a lead byte and fewer continuation bytes than it announces) is named
  // at its lead byte, where an editor shows it.
  std::size_t Utf8SequenceStart(std::size_t last) const {
    std::size_t first = last;
    while (first > 0 && last - first < 3 && (static_cast<unsigned char>(text_[first - 1]) & 0xC0) == 0x80) --first;
    if (first == 0) return last;
    const auto lead = static_cast<unsigned char>(text_[first - 1]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    return lead >= 0xC2 && lead <= 0xF4 && first - 1 + length > last ? first - 1 : last;
  }

  // "\\u" without four hex digits: named at the first character that is
  // none, or at the first digit place when the file ends before four.
  std::size_t HexDigitsFault(std::size_t last) const {
    std::size_t digits = last;
    while (digits > 0 && text_[digits - 1] != 'u') --digits;
    return digits + 4 > text_.size() ? digits : last;
  }

  // A high surrogate without its low half: named just after the high half
  // when no "\u" follows it, and after the four digits of what follows
  // when that is no low half (the parser stops a character earlier).
  std::size_t SurrogateEnd(std::size_t last) const {
    if (last >= 5 && text_[last - 5] == '\\' && text_[last - 4] == 'u') return last + 1;
    if (last >= 1 && text_[last - 1] == '\\') return last - 1;
    return last;
  }

  std::string_view text_;
  std::size_t cursor_ = 0;        // just past the last token the parser handed over
  std::size_t separatorEnd_ = 0;  // just past the separator before the latest token
  Want want_ = Want::Value;
  JsonValue root_;
  // The containers being read, innermost last; the value null for one past
  // the limit.
  struct OpenContainer {
    JsonValue* value;
    JsonValue::Kind kind;
  };
  std::vector<OpenContainer> open_;
  JsonValue* last_ = nullptr;  // the value just begun, when kept
  std::string key_;            // the next member's key
  std::size_t valuesLeft_;
  std::optional<std::size_t> overflowAt_;  // where the first value past the limit starts
  std::optional<Fault> fault_;
};

// ---- the hall file's fields ----

const JsonValue* Member(const JsonValue& object, std::string_view key) {
  for (const auto& [name, value] : object.members) {
    if (name == key) return &value;
  }
  return nullptr;
}

const JsonValue& Required(const JsonValue& object, std::string_view key, const std::string& where) {
  const JsonValue* value = Member(object, key);
  if (value == nullptr) throw HallFileError{where + "に \"" + std::string(key) + "\" がありません。"};
  return *value;
}

// A JSON number that is a whole number within [low, high], or nothing.
std::optional<std::int64_t> WholeNumber(const JsonValue& value, std::int64_t low, std::int64_t high) {
  if (value.kind != JsonValue::Kind::Number) return std::nullopt;
  std::int64_t number = 0;
  const char* end = value.text.data() + value.text.size();
  const auto result = std::from_chars(value.text.data(), end, number);
  if (result.ec != std::errc() || result.ptr != end || number < low || number > high) return std::nullopt;
  return number;
}

void RefuseUnknown(const JsonValue& object, std::initializer_list<std::string_view> known, const std::string& where) {
  for (const auto& member : object.members) {
    bool found = false;
    for (std::string_view k : known) found = found || member.key == k;
    if (!found) throw HallFileError{where + "に知らない項目 \"" + ShownText(member.key) + "\" があります。"};
  }
}

}  // namespace

std::string HallFileText(const HallFileData& data) {
  std::ostringstream out;
  JsonDocumentWriter json(out, JsonStyle{});
  json.Member("format", "orvelhall");
  json.Member("version", kHallFileVersion);
  json.Member("playCount", data.games);
  json.Member("updateInterval", data.updateInterval);
  json.Member("seed", data.seed ? Json(*data.seed) : Json(nullptr));
  json.BeginArray("seats");
  // UTF-8 as it is: the file is UTF-8.
  for (const SeatSetup& seat : data.seats) json.Item({{"level", seat.level}, {"rate", seat.rate.text()}});
  json.EndArray();
  json.End();
  return std::move(out).str();
}

HallFileData ParseHallFile(std::string_view text, int maxSeats) {
  // A seat is three values (its object, setting and rate); the rest of the
  // file a few dozen. Room for the message "too many seats" and no more.
  JsonTreeReader reader(text, 3 * (static_cast<std::size_t>(std::max(maxSeats, 0)) + 1) + 64);
  const JsonValue root = reader.ReadDocument();
  if (reader.overflowed()) {
    // Too many seats is said as such, whatever their number.
    const JsonValue* seats = root.kind == JsonValue::Kind::Object ? Member(root, "seats") : nullptr;
    if (seats != nullptr && seats->kind == JsonValue::Kind::Array &&
        seats->count > static_cast<std::size_t>(std::max(maxSeats, 0))) {
      throw HallFileError{"台数が多すぎます：" + std::to_string(seats->count) + " 台（" + std::to_string(maxSeats) +
                          " 台まで）。"};
    }
    reader.FailOverflow();
  }
  const std::string top = "ホールファイル";
  if (root.kind != JsonValue::Kind::Object)
    throw HallFileError{"ホールファイルの中身がJSONのオブジェクトではありません。"};
  const JsonValue& format = Required(root, "format", top);
  if (format.kind != JsonValue::Kind::String || format.text != "orvelhall") {
    throw HallFileError{"Orvelsimホールのファイルではありません（\"format\" が \"orvelhall\" ではありません）。"};
  }
  const JsonValue& version = Required(root, "version", top);
  if (!WholeNumber(version, kHallFileVersion, kHallFileVersion)) {
    throw HallFileError{"ホールファイルの版 " +
                        (version.kind == JsonValue::Kind::Number ? ShownText(version.text) : "?") +
                        " には対応していません（対応している版は " + std::to_string(kHallFileVersion) + "）。"};
  }
  RefuseUnknown(root, {"format", "version", "playCount", "updateInterval", "seed", "seats"}, top);

  HallFileData data;
  const auto playCount = WholeNumber(Required(root, "playCount", top), 1, std::numeric_limits<std::int32_t>::max());
  if (!playCount) throw HallFileError{"\"playCount\"：Play数は、1から2147483647の整数にしてください。"};
  data.games = static_cast<std::int32_t>(*playCount);
  const auto interval = WholeNumber(Required(root, "updateInterval", top), 1, *playCount);
  if (!interval) throw HallFileError{"\"updateInterval\"：更新間隔は、1からPlay数までの整数にしてください。"};
  data.updateInterval = static_cast<std::int32_t>(*interval);
  const JsonValue& seed = Required(root, "seed", top);
  if (seed.kind != JsonValue::Kind::Null) {
    const auto value = WholeNumber(seed, 0, std::numeric_limits<std::uint32_t>::max());
    if (!value) throw HallFileError{"\"seed\"：シードは、0から4294967295の整数か null にしてください。"};
    data.seed = static_cast<std::uint32_t>(*value);
  }

  const JsonValue& seats = Required(root, "seats", top);
  if (seats.kind != JsonValue::Kind::Array) throw HallFileError{"\"seats\" が配列ではありません。"};
  if (seats.count > static_cast<std::size_t>(std::max(maxSeats, 0))) {
    throw HallFileError{"台数が多すぎます：" + std::to_string(seats.count) + " 台（" + std::to_string(maxSeats) +
                        " 台まで）。"};
  }
  data.seats.reserve(seats.items.size());
  for (std::size_t i = 0; i < seats.items.size(); ++i) {
    const JsonValue& seat = seats.items[i];
    // Named only when refused: counting lines for every seat would make a
    // big hall's reading quadratic.
    const auto where = [&] { return std::to_string(i + 1) + "番台（" + reader.Where(seat.offset) + "）"; };
    if (seat.kind != JsonValue::Kind::Object) throw HallFileError{where() + "がオブジェクトではありません。"};
    const JsonValue* level = Member(seat, "level");
    const JsonValue* rate = Member(seat, "rate");
    if (seat.members.size() != static_cast<std::size_t>((level != nullptr) + (rate != nullptr))) {
      RefuseUnknown(seat, {"level", "rate"}, where());
    }
    if (level == nullptr) throw HallFileError{where() + "に \"level\" がありません。"};
    if (rate == nullptr) throw HallFileError{where() + "に \"rate\" がありません。"};
    const auto levelValue = WholeNumber(*level, Level::kMin, Level::kMax);
    if (!levelValue) throw HallFileError{where() + "：設定は、1から6にしてください。"};
    if (rate->kind != JsonValue::Kind::String)
      throw HallFileError{where() + "：稼働率は文字列（\"0.5\" など）にしてください。"};
    try {
      data.seats.push_back({static_cast<std::int32_t>(*levelValue), SeatRate(rate->text)});
    } catch (const ConversionError&) {
      throw HallFileError{where() + "：" + NotADecimalMessage(ShownText(rate->text)) + "。"};
    }
  }
  return data;
}

HallFileData ReadHallFile(const std::filesystem::path& file, int maxSeats) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) throw HallFileError{"ファイル '" + ShownPath(file.string()) + "' を開けません：" + SystemReason(error)};
  if (size > kHallFileMaxBytes) {
    throw HallFileError{"ファイルが大きすぎます：" + std::to_string(size) + " バイト（ホールファイルは " +
                        std::to_string(kHallFileMaxBytes) + " バイトまで）。"};
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) throw HallFileError{"ファイル '" + ShownPath(file.string()) + "' を開けません。"};
  std::string text;
  // Read up to one byte past the limit: the file may have grown since.
  text.resize(static_cast<std::size_t>(size) + 1);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.bad()) throw HallFileError{"ファイル '" + ShownPath(file.string()) + "' を読めません。"};
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > kHallFileMaxBytes) throw HallFileError{"ファイルが大きすぎます。"};
  return ParseHallFile(text, maxSeats);
}

void WriteHallFile(const std::filesystem::path& file, const HallFileData& data) {
  try {
    WriteFileAtomically(file, HallFileText(data));
  } catch (const FileError& error) {
    throw HallFileError{"'" + ShownPath(file.string()) + "' に書き込めません：" + SystemReason(error) + "。"};
  }
}

}  // namespace orvel
