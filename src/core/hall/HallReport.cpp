#include "core/hall/HallReport.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "core/analysis/PlayLog.h"
#include "core/hall/Hall.h"
#include "core/hall/HallGrid.h"
#include "core/hall/HallSetup.h"
#include "core/io/CsvText.h"
#include "core/io/JsonText.h"
#include "core/io/NumberText.h"
#include "core/io/TextTable.h"

namespace orvel {

namespace {

// A whole number of the grid, read back from its text.
std::int64_t WholeNumber(const std::string& text) {
  std::int64_t number = 0;
  std::from_chars(text.data(), text.data() + text.size(), number);
  return number;
}

// The report's rows one at a time, the captions first: a hall of a hundred
// thousand seats is not held as texts all at once.
template <class Visit>
void ForEachRow(const Hall& hall, Visit visit) {
  visit(HallGridCaptions());
  for (int seat = 0; seat < hall.SeatCount(); ++seat) visit(HallGridRow(hall, seat));
}

// Every column right-aligned to its widest text: one pass for the widths,
// one to print.
void WriteTable(std::ostream& out, const Hall& hall) {
  AlignedTable table;
  ForEachRow(hall, [&](const HallGridTexts& row) { table.Measure(row); });
  ForEachRow(hall, [&](const HallGridTexts& row) { out << table.Line(row) << '\n'; });
}

}  // namespace

void WriteHallReport(std::ostream& out, const Hall& hall, ReportFormat format) {
  const std::int64_t balance = -hall.SumMedals();
  const std::int64_t yen = balance * kYenPerMedal;
  switch (format) {
    case ReportFormat::Table:
      WriteTable(out, hall);
      out << "ホール収支：" << IntText(balance) << "枚　" << IntText(yen) << "円\n";
      break;
    case ReportFormat::Csv:
      ForEachRow(hall, [&](const HallGridTexts& row) { out << CsvLine(row) << '\n'; });
      out << "\nホール収支(枚),ホール収支(円)\n" << IntText(balance) << ',' << IntText(yen) << '\n';
      break;
    case ReportFormat::Json: {
      static constexpr std::array<const char*, HallGridColumn::Count> keys{
          "seat", "level", "rate", "playCount", "sinceBB", "firstHitCount", "bbCount", "mode", "medal", "yen"};
      JsonDocumentWriter json(out, JsonStyle{});
      json.BeginArray("seats");
      for (int seat = 0; seat < hall.SeatCount(); ++seat) {
        const HallGridTexts row = HallGridRow(hall, seat);
        Json item = Json::object();
        for (std::size_t c = 0; c < keys.size(); ++c) {
          // Numbers stay numbers; the rate is the text as typed, the mode a name.
          const bool text = c == HallGridColumn::Rate || c == HallGridColumn::Mode;
          item[keys[c]] = text ? Json(row[c]) : Json(WholeNumber(row[c]));
        }
        json.Item(item);
      }
      json.EndArray();
      json.Member("hallBalance", {{"medals", balance}, {"yen", yen}});
      json.End();
      break;
    }
  }
}

const char* PlayLogCsvHeader() { return "sinceBB,medal,chainCount,playCount,bbKind,keizokuMode,mode,lastKoyaku\n"; }

void AppendPlayLogCsvRow(std::string& line, const PlayLog::Entry& entry) {
  // Straight into the line: the rows of a long run are most of what
  // writing its log files costs.
  for (std::size_t c = 0; c < entry.size(); ++c) {
    if (c > 0) line += ',';
    AppendIntText(line, entry[c]);
  }
  line += '\n';
}

void WritePlayLogCsv(std::ostream& out, const PlayLog& log) {
  out << PlayLogCsvHeader();
  std::array<std::span<const std::int32_t>, PlayLog::kColumns> columns;
  for (int c = 0; c < PlayLog::kColumns; ++c) {
    columns[static_cast<std::size_t>(c)] = log.Column(static_cast<ResultColumn>(c));
  }
  std::string line;
  PlayLog::Entry entry{};
  for (std::size_t i = 0; i < static_cast<std::size_t>(log.Length()); ++i) {
    for (std::size_t c = 0; c < columns.size(); ++c) entry[c] = columns[c][i];
    line.clear();
    AppendPlayLogCsvRow(line, entry);
    out << line;
  }
}

}  // namespace orvel
