#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// CSV as every file of the program writes it: fields separated by commas,
// a field quoted only when it holds a comma, a quote or a line break, a
// quote inside doubled (RFC 4180).
namespace orvel {

// One field, quoted when it needs to be.
std::string CsvField(std::string_view text);
// One row's fields, without its line end.
std::string CsvLine(std::span<const std::string> fields);

// A table for spreadsheet programs: UTF-8 with a byte-order mark (so they
// read Japanese as UTF-8) and "\r\n" line ends (what they write
// themselves).
std::string CsvText(const std::vector<std::vector<std::string>>& rows);

}  // namespace orvel
