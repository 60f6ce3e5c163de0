// The analysis take-in: its cost must follow the entries taken in, not the
// length of the log they sit in.
#include <benchmark/benchmark.h>

#include "core/analysis/ExactFigures.h"
#include "core/analysis/FigureTexts.h"
#include "core/analysis/MachineTables.h"
#include "core/analysis/PlayLog.h"
#include "core/analysis/PlayValue.h"
#include "core/analysis/PlayerFilter.h"
#include "core/analysis/ResultAnalysis.h"
#include "core/analysis/SettingEstimate.h"
#include "core/analysis/ValueTexts.h"
#include "core/model/Orvel.h"
#include "core/model/Random.h"

namespace {

void FillLog(orvel::PlayLog& log, int games) {
  orvel::Orvel machine;
  orvel::SeedRandom(2024);
  machine.SetLevel(6);
  for (int i = 0; i < games; ++i) {
    machine.Play();
    log.Append(machine);
  }
}

// Fifty new entries at the end of a log of range(0) entries.
void BM_TakeInLast50(benchmark::State& state) {
  orvel::PlayLog log;
  const int games = static_cast<int>(state.range(0));
  FillLog(log, games);
  orvel::ResultAnalysis analysis;
  for (auto _ : state) {
    analysis.Clear();
    analysis.TakeIn(log, games - 50, games - 1);
    benchmark::DoNotOptimize(analysis.stats());
  }
}
BENCHMARK(BM_TakeInLast50)->Arg(1000)->Arg(1000000);

// A window refreshed every 50 games over a whole run of range(0) games,
// with tables and summary derived at every refresh.
void BM_RefreshEvery50(benchmark::State& state) {
  orvel::PlayLog log;
  const int games = static_cast<int>(state.range(0));
  FillLog(log, games);
  for (auto _ : state) {
    orvel::ResultAnalysis analysis;
    for (int first = 0; first < games; first += 50) {
      analysis.TakeIn(log, first, first + 49);
      benchmark::DoNotOptimize(analysis.KoyakuTable());
      benchmark::DoNotOptimize(analysis.SummaryText());
    }
  }
  state.SetItemsProcessed(state.iterations() * games);
}
BENCHMARK(BM_RefreshEvery50)->Arg(8000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The exact figures of all six settings, as the CLI, every analysis window
// and the 解析値 window compute them once.
void BM_MachineFigures(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(orvel::MachineFigures());
}
BENCHMARK(BM_MachineFigures)->Unit(benchmark::kMillisecond);

// The 設定判別 page's refresh: fifty entries tallied at the end of a log of
// range(0) entries and the posterior made anew. Its cost must not follow
// the log's length.
void BM_EstimateLast50(benchmark::State& state) {
  orvel::PlayLog log;
  const int games = static_cast<int>(state.range(0));
  FillLog(log, games);
  const auto figures = orvel::MachineFigures();
  orvel::SettingTally tally;
  for (auto _ : state) {
    tally.TakeIn(log, games - 50, games - 1);
    benchmark::DoNotOptimize(orvel::EstimateSetting(tally, figures));
  }
}
BENCHMARK(BM_EstimateLast50)->Arg(1000)->Arg(1000000);

// The forward filter over what a player sees: one row, all six settings.
void BM_PlayerFilterPerRow(benchmark::State& state) {
  orvel::PlayLog log;
  constexpr int kGames = 100000;
  FillLog(log, kGames);
  orvel::PlayerFilter filter;
  int next = 0;
  for (auto _ : state) {
    if (next == kGames) {
      state.PauseTiming();
      filter = orvel::PlayerFilter();
      next = 0;
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(filter.TakeIn(log, next, next));
    ++next;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlayerFilterPerRow);

// The 設定判別 page's refresh with the player evidence: fifty new rows
// filtered at the end of a log of range(0) rows, the posterior, the mode
// now and the value now. Its cost must not follow the log's length.
void BM_PlayerEstimateLast50(benchmark::State& state) {
  orvel::PlayLog log;
  const int games = static_cast<int>(state.range(0));
  FillLog(log, games);
  const auto figures = orvel::MachineFigures();
  const auto values = orvel::MachinePlayValues();
  orvel::PlayerFilter before;
  orvel::SettingTally tallyBefore;
  before.TakeIn(log, 0, games - 51);
  tallyBefore.TakeIn(log, 0, games - 51);
  for (auto _ : state) {
    state.PauseTiming();
    orvel::PlayerFilter filter = before;
    orvel::SettingTally tally = tallyBefore;
    state.ResumeTiming();
    filter.TakeIn(log, games - 50, games - 1);
    tally.TakeIn(log, games - 50, games - 1);
    const auto e = orvel::EstimateSetting(orvel::SettingEvidence::Player, tally, filter, figures);
    benchmark::DoNotOptimize(orvel::EstimateNow(filter, e.posterior, values));
  }
}
BENCHMARK(BM_PlayerEstimateLast50)->Arg(1000)->Arg(1000000);

// The value tables of all six settings, as the CLI and a window compute
// them once.
void BM_MachinePlayValues(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(orvel::MachinePlayValues());
}
BENCHMARK(BM_MachinePlayValues)->Unit(benchmark::kMillisecond);

// The 設定判別 page's refresh as the window makes it: fifty new rows taken
// into the tally and the player's filter at the end of a log of range(0)
// rows, then for both evidence kinds the posterior, the list's texts, the
// mode now and the value now, and the texts of the one shown (the widgets
// then only take the texts). Its cost must not follow the log's length.
void BM_SettingEstimatePageRefresh(benchmark::State& state) {
  orvel::PlayLog log;
  const int games = static_cast<int>(state.range(0));
  FillLog(log, games);
  const orvel::MachineTables tables;
  const auto& figures = tables.figures();
  const auto& values = tables.values();
  orvel::PlayerFilter filterBefore(tables.laws());
  orvel::SettingTally tallyBefore;
  filterBefore.TakeIn(log, 0, games - 51);
  tallyBefore.TakeIn(log, 0, games - 51);
  for (auto _ : state) {
    state.PauseTiming();
    orvel::PlayerFilter filter = filterBefore;
    orvel::SettingTally tally = tallyBefore;
    state.ResumeTiming();
    filter.TakeIn(log, games - 50, games - 1);
    tally.TakeIn(log, games - 50, games - 1);
    for (const auto kind : {orvel::SettingEvidence::Player, orvel::SettingEvidence::Koyaku}) {
      const auto estimate = orvel::EstimateSetting(kind, tally, filter, figures);
      benchmark::DoNotOptimize(orvel::EstimateRows(tally, estimate, figures, orvel::PrizeRows::Telling));
      const orvel::MachineNow now = orvel::EstimateNow(filter, estimate.posterior, values);
      if (kind == orvel::SettingEvidence::Player) {
        for (const double p : now.modeNow) benchmark::DoNotOptimize(orvel::PercentText(p, 1));
        benchmark::DoNotOptimize(orvel::ValueNowText(now.valueNow));
      }
    }
  }
}
BENCHMARK(BM_SettingEstimatePageRefresh)->Arg(1000)->Arg(1000000);

// What a window's first 設定判別 refresh computes before its estimate when
// it has tables of its own (a machine for the laws, the figures, the value
// tables), and when it shares tables already computed (the hall's): only
// the filter, made on the shared laws.
void BM_FirstRefreshOwnTables(benchmark::State& state) {
  for (auto _ : state) {
    const orvel::MachineTables tables;
    orvel::PlayerFilter filter(tables.laws());
    benchmark::DoNotOptimize(tables.figures());
    benchmark::DoNotOptimize(tables.values());
    benchmark::DoNotOptimize(filter);
  }
}
BENCHMARK(BM_FirstRefreshOwnTables)->Unit(benchmark::kMillisecond);

void BM_FirstRefreshSharedTables(benchmark::State& state) {
  const orvel::MachineTables tables;
  tables.values();
  for (auto _ : state) {
    orvel::PlayerFilter filter(tables.laws());
    benchmark::DoNotOptimize(tables.figures());
    benchmark::DoNotOptimize(tables.values());
    benchmark::DoNotOptimize(filter);
  }
}
BENCHMARK(BM_FirstRefreshSharedTables);

// The machine's laws alone (a machine built for its tables).
void BM_MachineLaws(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(orvel::MachineLaws());
}
BENCHMARK(BM_MachineLaws)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
