/*
 * Turns a study's summary into a report for people or programs, plus the rows of the per-day CSV
 * file. WriteStudyReport picks one of three forms: an aligned text table with Japanese captions, a
 * two-part CSV, or a JSON document. The table form is built from the helpers StudyHeading,
 * StudyBalanceRows, StudySettingRows and StudyLossText, which round reals for reading. The CSV and
 * JSON forms write every digit instead. In each form, a study with no finished day leaves the
 * balance figures blank, "-" or null rather than printing numbers.
 */
#include "core/study/StudyReport.h"

#include <algorithm>
#include <cmath>

#include "core/hall/HallSetup.h"
#include "core/io/JsonText.h"
#include "core/io/NumberText.h"
#include "core/io/TextTable.h"

namespace orvel {

namespace {

// A real rounded to `decimals` places for people; programs get every digit.
std::string Rounded(double value, int decimals) {
  // Scales, rounds and scales back: 12.345 to one place is 123.45, which rounds to 123 and gives
  // 12.3.
  const double scale = std::pow(10.0, decimals);
  const double rounded = std::round(value * scale) / scale;
  return RealText(rounded == 0 ? 0.0 : rounded);  // no "-0"
}

std::string Percent(double share, int decimals) { return Rounded(share * 100, decimals) + "%"; }

// A per-game rate shown as odds, rounded to one place: 0.004 per game gives "1/" followed by 250,
// while a NaN rate from seats that never played gives "-".
std::string OneIn(double perGame) {
  if (std::isnan(perGame)) return "-";
  return perGame == 0 ? "0" : "1/" + Rounded(1 / perGame, 1);
}

// A NaN rate, from seats with no games, becomes an empty CSV field.
std::string CsvNumber(double value) { return std::isnan(value) ? "" : RealText(value); }

}  // namespace

std::string StudyHeading(const StudySummary& summary, const StudyHeader& header) {
  std::string days = IntText(summary.days) + "日";
  // A stopped study shows the days it finished against the days planned.
  if (header.partial) days = IntText(summary.days) + " / " + IntText(header.daysPlanned) + "日（中断、途中まで）";
  return "多日シミュレーション：" + days + "　シード " + IntText(header.seed);
}

std::vector<std::pair<std::string, std::string>> StudyBalanceRows(const StudySummary& summary) {
  const BalanceSummary& b = summary.hallMedals;
  // No day finished: the captions with "-".
  const bool none = summary.days == 0;
  auto medals = [none](const std::string& text) { return none ? std::string("-") : text + "枚"; };
  return {{"平均", medals(Rounded(b.mean, 1))}, {"標準偏差", medals(Rounded(b.sd, 1))},
          {"最小", medals(IntText(b.min))},     {"5%", medals(IntText(b.p05))},
          {"25%", medals(IntText(b.p25))},      {"中央値", medals(IntText(b.median))},
          {"75%", medals(IntText(b.p75))},      {"95%", medals(IntText(b.p95))},
          {"最大", medals(IntText(b.max))}};
}

std::vector<StudySettingTexts> StudySettingRows(const StudySummary& summary) {
  std::vector<StudySettingTexts> rows{{"設定", "台数", "ゲーム数", "機械割", "初当り確率", "ボーナス確率"}};
  for (const SettingSummary& s : summary.bySetting) {
    rows.push_back({IntText(s.level), IntText(s.seats), IntText(s.seatGames),
                    std::isnan(s.payoutRate) ? "-" : Percent(s.payoutRate, 2), OneIn(s.firstHitsPerGame),
                    OneIn(s.bonusesPerGame)});
  }
  return rows;
}

std::string StudyLossText(const StudySummary& summary) {
  const BalanceSummary& b = summary.hallMedals;
  // Reports the loss count out of the finished days; the branches below cover none, all and some.
  const std::string of = IntText(summary.days) + "日中" + IntText(b.lossDays) + "日";
  if (summary.days == 0) return "終わった日はありません。";
  if (b.lossDays == 0) return "ホールが負けた日はありません（" + of + "）。";
  if (b.lossDays == summary.days) return "ホールは毎日負けました（" + of + "）。";
  // Reached only when some but not all days were losses; a loss share of 0.25 reads as 25% and
  // about one day in 4.
  return "ホールが負けた日は" + of + "（" + Percent(b.lossShare, 1) + "）、およそ" + Rounded(1 / b.lossShare, 1) +
         "日に1日です。";
}

void WriteStudyReport(std::ostream& out, const StudySummary& summary, const StudyHeader& header, ReportFormat format) {
  const BalanceSummary& b = summary.hallMedals;
  switch (format) {
    case ReportFormat::Table: {
      out << StudyHeading(summary, header) << '\n';
      out << "ホール収支（1日あたり）\n";
      // Captions left, figures right, indented under the heading.
      AlignedTable balance(AlignedTable::FirstColumn::Left, "  ");
      const auto balanceRows = StudyBalanceRows(summary);
      // Two passes: every row is measured before any is written, so each line gets the widths of
      // the widest cell.
      for (const auto& [caption, value] : balanceRows) balance.Measure(std::array{caption, value});
      for (const auto& [caption, value] : balanceRows) out << balance.Line(std::array{caption, value}) << '\n';
      out << StudyLossText(summary) << '\n';
      const auto rows = StudySettingRows(summary);
      AlignedTable settings;
      // Same two-pass measuring for the per-setting table, whose header row counts toward the
      // widths.
      for (const auto& row : rows) settings.Measure(row);
      for (const auto& row : rows) out << settings.Line(row) << '\n';
      break;
    }
    case ReportFormat::Csv:
      out << "days,seed,partial,mean,sd,min,p05,p25,median,p75,p95,max,lossShare\n"
          << IntText(summary.days) << ',' << IntText(header.seed) << ',' << (header.partial ? "true" : "false");
      // With no days the balance figures are left out, not written as zeros.
      if (summary.days > 0) {
        out << ',' << RealText(b.mean) << ',' << RealText(b.sd);
        for (const std::int64_t q : {b.min, b.p05, b.p25, b.median, b.p75, b.p95, b.max}) out << ',' << IntText(q);
        out << ',' << RealText(b.lossShare);
      } else {
        // Ten empty fields, one each for mean, sd, the seven quantiles and lossShare, keeping the
        // row as wide as its header.
        out << ",,,,,,,,,,";
      }
      // A blank line separates the balance table from the per-setting table in the same stream.
      out << "\n\nlevel,seats,seatGames,payoutRate,firstHitsPerGame,bonusesPerGame\n";
      for (const SettingSummary& s : summary.bySetting) {
        out << IntText(s.level) << ',' << IntText(s.seats) << ',' << IntText(s.seatGames) << ','
            << CsvNumber(s.payoutRate) << ',' << CsvNumber(s.firstHitsPerGame) << ',' << CsvNumber(s.bonusesPerGame)
            << '\n';
      }
      break;
    case ReportFormat::Json: {
      // Means and rates in the 15 digits the table rounds from; a rate of
      // seats that never played is null.
      JsonDocumentWriter json(out, JsonStyle{JsonNumbers::FifteenDigits});
      json.Member("days", summary.days);
      json.Member("seed", header.seed);
      json.Member("partial", header.partial);
      // With no finished day the whole balance object is null, not a set of zero figures.
      json.Member("hallMedals", summary.days == 0 ? Json(nullptr)
                                                  : Json{{"mean", b.mean},
                                                         {"sd", b.sd},
                                                         {"min", b.min},
                                                         {"p05", b.p05},
                                                         {"p25", b.p25},
                                                         {"median", b.median},
                                                         {"p75", b.p75},
                                                         {"p95", b.p95},
                                                         {"max", b.max},
                                                         {"lossShare", b.lossShare}});
      json.BeginArray("bySetting");
      for (const SettingSummary& s : summary.bySetting) {
        json.Item({{"level", s.level},
                   {"seats", s.seats},
                   {"seatGames", s.seatGames},
                   {"payoutRate", s.payoutRate},
                   {"firstHitsPerGame", s.firstHitsPerGame},
                   {"bonusesPerGame", s.bonusesPerGame}});
      }
      json.EndArray();
      json.End();
      break;
    }
  }
}

// Must match the fields AppendStudyDayCsvRow writes, in the same order.
const char* StudyDaysCsvHeader() { return "day,seed,hallMedals,hallYen\n"; }

void AppendStudyDayCsvRow(std::string& line, const DayResult& day) {
  AppendIntText(line, day.day);
  line += ',';
  AppendIntText(line, day.seed);
  line += ',';
  AppendIntText(line, day.hallMedals);
  line += ',';
  // The hall's balance in yen: medals times kYenPerMedal, so a day with a hall balance of 100
  // medals gives 100 * kYenPerMedal.
  AppendIntText(line, day.hallMedals * kYenPerMedal);
  line += '\n';
}

}  // namespace orvel
