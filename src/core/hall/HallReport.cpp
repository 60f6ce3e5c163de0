#include "core/hall/HallReport.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/io/NumberText.h"
#include "core/analysis/PlayLog.h"
#include "core/hall/Hall.h"
#include "core/hall/HallGrid.h"
#include "core/hall/HallSetup.h"
#include "core/io/CsvText.h"
#include "core/io/TextTable.h"

namespace orvel {

namespace {

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          const char* hex = "0123456789abcdef";
          out += "\\u00";
          out += hex[(c >> 4) & 0xF];
          out += hex[c & 0xF];
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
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
      out << "{\n  \"seats\": [";
      for (int seat = 0; seat < hall.SeatCount(); ++seat) {
        const HallGridTexts row = HallGridRow(hall, seat);
        out << (seat > 0 ? ",\n    {" : "\n    {");
        for (std::size_t c = 0; c < keys.size(); ++c) {
          // Numbers stay numbers; the rate is the text as typed, the mode a name.
          const bool text = c == HallGridColumn::Rate || c == HallGridColumn::Mode;
          out << (c > 0 ? ", " : "") << '"' << keys[c] << "\": " << (text ? JsonString(row[c]) : row[c]);
        }
        out << '}';
      }
      out << (hall.SeatCount() > 0 ? "\n  ],\n" : "],\n");
      out << "  \"hallBalance\": {\"medals\": " << IntText(balance) << ", \"yen\": " << IntText(yen) << "}\n}\n";
      break;
    }
  }
}

const char* PlayLogCsvHeader() { return "sinceBB,medal,chainCount,playCount,bbKind,keizokuMode,mode,lastKoyaku\n"; }

void AppendPlayLogCsvRow(std::string& line, const PlayLog::Entry& entry) {
  // to_chars straight into the line: the rows of a long run are most of
  // what writing its log files costs.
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
