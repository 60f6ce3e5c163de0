// orvelsim-cli's figures, value and estimate subcommands run as a user runs
// them: their output against the core's own values, and the one line and
// status 2 for bad input.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "CliProcess.h"
#include "ScopedTempDir.h"
#include "core/analysis/ExactFigures.h"
#include "core/analysis/PlayLog.h"
#include "core/analysis/PlayValue.h"
#include "core/analysis/PlayerFilter.h"
#include "core/analysis/SettingEstimate.h"

namespace {

namespace fs = std::filesystem;

using orvel::test::CliResult;
using orvel::test::Slurp;

// The shortest text that reads back to `value`, as the JSON holds it.
std::string Exact(double value) {
  // std::to_chars with no format gives the shortest text that parses back to the same double, and
  // 32 bytes holds the longest such text, so the returned ptr marks the end of the number.
  char buffer[32];
  return {buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr};
}

// Each test gets its own temporary folder, and every file it writes and every log it asks the
// program to write go under dir_.
class AnalysisCommands : public ::testing::Test {
protected:
  // ORVELSIM_CLI names the program under test; the tests read back the exit status and the whole
  // of stdout and stderr.
  CliResult Run(const std::vector<std::string>& args) const { return orvel::test::RunProgram(dir_, ORVELSIM_CLI, args); }

  // Binary mode writes "\r\n" and byte-order-mark bytes unchanged, and the temporary stream closes
  // at the end of the statement, so the file is complete before the program reads it.
  fs::path Write(const std::string& name, const std::string& text) const {
    std::ofstream(dir_ / name, std::ios::binary) << text;
    return dir_ / name;
  }

  // temp_ is declared before dir_ on purpose: members are initialised in declaration order, and
  // dir_ refers into temp_.
  const ScopedTempDir temp_{"orvelsim-analysis-commands"};
  const fs::path& dir_ = temp_.path();
};

// The JSON must hold every setting's values with full precision, and the table must show them
// rounded as a player reads them.
TEST_F(AnalysisCommands, FiguresGiveTheCoresValuesInFullAndAsAPlayerReadsThem) {
  const CliResult json = Run({"figures", "--format", "json"});
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(json.err, "");
  // Each key:value piece is built with Exact, so any rounding in the JSON makes a piece not found;
  // only modeShares' first element is checked, followed by ", " to show the array goes on.
  for (const orvel::ExactFigures& f : orvel::MachineFigures()) {
    for (const std::string& pair :
         {"{\"level\":" + std::to_string(f.level), "\"firstHitProbability\":" + Exact(f.firstHitProbability),
          "\"payoutRate\":" + Exact(f.payoutRate), "\"ceilingPerChain\":" + Exact(f.ceilingPerChain),
          "\"modeShares\":[" + Exact(f.modeShares[0]) + ", "}) {
      EXPECT_NE(json.out.find(pair), std::string::npos) << pair;
    }
  }

  // --level 1 limits the table to setting 1, so 設定2 must not appear.
  const CliResult table = Run({"figures", "--level", "1"});
  ASSERT_EQ(table.status, 0) << table.err;
  EXPECT_NE(table.out.find("設定1\n"), std::string::npos) << table.out;
  EXPECT_EQ(table.out.find("設定2"), std::string::npos) << table.out;
  // Setting 1's rate and payout as a player reads them, after the caption.
  for (const auto& [caption, text] : {std::pair{"初当り確率", " 1/377.0\n"}, std::pair{"機械割", " 94.79 %\n"}}) {
    // The caption is looked for at the start of a line, and the line up to and including its
    // newline must end with the rounded text; for example, the 初当り確率 line ends in " 1/377.0\n".
    const std::size_t at = table.out.find(std::string("\n") + caption);
    ASSERT_NE(at, std::string::npos) << caption;
    const std::size_t end = table.out.find('\n', at + 1) + 1;
    EXPECT_TRUE(table.out.substr(at, end - at).ends_with(text)) << table.out.substr(at, end - at);
  }

  const CliResult csv = Run({"figures", "--format", "csv"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  // Seven newlines: one header line plus one line for each of the six settings.
  EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 7) << "a header and six settings";
}

// "[a, b, c]" as the JSON holds an array of doubles.
template <class Range>
std::string ExactArray(const Range& values) {
  // A separator is added only once text is longer than "[", so it goes before every element but
  // the first; an empty range gives "[]".
  std::string text = "[";
  for (const double v : values) text += (text.size() > 1 ? ", " : "") + Exact(v);
  return text + "]";
}

TEST_F(AnalysisCommands, EstimateOfALogFileIsTheCoresEstimateOfItsRows) {
  // A single seat plays 20000 games at setting 6 with seed 5 and writes its log under dir_/logs;
  // seat_001.csv is that seat's file.
  const CliResult run =
      Run({"--seats", "1", "--games", "20000", "--level", "6", "--seed", "5", "--log-dir", (dir_ / "logs").string()});
  ASSERT_EQ(run.status, 0) << run.err;
  const fs::path log = dir_ / "logs" / "seat_001.csv";

  // The file's rows taken in here, column by column as the header orders them.
  orvel::SettingTally tally;
  orvel::PlayerFilter filter;
  std::istringstream lines(Slurp(log));
  std::string line;
  // The header line is read and dropped, so only data rows reach the tally.
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    orvel::PlayLog::Entry entry{};
    std::istringstream fields(line);
    std::string field;
    // Fields fill the entry's elements in order, so this works only while the log's columns follow
    // Entry's order; std::stoi throws on a non-number, which fails the test.
    for (auto& value : entry) {
      std::getline(fields, field, ',');
      value = std::stoi(field);
    }
    // Both the tally and the filter take each row in file order; a log the simulator wrote must
    // never make the filter's Add return true.
    tally.Add(entry);
    ASSERT_FALSE(filter.Add(entry));
  }
  const auto figures = orvel::MachineFigures();
  const auto values = orvel::MachinePlayValues();

  // For each kind of evidence, the core's estimate and its mode-now figures are computed here and
  // looked for in the program's JSON.
  for (const auto evidence : {orvel::SettingEvidence::Player, orvel::SettingEvidence::Koyaku}) {
    const bool player = evidence == orvel::SettingEvidence::Player;
    SCOPED_TRACE(player ? "player" : "koyaku");
    const orvel::SettingEstimate estimate = orvel::EstimateSetting(evidence, tally, filter, figures);
    const orvel::MachineNow now = orvel::EstimateNow(filter, estimate.posterior, values);
    std::vector<std::string> args{"estimate", log.string(), "--format", "json"};
    // Player evidence is what the program uses with no --evidence flag, since that run must print
    // "evidence":"player".
    if (!player) args.insert(args.end(), {"--evidence", "koyaku"});
    const CliResult json = Run(args);
    ASSERT_EQ(json.status, 0) << json.err;
    // "rows" must equal the 20000 games played, followed by the tally's count of ordinary rows.
    EXPECT_NE(json.out.find("{\"rows\":20000, \"ordinaryRows\":" + std::to_string(tally.ordinaryRows)),
              std::string::npos)
        << json.out;
    std::string counts = "\"counts\":[";
    for (std::size_t k = 0; k < tally.counts.size(); ++k)
      counts += (k > 0 ? ", " : "") + std::to_string(tally.counts[k]);
    // Of expectedCounts, only the first value of the sixth row (setting 6) is checked, as the
    // start of an array.
    for (const std::string& pair :
         {counts + "]", "\"posterior\":" + ExactArray(estimate.posterior),
          "[" + Exact(estimate.expectedCounts[5][0]) + ", ",
          std::string("\"evidence\":\"") + (player ? "player" : "koyaku") + "\"",
          "\"logLikelihood\":" + ExactArray(estimate.logLikelihood), "\"modeNow\":" + ExactArray(now.modeNow),
          "\"valueNow\":" + Exact(now.valueNow) + "}"}) {
      EXPECT_NE(json.out.find(pair), std::string::npos) << pair << "\n" << json.out;
    }
  }

  // With no --format, the table is printed, and the listed headings must all be in it.
  const CliResult table = Run({"estimate", log.string()});
  ASSERT_EQ(table.status, 0) << table.err;
  for (const char* text : {"記録 20000 行", "事後確率", "判別の根拠：遊技者に見えるすべて",
                           "今のモード（推定）　ハマリ ", "\nこの台の期待値　", "\nヤメ時ルール："}) {
    EXPECT_NE(table.out.find(text), std::string::npos) << text << "\n" << table.out;
  }

  // What a player cannot see changes nothing: the program never reads the
  // mode and the continuation mode.
  std::istringstream again(Slurp(log));
  // The header is copied unchanged so that the rewritten file keeps the same columns.
  std::ostringstream blind;
  std::getline(again, line);
  blind << line << '\n';
  for (int i = 0; std::getline(again, line); ++i) {
    // The last two fields are mode and lastKoyaku; keizokuMode before them.
    std::vector<std::string> fields;
    std::istringstream split(line);
    for (std::string field; std::getline(split, field, ',');) fields.push_back(field);
    // Fields 5 and 6 are keizokuMode and mode; they are overwritten with values that keep changing
    // from row to row (row 0 gives 0,0, row 1 gives 1,5, row 2 gives 2,4), so any use of them
    // would change the output.
    fields[5] = std::to_string(i % 4);
    fields[6] = std::to_string(i * 5 % 6);
    for (std::size_t f = 0; f < fields.size(); ++f) blind << (f > 0 ? "," : "") << fields[f];
    blind << '\n';
  }
  const fs::path blindLog = Write("blind.csv", blind.str());
  // All three formats must print exactly the same text for the rewritten log as for the original.
  for (const char* format : {"json", "csv", "table"}) {
    EXPECT_EQ(Run({"estimate", blindLog.string(), "--format", format}).out,
              Run({"estimate", log.string(), "--format", format}).out)
        << format;
  }
}

// The JSON must hold every setting's full tables, and the table format must show only every
// hundredth start game and the last one before the ceiling.
TEST_F(AnalysisCommands, ValueGivesTheCoresTablesInFullAndEveryHundredGames) {
  const auto values = orvel::MachinePlayValues();
  const CliResult json = Run({"value", "--format", "json"});
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(json.err, "");
  // rfind with position 0 matches only at the very start, so the output must begin with the quit
  // rule.
  EXPECT_EQ(json.out.rfind("{\"quitRule\":\"連チャンが来るまで打ち、", 0), 0u) << json.out.substr(0, 200);
  for (const orvel::PlayValue& v : values) {
    // Start game 1500 is checked in full: medals, yen, plays, ceiling probability and battles.
    const orvel::PlayOutlook& o = v.byStartGame[1500];
    for (const std::string& pair :
         {"{\"level\":" + std::to_string(v.level) +
              ",\n   \"byStartGame\":[\n    {\"sinceBB\":0, \"medals\":" + Exact(v.byStartGame[0].medals) + ", ",
          "{\"sinceBB\":1500, \"medals\":" + Exact(o.medals) + ", \"yen\":" + Exact(o.Yen()) +
              ", \"plays\":" + Exact(o.plays) + ", \"ceilingProbability\":" + Exact(o.ceilingProbability) +
              ", \"battles\":" + Exact(o.battles) + "}",
          "{\"plays\":40, \"medals\":" + Exact(v.afterChain[39]) + "}]}"}) {
      EXPECT_NE(json.out.find(pair), std::string::npos) << pair;
    }
  }
  // Counts every place where text occurs, stepping one byte past each match.
  const auto occurrences = [&](const std::string& text) {
    std::size_t n = 0;
    for (std::size_t at = json.out.find(text); at != std::string::npos; at = json.out.find(text, at + 1)) ++n;
    return n;
  };
  // 1999 start games (0 through 1998) for each of 6 settings, and 40 after-chain rows for each
  // setting.
  EXPECT_EQ(occurrences("{\"sinceBB\":"), 6u * 1999);
  EXPECT_EQ(occurrences("{\"plays\":"), 6u * 40);

  const CliResult table = Run({"value", "--level", "6"});
  ASSERT_EQ(table.status, 0) << table.err;
  EXPECT_NE(table.out.find("\n設定6\n"), std::string::npos);
  EXPECT_EQ(table.out.find("設定1"), std::string::npos);
  // Every hundredth start game and the last one before the ceiling, then
  // 40 rows of ヤメ時.
  for (const int g : {0, 100, 1900, 1998}) {
    const orvel::PlayOutlook& o = values[5].byStartGame[static_cast<std::size_t>(g)];
    // Two blanks on each side match the whole number in its column, so "100" is not found inside
    // "1000".
    const std::string text = "  " + std::to_string(g) + "  ";
    const std::size_t at = table.out.find(text);
    ASSERT_NE(at, std::string::npos) << g;
    const std::string row = table.out.substr(at, table.out.find('\n', at) - at);
    const auto rounded = [](double x) {
      char buffer[32];
      // %+.1f always shows a sign and one decimal, so 12.34 becomes "+12.3枚".
      std::snprintf(buffer, sizeof buffer, "%+.1f枚", x);
      return std::string(buffer);
    };
    EXPECT_NE(row.find(rounded(o.medals)), std::string::npos) << row;
  }
  // 150 is neither a hundredth nor the last start game, so it must not get a row.
  EXPECT_EQ(table.out.find("  150  "), std::string::npos);
  // The output ends in '\n', so searching back from the second-to-last byte finds the newline
  // before the last line.
  const std::size_t lastLine = table.out.rfind('\n', table.out.size() - 2) + 1;
  EXPECT_EQ(table.out.substr(table.out.find_first_not_of(' ', lastLine), 3), "40 ") << table.out.substr(lastLine);

  const CliResult csv = Run({"value", "--format", "csv", "--level", "2"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  // One header, 1999 start-game rows, a blank line, a second header, and 40 after-chain rows.
  EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 1 + 1999 + 1 + 1 + 40);
  // Setting 2 is index 1 in the core's values.
  EXPECT_NE(csv.out.find("\n2,1998," + Exact(values[1].byStartGame[1998].medals) + ","), std::string::npos);
  EXPECT_NE(csv.out.find("\n\nlevel,plays,medals\n2,1," + Exact(values[1].afterChain[0]) + "\n"), std::string::npos);
}

// A log saved by a spreadsheet program starts with a byte-order mark and
// ends its lines with "\r\n": read as the same log, whatever column comes
// first.
TEST_F(AnalysisCommands, EstimateReadsALogWithAByteOrderMark) {
  // These rows have neither keizokuMode nor mode, and their columns come in an order unlike the
  // simulator's.
  const std::string rows = "-3,0,1,0,8,1\n-6,0,2,0,3,2\n-9,0,3,0,9,3\n";
  const std::string header = "medal,chainCount,playCount,bbKind,lastKoyaku,sinceBB\n";
  const CliResult plain = Run({"estimate", Write("plain.csv", header + rows).string(), "--format", "json"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  std::string crlf = "\xEF\xBB\xBF" + header + rows;
  // Each '\r' is put before a '\n', which moves that '\n' to at+1, so stepping by 2 continues past
  // it.
  for (std::size_t at = 0; (at = crlf.find('\n', at)) != std::string::npos; at += 2) crlf.insert(at, "\r");
  const CliResult marked = Run({"estimate", Write("marked.csv", crlf).string(), "--format", "json"});
  EXPECT_EQ(marked.status, 0) << marked.err;
  // The program must read the marked file exactly as it reads the plain one, down to the same
  // JSON.
  EXPECT_EQ(marked.out, plain.out);
}

TEST_F(AnalysisCommands, BadInputGetsOneLineAndStatusTwo) {
  const std::string header = "sinceBB,medal,chainCount,playCount,bbKind,keizokuMode,mode,lastKoyaku\n";
  struct Case {
    const char* name;
    std::string text;
    std::string line;  // after "orvelsim-cli: '<file>' "
  };
  const std::vector<Case> cases{
      {"empty", "", "は空です。"},
      {"header_only", header, "に記録の行がありません。"},
      {"missing_column", "sinceBB,medal,chainCount,bbKind\n1,0,0,0\n", "の 1 行目：列 lastKoyaku がありません。"},
      {"short_row", header + "1,-3,0,1,0,0,0,8\n2,-6,0,2,0,0\n", "の 3 行目：列が 8 個ではなく 6 個です。"},
      {"not_a_number", header + "1,x3,0,1,0,0,0,8\n", "の 2 行目：medal：'x3' は整数ではありません"},
      {"koyaku_out_of_range", header + "1,-3,0,1,0,0,0,8\n2,-6,0,2,0,0,0,10\n",
       "の 3 行目：lastKoyaku 10 は小役の番号（0～9）ではありません。"},
      {"bb_kind_out_of_range", header + "1,-3,0,1,3,0,0,99\n",
       "の 2 行目：bbKind 3 はボーナスの種類（0～2）ではありません。"},
      // A field's control characters reach the terminal escaped, and a long
      // field is cut; a line longer than any log's is read no further.
      {"escape_in_a_field", header + "1,\x1b]0;X\a,0,1,0,0,0,8\n",
       "の 2 行目：medal：'\\x1b]0;X\\x07' は整数ではありません"},
      {"long_field", header + "1," + std::string(3000, '7') + "x,0,1,0,0,0,8\n",
       "の 2 行目：medal：'" + std::string(80, '7') + "…（全 3001 バイト）' は整数ではありません"},
      {"long_line", header + std::string(50000, '1') + "\n", "の 2 行目：行が長すぎます（4096 バイトまで）。"},
      {"missing_since_bb", "medal,chainCount,playCount,bbKind,lastKoyaku\n-3,0,1,0,8\n",
       "の 1 行目：列 sinceBB がありません。"},
      {"chain_without_battles", header + "1,-3,0,1,0,0,0,8\n2,-6,0,2,1,0,0,99\n",
       "の 3 行目：連チャンの行（bbKind 1）の chainCount が 0 です。"},
      {"since_bb_out_of_step", header + "1,-3,0,1,0,0,0,8\n2,-6,0,2,0,0,0,8\n4,-9,0,3,0,0,0,8\n",
       "の 4 行目：sinceBB が 3 ではなく 4 です（前の行から続いていません）。"},
      {"not_after_a_reset", header + "8,-3,0,8,0,0,0,8\n",
       "の 2 行目：sinceBB が 1 ではなく 8 です（記録はリセットの直後から始まります）。"},
      {"play_count_out_of_step", header + "1,-3,0,1,0,0,0,8\n2,-6,0,5,0,0,0,8\n",
       "の 3 行目：playCount が 2 ではなく 5 です（前の行から続いていません）。"},
      // After 4枚チェリー from a start mode no chain can follow.
      {"chain_the_machine_cannot_give", header + "1,-3,0,1,0,0,0,1\n2,300,2,2,1,0,0,99\n",
       "の 3 行目：この行は、前の行からは、どの設定でも起こりえません。"},
  };
  // Each case gets its own file named after it; stderr must be exactly the prefix, the quoted
  // path, a blank, and the case's text.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = Write(std::string(c.name) + ".csv", c.text);
    const CliResult r = Run({"estimate", file.string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "orvelsim-cli: '" + file.string() + "' " + c.line + "\n");
  }
  // What is not a file is refused before it is read: /dev/zero would be
  // read for gigabytes as one line.
  for (const fs::path& notAFile : {fs::path("/dev/zero"), dir_}) {
    const CliResult r = Run({"estimate", notAFile.string()});
    EXPECT_EQ(r.status, 2) << notAFile;
    EXPECT_EQ(r.err,
              "orvelsim-cli: '" + notAFile.string() + "' はファイルではありません（フォルダや装置は読めません）。\n");
  }
  // header_only.csv is left over from the loop above; the remaining argument sets are refused for
  // a bad value or a missing file.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"estimate", (dir_ / "absent.csv").string()},
                                               {"estimate"},
                                               {"estimate", (dir_ / "header_only.csv").string(), "--evidence", "mode"},
                                               {"figures", "--level", "7"},
                                               {"figures", "--level", "x"},
                                               {"figures", "--format", "xml"},
                                               {"value", "--level", "0"},
                                               {"value", "--level", "６"},
                                               {"value", "--format", "yaml"}}) {
    const CliResult r = Run(args);
    EXPECT_EQ(r.status, 2) << args.back();
    EXPECT_EQ(r.out, "");
    // Each refusal is exactly one line on stderr, starting with the program's name.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(r.err.rfind("orvelsim-cli: ", 0), 0u) << r.err;
  }
}

}  // namespace
