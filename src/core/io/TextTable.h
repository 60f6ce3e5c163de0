#pragma once

#include <cstddef>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Tables of texts for a terminal: the reports of orvelsim-cli.
namespace orvel {

// Columns a text takes in a terminal: 2 for East Asian wide and full-width
// characters, 1 for others.
int DisplayWidth(std::string_view utf8);

// Columns of texts aligned as a terminal shows them: every column as wide
// as its widest text, two blanks between columns, the texts right-aligned
// (numbers), the first column left-aligned where it holds captions. A
// table too big to hold (a hundred thousand seats) is measured a row at a
// time, then written a row at a time.
class AlignedTable {
public:
  enum class FirstColumn { Right, Left };
  explicit AlignedTable(FirstColumn first = FirstColumn::Right, std::string indent = {})
      : first_(first), indent_(std::move(indent)) {}

  // Widens the columns to the row's texts.
  void Measure(std::span<const std::string> row);
  // The row at the widths measured, after the indent, without blanks at
  // its end or a line end.
  std::string Line(std::span<const std::string> row) const;

private:
  FirstColumn first_;
  std::string indent_;
  std::vector<int> widths_;
};

// Every row measured, then written a line each; the first column holds
// the captions, left-aligned.
void WriteAlignedTable(std::ostream& out, const std::vector<std::vector<std::string>>& rows);

}  // namespace orvel
