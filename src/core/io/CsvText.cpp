/*
 * Builds CSV text in layers: CsvField quotes one field, CsvLine joins a row with commas, and
 * CsvText adds the leading mark and a "\r\n" after every row.
 */
#include "core/io/CsvText.h"

namespace orvel {

std::string CsvField(std::string_view text) {
  // A field with no comma, quote, CR or LF comes back as it is, and an empty field stays empty.
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (const char c : text) {
    // Each quote is doubled, so a"b becomes "a""b".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string CsvLine(std::span<const std::string> fields) {
  std::string line;
  for (std::size_t c = 0; c < fields.size(); ++c) {
    if (c > 0) line += ',';
    line += CsvField(fields[c]);
  }
  return line;
}

std::string CsvText(const std::vector<std::vector<std::string>>& rows) {
  // Written once before any row, so an empty table is just this mark.
  std::string out = "\xEF\xBB\xBF";
  for (const auto& row : rows) {
    out += CsvLine(row);
    out += "\r\n";
  }
  return out;
}

}  // namespace orvel
