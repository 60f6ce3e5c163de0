/*
 * Prints the machine's exact figures for all six settings, or for the one --level picks, as an
 * aligned table, CSV or JSON. RunFiguresCommand parses the options, uses ChosenSettings to pick
 * entries from MachineFigures, and hands the resulting vector to one writer. The three writers
 * list the figures in the same order.
 */
#include "cli/FiguresCommand.h"

#include <sstream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/CommandOutput.h"
#include "core/analysis/ExactFigures.h"
#include "core/analysis/FigureTexts.h"
#include "core/io/NumberText.h"
#include "core/io/TextTable.h"

namespace orvel::cli {

namespace {

void WriteTable(std::ostream& out, const std::vector<ExactFigures>& figures) {
  // The header row starts with one empty cell above the captions, then 設定n for each chosen
  // setting. Each FigureRows row gets its caption put in front, so that its cells line up under
  // those headers.
  std::vector<std::vector<std::string>> rows{{""}};
  for (const ExactFigures& f : figures) rows.front().push_back("設定" + IntText(f.level));
  for (FigureRow& row : FigureRows(figures)) {
    row.texts.insert(row.texts.begin(), row.caption);
    rows.push_back(std::move(row.texts));
  }
  WriteAlignedTable(out, rows);
}

// The JSON keys, the arrays as one column per element: modeShares[0] ….
std::vector<std::string> CsvHeader() {
  // This order and the array counts must match what WriteCsv writes for each row; otherwise values
  // fall under the wrong header.
  std::vector<std::string> names{"level",         "firstHitProbability", "bbProbability",  "battlesPerChain",
                                 "medalsPerPlay", "payoutRate",          "ceilingPerChain"};
  // indexed("modeShares", 3) would add modeShares[0], modeShares[1] and modeShares[2].
  const auto indexed = [&](const char* key, int count) {
    for (int i = 0; i < count; ++i) names.push_back(std::string(key) + "[" + IntText(i) + "]");
  };
  indexed("modeShares", Mode::kCount);
  indexed("continuationShares", KeizokuMode::kCount);
  indexed("koyakuPerNormalGame", Koyaku::kCount);
  return names;
}

void WriteCsv(std::ostream& out, const std::vector<ExactFigures>& figures) {
  const std::vector<std::string> header = CsvHeader();
  for (std::size_t c = 0; c < header.size(); ++c) out << (c > 0 ? "," : "") << header[c];
  out << '\n';
  for (const ExactFigures& f : figures) {
    // level is written as it is; every other figure goes through ExactNumber, in full.
    out << f.level;
    for (const double v : {f.firstHitProbability, f.bbProbability, f.battlesPerChain, f.medalsPerPlay, f.payoutRate,
                           f.ceilingPerChain}) {
      out << ',' << ExactNumber(v);
    }
    for (const double v : f.modeShares) out << ',' << ExactNumber(v);
    for (const double v : f.continuationShares) out << ',' << ExactNumber(v);
    for (const double v : f.koyakuPerNormalGame) out << ',' << ExactNumber(v);
    out << '\n';
  }
}

void WriteJson(std::ostream& out, const std::vector<ExactFigures>& figures) {
  out << "{\"settings\":[";
  for (std::size_t i = 0; i < figures.size(); ++i) {
    const ExactFigures& f = figures[i];
    // Each setting is one JSON object on its own line: the first after the opening bracket, the
    // rest after a comma.
    out << (i > 0 ? ",\n  " : "\n  ")
        << JsonLine({{"level", f.level},
                     {"firstHitProbability", f.firstHitProbability},
                     {"bbProbability", f.bbProbability},
                     {"battlesPerChain", f.battlesPerChain},
                     {"medalsPerPlay", f.medalsPerPlay},
                     {"payoutRate", f.payoutRate},
                     {"ceilingPerChain", f.ceilingPerChain},
                     {"modeShares", f.modeShares},
                     {"continuationShares", f.continuationShares},
                     {"koyakuPerNormalGame", f.koyakuPerNormalGame}},
                    kCommandJson);
  }
  out << "\n]}\n";
}

}  // namespace

int RunFiguresCommand(int argc, const char* const* argv, std::ostream& out) {
  CLI::App app{"The machine's exact long-run figures (解析値) per setting, computed from its tables.",
               "orvelsim-cli figures"};
  std::string levelText, format = "table";
  // The value stays text so that ChosenSettings words its own refusal; the option tells it whether
  // --level was given at all.
  auto* levelOption = app.add_option("--level", levelText, "only setting 1 … 6 (default: all six)");
  app.add_option("--format", format, "table, csv or json (default table)")
      ->check(CLI::IsMember({"table", "csv", "json"}));
  if (const auto help = ParseSubcommand(app, argc, argv, out)) return *help;

  std::vector<ExactFigures> figures;
  const auto all = MachineFigures();
  // Without --level all six are copied, in order from setting 1.
  for (const std::size_t s : ChosenSettings(*levelOption, levelText)) figures.push_back(all[s]);

  if (format == "json") {
    WriteJson(out, figures);
  } else if (format == "csv") {
    WriteCsv(out, figures);
  } else {
    WriteTable(out, figures);
  }
  return 0;
}

}  // namespace orvel::cli
