/*
 * Aligns columns of text by their width in a terminal: DisplayWidth counts columns for each
 * character. Measure must see every row before Line is called, so that widths_ holds each column's
 * maximum. WriteAlignedTable runs both passes over rows held in memory.
 */
#include "core/io/TextTable.h"

#include <algorithm>

namespace orvel {

namespace {

bool IsWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
         (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
         (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

}  // namespace

int DisplayWidth(std::string_view utf8) {
  int width = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The length comes from the lead byte alone, without validation; a character cut off at the
    // end is decoded from the bytes that remain.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k) {
      c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    // "席数" is two three-byte characters in 0x4E00–0x9FFF: width 4, although its byte length is 6.
    width += IsWide(c) ? 2 : 1;
    i += length;
  }
  return width;
}

void AlignedTable::Measure(std::span<const std::string> row) {
  widths_.resize(std::max(widths_.size(), row.size()));
  for (std::size_t c = 0; c < row.size(); ++c) widths_[c] = std::max(widths_[c], DisplayWidth(row[c]));
}

std::string AlignedTable::Line(std::span<const std::string> row) const {
  std::string line = indent_;
  for (std::size_t c = 0; c < row.size(); ++c) {
    if (c > 0) line += "  ";
    // A column never measured has width 0, so its text is written without padding.
    const int width = c < widths_.size() ? widths_[c] : 0;
    const std::string pad(static_cast<std::size_t>(std::max(0, width - DisplayWidth(row[c]))), ' ');
    if (c == 0 && first_ == FirstColumn::Left) {
      line += row[c] + pad;
    } else {
      line += pad + row[c];
    }
  }
  while (line.size() > indent_.size() && line.back() == ' ') line.pop_back();
  return line;
}

void WriteAlignedTable(std::ostream& out, const std::vector<std::vector<std::string>>& rows) {
  AlignedTable table(AlignedTable::FirstColumn::Left);
  for (const auto& row : rows) table.Measure(row);
  for (const auto& row : rows) out << table.Line(row) << '\n';
}

}  // namespace orvel
