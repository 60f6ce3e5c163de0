#include "core/hall/HallFile.h"
#include "core/io/SystemReason.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>
#include <tuple>
#include <utility>

#include "core/io/TextToNumber.h"
#include "core/io/JsonText.h"
#include "core/io/OutputFile.h"
#include "core/io/ShownText.h"
#include "core/model/Codes.h"

namespace orvel {

namespace {

// ---- a small JSON reader: exactly RFC 8259, nothing the file does not need ----

struct JsonValue {
  enum class Kind { Null, Bool, Number, String, Array, Object };
  Kind kind = Kind::Null;
  bool boolean = false;
  std::string text;  // a number's digits as written, or a string's value
  std::vector<JsonValue> items;
  std::size_t count = 0;  // an array's items, those read past the value limit included
  std::vector<std::pair<std::string, JsonValue>> members;
  std::size_t offset = 0;  // where it starts in the file
};

// Deeper than the file ever goes by far; keeps a hostile file from using up
// the stack.
constexpr int kMaxDepth = 16;

// An object has a handful of keys; more are refused before the duplicate
// check, which compares each key with those before it, could take long.
constexpr std::size_t kMaxKeys = 32;

class JsonReader {
public:
  // At most `maxValues` values in all: a small file of empty objects would
  // otherwise take a hundred times its size in memory.
  JsonReader(std::string_view text, std::size_t maxValues) : text_(text), valuesLeft_(maxValues) {}

  JsonValue ReadDocument() {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;  // a byte-order mark some editors add
    JsonValue value = ReadValue(0, true);
    SkipBlanks();
    if (pos_ != text_.size()) Fail("値の後に余分な文字があります");
    return value;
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

private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw HallFileError{"ホールファイルのJSONが正しくありません（" + Where(pos_) + "）：" + what + "。"};
  }

  void SkipBlanks() {
    while (pos_ < text_.size() &&
           (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
      ++pos_;
  }

  char Peek() {
    SkipBlanks();
    if (pos_ >= text_.size()) Fail("ファイルが途中で終わっています");
    return text_[pos_];
  }

  void Expect(char c) {
    if (Peek() != c) Fail(std::string("'") + c + "' がありません");
    ++pos_;
  }

  // Whether the next value is kept: while the limit allows. Past it the
  // rest is still read, so that a file too big only by its seats says so
  // by their count, but nothing more is kept.
  bool StoreNext(bool store) {
    if (store && valuesLeft_ > 0) return true;
    if (store && !overflowAt_) overflowAt_ = pos_;
    return false;
  }

  // A value kept (`store`), or read only to be checked and counted.
  JsonValue ReadValue(int depth, bool store) {
    if (depth > kMaxDepth) Fail("入れ子が深すぎます");
    if (store) --valuesLeft_;
    const char c = Peek();
    JsonValue value;
    value.offset = pos_;
    if (c == '{') {
      value.kind = JsonValue::Kind::Object;
      ++pos_;
      if (Peek() == '}') {
        ++pos_;
        return value;
      }
      for (;;) {
        if (Peek() != '"') Fail("キーの文字列がありません");
        if (value.members.size() == kMaxKeys) Fail("項目が多すぎます");
        const std::size_t keyAt = pos_;
        std::string key = ReadString();
        for (const auto& member : value.members) {
          if (member.first == key) {
            pos_ = keyAt;
            Fail("キー \"" + ShownText(key) + "\" が二度あります");
          }
        }
        Expect(':');
        if (StoreNext(store)) {
          value.members.emplace_back(std::move(key), ReadValue(depth + 1, true));
        } else {
          ReadValue(depth + 1, false);
        }
        if (Peek() == ',') {
          ++pos_;
          continue;
        }
        Expect('}');
        return value;
      }
    }
    if (c == '[') {
      value.kind = JsonValue::Kind::Array;
      ++pos_;
      if (Peek() == ']') {
        ++pos_;
        return value;
      }
      for (;;) {
        if (StoreNext(store)) {
          value.items.push_back(ReadValue(depth + 1, true));
        } else {
          ReadValue(depth + 1, false);
        }
        ++value.count;
        if (Peek() == ',') {
          ++pos_;
          continue;
        }
        Expect(']');
        return value;
      }
    }
    if (c == '"') {
      value.kind = JsonValue::Kind::String;
      value.text = ReadString();
      return value;
    }
    if (c == '-' || (c >= '0' && c <= '9')) {
      value.kind = JsonValue::Kind::Number;
      value.text = ReadNumber();
      return value;
    }
    for (const auto& [word, kind, boolean] :
         {std::tuple{"null", JsonValue::Kind::Null, false}, std::tuple{"true", JsonValue::Kind::Bool, true},
          std::tuple{"false", JsonValue::Kind::Bool, false}}) {
      const std::string_view w(word);
      if (text_.substr(pos_, w.size()) == w) {
        pos_ += w.size();
        value.kind = kind;
        value.boolean = boolean;
        return value;
      }
    }
    Fail("値として読めない文字があります");
  }

  bool Digit() const { return pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9'; }

  std::string ReadNumber() {
    const std::size_t start = pos_;
    if (text_[pos_] == '-') ++pos_;
    if (!Digit()) Fail("数の書き方が正しくありません");
    if (text_[pos_] == '0') {
      ++pos_;
    } else {
      while (Digit()) ++pos_;
    }
    if (pos_ < text_.size() && text_[pos_] == '.') {
      ++pos_;
      if (!Digit()) Fail("数の書き方が正しくありません");
      while (Digit()) ++pos_;
    }
    if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
      ++pos_;
      if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
      if (!Digit()) Fail("数の書き方が正しくありません");
      while (Digit()) ++pos_;
    }
    return std::string(text_.substr(start, pos_ - start));
  }

  unsigned Hex4() {
    if (pos_ + 4 > text_.size()) Fail("\\u の後に16進数4桁がありません");
    unsigned value = 0;
    for (int i = 0; i < 4; ++i) {
      const char h = text_[pos_++];
      value <<= 4;
      if (h >= '0' && h <= '9') {
        value |= static_cast<unsigned>(h - '0');
      } else if (h >= 'a' && h <= 'f') {
        value |= static_cast<unsigned>(h - 'a' + 10);
      } else if (h >= 'A' && h <= 'F') {
        value |= static_cast<unsigned>(h - 'A' + 10);
      } else {
        --pos_;
        Fail("\\u の後に16進数4桁がありません");
      }
    }
    return value;
  }

  static void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  std::string ReadString() {
    ++pos_;  // the opening quote
    std::string out;
    for (;;) {
      if (pos_ >= text_.size()) Fail("文字列が閉じていません");
      const char c = text_[pos_];
      if (c == '"') {
        ++pos_;
        return out;
      }
      if (static_cast<unsigned char>(c) < 0x20) Fail("文字列の中に制御文字があります");
      if (c != '\\') {
        out += c;
        ++pos_;
        continue;
      }
      ++pos_;
      if (pos_ >= text_.size()) Fail("文字列が閉じていません");
      const char e = text_[pos_++];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          unsigned code = Hex4();
          if (code >= 0xD800 && code < 0xDC00) {
            // A high surrogate: its low half must follow as \uDC00 … \uDFFF.
            if (text_.substr(pos_, 2) != "\\u") Fail("サロゲートの後半がありません");
            pos_ += 2;
            const unsigned low = Hex4();
            if (low < 0xDC00 || low > 0xDFFF) Fail("サロゲートの後半がありません");
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          } else if (code >= 0xDC00 && code < 0xE000) {
            Fail("サロゲートの前半がありません");
          }
          AppendUtf8(out, code);
          break;
        }
        default: --pos_; Fail("文字列の中に正しくないエスケープがあります");
      }
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  std::size_t valuesLeft_;
  std::optional<std::size_t> overflowAt_;  // where the first value past the limit starts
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
    for (std::string_view k : known) found = found || member.first == k;
    if (!found) throw HallFileError{where + "に知らない項目 \"" + ShownText(member.first) + "\" があります。"};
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
  JsonReader reader(text, 3 * (static_cast<std::size_t>(std::max(maxSeats, 0)) + 1) + 64);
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
