/*
 * Runs the value subcommand. It parses --level and --format with CLI11, computes the play values
 * of all six settings, keeps those chosen, and writes them as a text table, CSV or JSON. The table
 * shows a sample of start games and then the ヤメ時 table across the chosen settings. The CSV and
 * JSON forms write every start game and every afterChain entry.
 */
#include "cli/ValueCommand.h"

#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/CommandOutput.h"
#include "core/analysis/PlayValue.h"
#include "core/analysis/ValueTexts.h"
#include "core/io/NumberText.h"
#include "core/io/TextTable.h"

namespace orvel::cli {

namespace {

// The table form shows every 100th start game and the last one, the game
// before the ceiling.
constexpr std::int32_t kTableStep = 100;

// Numbers in every column, so the first one right-aligned too: behind an
// empty caption column.
void WriteAligned(std::ostream& out, std::vector<std::vector<std::string>> rows) {
  // Each row gets an empty first cell. Rows are taken by value, so the caller's rows stay as they
  // were.
  for (auto& row : rows) row.insert(row.begin(), "");
  WriteAlignedTable(out, rows);
}

void WriteTable(std::ostream& out, const std::vector<PlayValue>& values) {
  out << "ヤメ時ルール：" << QuitRuleText() << "。\n"
      << "ゲーム数は最後の連チャンからのPlay数（sinceBB）、1枚" << kYenPerMedal << "円。\n";
  for (const PlayValue& v : values) {
    out << "\n設定" << IntText(v.level) << '\n';
    std::vector<std::vector<std::string>> rows{StartGameHeaders()};
    std::vector<std::int32_t> shown;
    // The rows shown are 0, 100, 200 and so on up to kLastStartGame, then kLastStartGame itself.
    for (std::int32_t g = 0; g <= kLastStartGame; g += kTableStep) shown.push_back(g);
    shown.push_back(kLastStartGame);
    // byStartGame is indexed by start game, so it must have at least kLastStartGame + 1 entries.
    for (const std::int32_t g : shown) rows.push_back(StartGameRow(g, v.byStartGame[static_cast<std::size_t>(g)]));
    WriteAligned(out, rows);
  }
  out << "\nヤメ時：連チャン後、連チャンのないPlayを1回打ってから、さらにPlay数だけ打ったときの期待差枚"
         "（その間に連チャンが来たらヤメ時ルールどおり）\n";
  // One header row covers every chosen setting, and each row of AfterChainRows spans all of them.
  std::vector<std::vector<std::string>> rows{AfterChainHeaders(values)};
  for (auto& row : AfterChainRows(values)) rows.push_back(std::move(row));
  WriteAligned(out, rows);
}

// Two tables, one after the other with an empty line between: by start
// game, then ヤメ時.
void WriteCsv(std::ostream& out, const std::vector<PlayValue>& values) {
  // The sinceBB column is the index into byStartGame, and each setting writes all of its entries.
  out << "level,sinceBB,medals,yen,plays,ceilingProbability,battles\n";
  for (const PlayValue& v : values) {
    for (std::size_t g = 0; g < v.byStartGame.size(); ++g) {
      const PlayOutlook& o = v.byStartGame[g];
      out << v.level << ',' << g << ',' << ExactNumber(o.medals) << ',' << ExactNumber(o.Yen()) << ','
          << ExactNumber(o.plays) << ',' << ExactNumber(o.ceilingProbability) << ',' << ExactNumber(o.battles) << '\n';
    }
  }
  // The second table counts plays from 1, so afterChain[0] is the row with plays = 1.
  out << "\nlevel,plays,medals\n";
  for (const PlayValue& v : values) {
    for (std::size_t n = 0; n < v.afterChain.size(); ++n) {
      out << v.level << ',' << n + 1 << ',' << ExactNumber(v.afterChain[n]) << '\n';
    }
  }
}

void WriteJson(std::ostream& out, const std::vector<PlayValue>& values) {
  // The JSON is written by hand. Each element after the first is preceded by ",\n" and an indent,
  // so no trailing commas appear.
  out << "{\"quitRule\":" << JsonLine(QuitRuleText(), kCommandJson) << ",\n \"settings\":[";
  for (std::size_t i = 0; i < values.size(); ++i) {
    const PlayValue& v = values[i];
    out << (i > 0 ? ",\n  " : "\n  ") << "{\"level\":" << v.level << ",\n   \"byStartGame\":[";
    for (std::size_t g = 0; g < v.byStartGame.size(); ++g) {
      const PlayOutlook& o = v.byStartGame[g];
      out << (g > 0 ? ",\n    " : "\n    ")
          << JsonLine({{"sinceBB", g},
                       {"medals", o.medals},
                       {"yen", o.Yen()},
                       {"plays", o.plays},
                       {"ceilingProbability", o.ceilingProbability},
                       {"battles", o.battles}},
                      kCommandJson);
    }
    out << "],\n   \"afterChain\":[";
    for (std::size_t n = 0; n < v.afterChain.size(); ++n) {
      // As in the CSV, plays is n + 1.
      out << (n > 0 ? ",\n    " : "\n    ") << JsonLine({{"plays", n + 1}, {"medals", v.afterChain[n]}}, kCommandJson);
    }
    out << "]}";
  }
  out << "\n]}\n";
}

}  // namespace

int RunValueCommand(int argc, const char* const* argv, std::ostream& out) {
  CLI::App app{
      "The value of play (期待値) by start game and after a chain (ヤメ時), computed from the tables. Quit rule: "
      "play until a chain comes, play every chain that follows in the very next Plays, and quit after the first "
      "Play without a chain.",
      "orvelsim-cli value"};
  std::string levelText, format = "table";
  auto* levelOption = app.add_option("--level", levelText, "only setting 1 … 6 (default: all six)");
  app.add_option("--format", format, "table, csv or json (default table)")
      ->check(CLI::IsMember({"table", "csv", "json"}));
  // ParseSubcommand returns a status only when the run should end here, for example after --help,
  // and that status is passed straight back.
  if (const auto help = ParseSubcommand(app, argc, argv, out)) return *help;

  // These are indexes into the six settings, and all six are chosen when --level is absent.
  const std::vector<std::size_t> chosen = ChosenSettings(*levelOption, levelText);
  // All six settings are always computed, and only the chosen ones are copied.
  const auto all = MachinePlayValues();
  std::vector<PlayValue> values;
  for (const std::size_t s : chosen) values.push_back(all[s]);

  if (format == "json") {
    WriteJson(out, values);
  } else if (format == "csv") {
    WriteCsv(out, values);
  } else {
    WriteTable(out, values);
  }
  return 0;
}

}  // namespace orvel::cli
