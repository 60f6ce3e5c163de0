#include <array>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/io/CsvText.h"
#include "core/io/TextTable.h"

namespace orvel {
namespace {

TEST(CsvText, QuotesOnlyWhatNeedsItWithBomAndCrLf) {
  EXPECT_EQ(CsvText({{"番台", "a,b"}, {"say \"hi\"", "x\ny", ""}}),
            "\xEF\xBB\xBF番台,\"a,b\"\r\n\"say \"\"hi\"\"\",\"x\ny\",\r\n");
}

// Japanese takes two columns of a terminal a character; half-width kana
// and Latin one.
TEST(TextTable, MeasuresWideCharactersAsTwoColumns) {
  EXPECT_EQ(DisplayWidth(""), 0);
  EXPECT_EQ(DisplayWidth("1/377.0"), 7);
  EXPECT_EQ(DisplayWidth("初当り確率"), 10);
  EXPECT_EQ(DisplayWidth("ＡＢ"), 4);
  EXPECT_EQ(DisplayWidth("ｱｲ"), 2);
  EXPECT_EQ(DisplayWidth("設定1"), 5);
}

// Captions left, numbers right, two blanks between, nothing after the
// last text of a line; a table measured a row at a time lines up the same.
TEST(TextTable, AlignsColumnsAsATerminalShowsThem) {
  std::ostringstream out;
  WriteAlignedTable(out, {{"", "設定1", "設定6"}, {"機械割", "94.79 %", "118.5 %"}, {"BB", "1/97.6", ""}});
  EXPECT_EQ(out.str(),
            "          設定1    設定6\n"
            "機械割  94.79 %  118.5 %\n"
            "BB       1/97.6\n");

  AlignedTable table(AlignedTable::FirstColumn::Right, "  ");
  const std::array<std::string, 2> head{"番台", "差メダル"}, row{"100000", "-5"};
  table.Measure(head);
  table.Measure(row);
  EXPECT_EQ(table.Line(head), "    番台  差メダル");
  EXPECT_EQ(table.Line(row), "  100000        -5");
}

}  // namespace
}  // namespace orvel
