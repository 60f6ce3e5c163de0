/*
 * Reads one seat's play-log CSV into a minor-prize tally and a player filter, estimates the
 * posterior over the settings from them, and writes the result as an aligned table, CSV or JSON.
 * RunEstimateCommand parses the options and refuses any path that is not a regular file. It then
 * hands the stream to ReadPlayLog, which finds the needed columns by their header names and feeds
 * each row to the filter first, then to the tally. EstimateSetting and EstimateNow turn these into
 * the Estimate that all three writers share; only the table also gets each setting's exact
 * figures.
 */
#include "cli/EstimateCommand.h"

#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/CliOptions.h"
#include "cli/CommandOutput.h"
#include "core/analysis/ExactFigures.h"
#include "core/analysis/FigureTexts.h"
#include "core/analysis/PlayLog.h"
#include "core/analysis/PlayValue.h"
#include "core/analysis/ValueTexts.h"
#include "core/io/NumberText.h"
#include "core/io/ShownText.h"
#include "core/io/TextTable.h"
#include "core/io/TextToNumber.h"

namespace orvel::cli {

namespace {

// The columns the estimate reads, by their names in the header.
struct Needed {
  const char* name;
  ResultColumn column;
};
// The order here sets the order of `at` in ReadPlayLog, and decides which column is named when
// several are missing.
constexpr std::array<Needed, 6> kNeeded{{{"medal", ResultColumn::Medal},
                                         {"chainCount", ResultColumn::ChainCount},
                                         {"bbKind", ResultColumn::BBKind},
                                         {"lastKoyaku", ResultColumn::LastKoyaku},
                                         {"sinceBB", ResultColumn::SinceBB},
                                         {"playCount", ResultColumn::PlayCount}}};

// A play log's line is under a hundred bytes; a file whose line is longer
// than this is no play log, however long it goes on (/dev/zero is one line).
constexpr std::size_t kMaxLineBytes = 4096;

// One line without its line end; false after the last. A line longer than
// kMaxLineBytes is read no further and sets `tooLong`.
bool ReadBoundedLine(std::istream& in, std::string& line, bool& tooLong) {
  // getline stores at most size − 1 bytes. A line that has not ended by then leaves failbit set
  // with a nonzero gcount, and that is how a long line is told apart from the end of the file.
  line.resize(kMaxLineBytes + 2);
  in.getline(line.data(), static_cast<std::streamsize>(line.size()));
  const auto count = static_cast<std::size_t>(in.gcount());
  tooLong = in.fail() && !in.eof() && count > 0;
  // Nothing read at the end of input: the last line ended with a newline, or the input is empty.
  if (count == 0 && in.eof()) return false;
  // The line end is counted in gcount when it was read.
  line.resize(in.eof() ? count : count - 1);
  // CR LF line ends lose the CR too, so a header written with them still matches the column names.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

// Splits at every comma, with no quoting. The views point into `line`, which must outlive them. An
// empty line gives one empty field, and "a," gives two: "a" and "".
std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t comma = line.find(',');
    fields.push_back(line.substr(0, comma));
    if (comma == std::string_view::npos) return fields;
    line.remove_prefix(comma + 1);
  }
}

// What every format shows.
struct Estimate {
  SettingEvidence evidence;
  // Held by reference, so an Estimate must not outlive the PlayLogEvidence it was built from.
  const SettingTally& tally;
  SettingEstimate setting;
  MachineNow now;
};

// Two summary lines, then one aligned table: the estimate's header and rows, three rate rows and a
// value row, each with the observed figure first and then one column per setting. The mixed mode
// and value and the quit rule follow.
void WriteTable(std::ostream& out, const Estimate& e, const std::array<ExactFigures, Level::kCount>& figures) {
  out << "記録 " << IntText(e.tally.rows) << " 行　通常 " << IntText(e.tally.ordinaryRows) << " 行　最も有力：設定"
      << IntText(e.setting.mostLikely) << '\n'
      << "判別の根拠：" << EvidenceText(e.evidence) << '\n';
  std::vector<std::vector<std::string>> rows{EstimateHeaders()};
  for (auto& row : EstimateRows(e.tally, e.setting, figures, PrizeRows::All)) rows.push_back(std::move(row));
  // The observed rates beside each setting's exact ones.
  const auto rates = [&](const char* caption, const std::string& observed, auto exact) {
    std::vector<std::string> row{caption, observed};
    for (const ExactFigures& f : figures) row.push_back(exact(f));
    rows.push_back(std::move(row));
  };
  rates("初当り確率", OneInText(e.setting.firstHitProbability),
        [](const ExactFigures& f) { return OneInText(f.firstHitProbability); });
  rates("BB確率", OneInText(e.setting.bbProbability), [](const ExactFigures& f) { return OneInText(f.bbProbability); });
  rates("機械割", PercentText(e.setting.payoutRate), [](const ExactFigures& f) { return PercentText(f.payoutRate); });
  // Given each setting, then mixed over the posterior below.
  std::vector<std::string> value{"この台の期待値", ""};
  for (const double v : e.now.valueBySetting) value.push_back(MedalsText(v));
  rows.push_back(std::move(value));
  WriteAlignedTable(out, rows);
  out << ModeNowText(e.now.modeNow) << '\n'
      << ValueNowText(e.now.valueNow) << '\n'
      << "ヤメ時ルール：" << QuitRuleText() << "。\n";
}

// One row per setting and one mixed over them; the columns of the JSON.
void WriteCsv(std::ostream& out, const Estimate& e) {
  // Every row has the same fields: row, posterior, one per koyaku, logLikelihood, one per mode,
  // valueNow.
  out << "row,posterior";
  for (std::int32_t k = 0; k < Koyaku::kCount; ++k) out << ',' << KoyakuCodeName(k);
  out << ",logLikelihood";
  for (std::int32_t m = 0; m < Mode::kCount; ++m) out << ",modeNow[" << m << ']';
  out << ",valueNow\n実測,";
  for (const std::int64_t n : e.tally.counts) out << ',' << IntText(n);
  // 1 + Mode::kCount + 1 commas leave logLikelihood, every mode and valueNow empty in the observed
  // row, whose posterior was left empty above.
  out << std::string(1 + Mode::kCount + 1, ',') << '\n';
  for (std::size_t s = 0; s < e.setting.posterior.size(); ++s) {
    out << "設定" << s + 1 << ',' << ExactNumber(e.setting.posterior[s]);
    for (const double x : e.setting.expectedCounts[s]) out << ',' << ExactNumber(x);
    out << ',' << ExactNumber(e.setting.logLikelihood[s]);
    for (const double p : e.now.modeBySetting[s]) out << ',' << ExactNumber(p);
    out << ',' << ExactNumber(e.now.valueBySetting[s]) << '\n';
  }
  // With the row's own comma, Koyaku::kCount + 2 commas leave posterior, every koyaku and
  // logLikelihood empty, so the modes land under their headers.
  out << "事後平均," << std::string(Koyaku::kCount + 1, ',');
  for (const double p : e.now.modeNow) out << ',' << ExactNumber(p);
  out << ',' << ExactNumber(e.now.valueNow) << '\n';
}

void WriteJson(std::ostream& out, const Estimate& e) {
  const auto line = [](const Json& value) { return JsonLine(value, kCommandJson); };
  // rows and ordinaryRows are written directly as integers; each array goes through JsonLine on
  // one line, and expectedCounts gets one line per setting.
  out << "{\"rows\":" << e.tally.rows << ", \"ordinaryRows\":" << e.tally.ordinaryRows
      << ",\n \"counts\":" << line(e.tally.counts) << ",\n \"posterior\":" << line(e.setting.posterior)
      << ",\n \"expectedCounts\":[";
  for (std::size_t s = 0; s < e.setting.expectedCounts.size(); ++s) {
    out << (s > 0 ? ",\n  " : "\n  ") << line(e.setting.expectedCounts[s]);
  }
  // A setting that cannot give the log has no finite log-likelihood, which
  // JSON cannot write: null.
  out << "\n ],\n \"evidence\":" << line(e.evidence == SettingEvidence::Player ? "player" : "koyaku")
      << ",\n \"logLikelihood\":" << line(e.setting.logLikelihood) << ",\n \"modeNow\":" << line(e.now.modeNow)
      << ",\n \"valueNow\":" << line(e.now.valueNow) << "}\n";
}

}  // namespace

// Row numbers in the messages count the header as row 1, so the first game is row 2.
PlayLogEvidence ReadPlayLog(std::istream& in, const std::string& name) {
  const auto refuse = [&](std::int64_t row, const std::string& what) {
    throw UsageError{"'" + ShownPath(name) + "' の " + IntText(row) + " 行目：" + what};
  };
  std::string line;
  bool tooLong = false;
  // Checked after every read, so a line that is too long is refused with its row number before its
  // fields are split.
  const auto refuseLong = [&](std::int64_t row) {
    if (tooLong)
      refuse(row, "行が長すぎます（" + IntText(static_cast<std::int64_t>(kMaxLineBytes)) + " バイトまで）。");
  };
  // Only input with no line at all is "empty"; a header with no rows gets the message at the end
  // instead.
  if (!ReadBoundedLine(in, line, tooLong)) throw UsageError{"'" + ShownPath(name) + "' は空です。"};
  refuseLong(1);
  // A byte-order mark, as spreadsheet programs write UTF-8.
  if (line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
  const std::vector<std::string_view> header = SplitFields(line);
  std::array<std::size_t, kNeeded.size()> at{};
  for (std::size_t n = 0; n < kNeeded.size(); ++n) {
    std::size_t c = 0;
    while (c < header.size() && header[c] != kNeeded[n].name) ++c;
    if (c == header.size()) refuse(1, std::string("列 ") + kNeeded[n].name + " がありません。");
    at[n] = c;
  }

  PlayLogEvidence evidence;
  // One entry is reused for every row; each row overwrites the six needed slots, and any other
  // slot keeps its zero.
  PlayLog::Entry entry{};
  std::int64_t row = 1;
  while (ReadBoundedLine(in, line, tooLong)) {
    ++row;
    refuseLong(row);
    const std::vector<std::string_view> fields = SplitFields(line);
    // Every row must have as many fields as the header, even though only six of them are read.
    if (fields.size() != header.size()) {
      refuse(row, "列が " + IntText(static_cast<std::int64_t>(header.size())) + " 個ではなく " +
                      IntText(static_cast<std::int64_t>(fields.size())) + " 個です。");
    }
    for (std::size_t n = 0; n < kNeeded.size(); ++n) {
      const std::string_view text = fields[at[n]];
      std::int32_t value = 0;
      // from_chars takes no leading blank or plus sign and refuses a value outside int32_t.
      // Trailing text ("12x") fails the end check, and an empty field fails text.empty().
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
      if (error != std::errc{} || end != text.data() + text.size() || text.empty()) {
        refuse(row, std::string(kNeeded[n].name) + "：" + NotAnIntegerMessage(ShownText(text)));
      }
      entry[static_cast<std::size_t>(kNeeded[n].column)] = value;
    }
    // The filter checks the codes and how the row follows the ones before.
    if (const auto fault = evidence.filter.Add(entry)) refuse(row, *fault);
    // A row reaches the tally only after the filter has accepted it, so both see the same rows.
    evidence.tally.Add(entry);
  }
  if (evidence.tally.rows == 0) throw UsageError{"'" + ShownPath(name) + "' に記録の行がありません。"};
  return evidence;
}

// IsMember limits both choices, so the branches below only ever see player or koyaku, and table,
// csv or json.
int RunEstimateCommand(int argc, const char* const* argv, std::ostream& out) {
  CLI::App app{
      "The posterior of settings 1 … 6 (設定判別) for one seat's play log, the mode now and the value of "
      "playing on.",
      "orvelsim-cli estimate"};
  std::string path, evidenceName = "player", format = "table";
  app.add_option("LOG.csv", path, "a seat's play log as --log-dir writes it")->required();
  app.add_option("--evidence", evidenceName,
                 "player: everything a player sees (minor prizes, when chains came, their kinds and battles; "
                 "default); koyaku: the minor prizes of ordinary games alone")
      ->check(CLI::IsMember({"player", "koyaku"}));
  app.add_option("--format", format, "table, csv or json (default table)")
      ->check(CLI::IsMember({"table", "csv", "json"}));
  if (const auto help = ParseSubcommand(app, argc, argv, out)) return *help;

  // A folder, a device or a pipe is refused before it is read: /dev/zero
  // would be read for gigabytes to say it is empty.
  std::error_code error;
  // status follows symbolic links, so a link to a regular file is read.
  const auto status = std::filesystem::status(path, error);
  if (error) throw UsageError{"'" + ShownPath(path) + "' を読めません：" + error.message()};
  if (!std::filesystem::is_regular_file(status)) {
    throw UsageError{"'" + ShownPath(path) + "' はファイルではありません（フォルダや装置は読めません）。"};
  }
  // Binary mode keeps the CR bytes, which ReadBoundedLine strips itself.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw UsageError{"'" + ShownPath(path) + "' を読めません。"};
  const PlayLogEvidence read = ReadPlayLog(in, path);
  // Computed once, then shared by the estimate and the table.
  const auto figures = MachineFigures();
  const SettingEvidence evidence = evidenceName == "koyaku" ? SettingEvidence::Koyaku : SettingEvidence::Player;
  const SettingEstimate setting = EstimateSetting(evidence, read.tally, read.filter, figures);
  // The mode and value now come from the filter after the last row, mixed over the posterior just
  // estimated.
  const Estimate estimate{evidence, read.tally, setting,
                          EstimateNow(read.filter, setting.posterior, MachinePlayValues())};
  if (format == "json") {
    WriteJson(out, estimate);
  } else if (format == "csv") {
    WriteCsv(out, estimate);
  } else {
    // IsMember leaves only table here.
    WriteTable(out, estimate, figures);
  }
  return 0;
}

}  // namespace orvel::cli
