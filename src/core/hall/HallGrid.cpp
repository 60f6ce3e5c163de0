/*
 * Builds the texts of the seat grid for display. The captions are one fixed set. Each row is one
 * seat's texts, placed by HallGridColumn index and taken from that seat's machine counters and its
 * rate text.
 */
#include "core/hall/HallGrid.h"

#include "core/analysis/ResultTexts.h"
#include "core/hall/Hall.h"
#include "core/hall/HallSetup.h"
#include "core/io/NumberText.h"

namespace orvel {

const HallGridTexts& HallGridCaptions() {
  // Built once on the first call and returned by reference, so every caller shares the same array.
  static const HallGridTexts captions{
      "番台", "設定", "稼働率", "PLAY数1", "PLAY数2", "初当り数", "BB数", "モード", "差メダル", "収支(円)"};
  return captions;
}

HallGridTexts HallGridRow(const Hall& hall, int seat) {
  namespace Column = HallGridColumn;
  const Orvel& m = hall.Machine(seat);
  HallGridTexts row;
  // Seats are indexed from 0 but shown from 1, so seat 0 reads "1".
  row[Column::Seat] = IntText(seat + 1);
  row[Column::Level] = IntText(m.GetLevel());
  row[Column::Rate] = hall.RateText(seat);
  row[Column::PlayCount] = IntText(m.playCount);
  row[Column::SinceBB] = IntText(m.sinceBB);
  row[Column::FirstHitCount] = IntText(m.firstHitCount);
  row[Column::BBCount] = IntText(m.bbCount);
  row[Column::Mode] = ModeName(m.mode);
  row[Column::Medal] = IntText(m.medal);
  // The medal count is widened to 64 bits before multiplying by kYenPerMedal, so a large count
  // cannot overflow; for example, −1500 medals gives −30000 yen.
  row[Column::Yen] = IntText(std::int64_t{m.medal} * kYenPerMedal);
  return row;
}

}  // namespace orvel
