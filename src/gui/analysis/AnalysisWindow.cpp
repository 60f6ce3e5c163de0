#include "gui/analysis/AnalysisWindow.h"

#include <QChartView>
#include <QCheckBox>
#include <QLabel>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QTreeView>

#include <algorithm>

#include "core/analysis/PlayLog.h"
#include "core/analysis/ResultTexts.h"
#include "gui/analysis/BonusBarChart.h"
#include "gui/analysis/PlayLists.h"
#include "gui/analysis/RateTablePage.h"
#include "gui/analysis/SettingEstimatePage.h"
#include "gui/analysis/SlumpChart.h"
#include "gui/common/ChartPicture.h"
#include "gui/common/CompactTabStyle.h"
#include "gui/common/CoreTexts.h"
#include "gui/common/DisplayScheduler.h"
#include "gui/common/FileDialogs.h"
#include "gui/common/ListCsv.h"
#include "gui/common/TimeSlice.h"
#include "gui/common/WindowLook.h"
#include "gui/common/ZoomChartView.h"
#include "ui_AnalysisWindow.h"

using namespace Qt::StringLiterals;

namespace orvel {

namespace {

// Games taken in between two looks at the clock while catching up.
constexpr int kChunk = 2048;

}  // namespace

AnalysisWindow::AnalysisWindow(QWidget* owner, DisplayScheduler& scheduler, std::shared_ptr<const MachineTables> tables)
    : QWidget(owner, Qt::Window), machineTables_(std::move(tables)), scheduler_(scheduler) {
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setWindowTitle(u"Orvelsim"_s);
  setFixedSize(606, 716);
  setFont(FormFont());
  ClearResult();
  // A hidden window waits for its show.
  scheduler_.Add(this, [this](const TimeSlice& slice) { return !ui_ || !isVisible() || CatchUp(slice); });
}

AnalysisWindow::~AnalysisWindow() {
  scheduler_.Remove(this);
  // The views ask their models for rows while they are torn down, and the
  // models read analysis_: the children go first, while it still exists.
  hide();
  qDeleteAll(findChildren<QObject*>(Qt::FindDirectChildrenOnly));
}

void AnalysisWindow::EnsureBuilt() {
  if (ui_) return;
  ui_ = std::make_unique<Ui::AnalysisWindow>();
  // setupUi sets the design's caption: the one the hall gave this seat stays.
  const QString title = windowTitle();
  ui_->setupUi(this);
  setWindowTitle(title);
  setFixedSize(606, 716);
  // Seven page titles fit the window's width only with narrower tab margins.
  // The style belongs to the tab bar, which outlives every use of it.
  auto* tabs = ui_->PageControl1->findChild<QTabBar*>();
  auto* compact = new CompactTabStyle(12);
  compact->setParent(tabs);
  tabs->setStyle(compact);
  // Room for names longer than the design's (a translation's).
  FitRow({ui_->Che2CheckBox, ui_->Che4CheckBox, ui_->SuikaACheckBox, ui_->SuikaBCheckBox, ui_->ChanceCheckBox}, 12);

  lists_ = new PlayLists({ui_->ResultListView, ui_->BBListView, ui_->ModeChangeListView}, analysis_, this);
  tables_ = {
      new RateTablePage(RateTablePage::Table::Koyaku, ui_->KoyakuListView, ui_->KoyakuChart, analysis_, this),
      new RateTablePage(RateTablePage::Table::ModeStay, ui_->ModeStayListView, ui_->ModeStayChart, analysis_, this),
      new RateTablePage(RateTablePage::Table::Keizoku, ui_->KeizokuSelectListView, ui_->KModeChart, analysis_, this)};
  estimate_ =
      new SettingEstimatePage({ui_->EstimateListView, ui_->EvidenceKindBox, ui_->EstimateTabs, ui_->EstimateChart,
                               ui_->ModeNowListView, ui_->EstimateLabel, ui_->ValueNowLabel, ui_->TrueModeLabel},
                              machineTables_, this);
  slump_ = new SlumpChart(ui_->SlumpChart, analysis_, this);
  bars_ = new BonusBarChart(ui_->SlumpChart2, analysis_, this);

  // Two panels, 400 and 50 pixels; the second centred. Nothing is written.
  AddStatusPanel(ui_->StatusBar1, u"StatusPanel1"_s, 400);
  AddStatusPanel(ui_->StatusBar1, u"StatusPanel2"_s, 50, Qt::AlignCenter);

  connect(ui_->Che2CheckBox, &QCheckBox::clicked, this, &AnalysisWindow::Che2CheckBoxClick);
  connect(ui_->Che4CheckBox, &QCheckBox::clicked, this, &AnalysisWindow::Che4CheckBoxClick);
  connect(ui_->SuikaACheckBox, &QCheckBox::clicked, this, &AnalysisWindow::SuikaACheckBoxClick);
  connect(ui_->SuikaBCheckBox, &QCheckBox::clicked, this, &AnalysisWindow::SuikaBCheckBoxClick);
  connect(ui_->ChanceCheckBox, &QCheckBox::clicked, this, &AnalysisWindow::ChanceCheckBoxClick);

  // Every list and chart can be taken to other programs.
  for (QAbstractItemView* list : std::initializer_list<QAbstractItemView*>{
           ui_->ResultListView, ui_->BBListView, ui_->ModeChangeListView, ui_->KoyakuListView, ui_->ModeStayListView,
           ui_->KeizokuSelectListView}) {
    AddListCsvMenu(list);
  }
  for (QChartView* chart : std::initializer_list<QChartView*>{ui_->SlumpChart, ui_->SlumpChart2, ui_->KoyakuChart,
                                                              ui_->ModeStayChart, ui_->KModeChart}) {
    AddChartMenu(chart);
  }
  // The lists and pies are named by their tab page; these two share none.
  SetFileNameHint(ui_->SlumpChart, tr("スランプグラフ"));
  SetFileNameHint(ui_->SlumpChart2, tr("ボーナス間Play数"));

  // The show catches up, a slice at a time.
  ClearWidgets();
}

void AnalysisWindow::UpdateResult(int first, int last, int level, const PlayLog& log) {
  analysis_.TakeTallies(log, first, last);
  settingTally_.TakeIn(log, first, last);
  log_ = &log;
  level_ = level;
  nextGame_ = last + 1;
  if (ui_ && isVisible()) scheduler_.MarkStale(this);
}

bool AnalysisWindow::caughtUp() const {
  return !ui_ || !isVisible() || (shownN_ == analysis_.N() && analysis_.rowsEnd() == analysis_.talliedEnd());
}

void AnalysisWindow::ClearResult() {
  analysis_.Clear();
  settingTally_ = {};
  filter_.reset();
  filterFault_.clear();
  log_ = nullptr;
  level_ = 0;
  nextGame_ = 0;
  if (ui_) ClearWidgets();
}

void AnalysisWindow::ClearWidgets() {
  shownN_ = 0;
  shownRows_ = 0;
  lists_->Clear();
  for (RateTablePage* table : tables_) table->Clear();
  estimate_->Clear();
  slump_->Clear();
  bars_->Clear();
  ui_->Levellabel->clear();
  ui_->ResultLabel->clear();
}

QStringList AnalysisWindow::ResultListViewData(int item) const { return PlayLists::PlayRowTexts(analysis_, item); }

void AnalysisWindow::setVisible(bool visible) {
  if (visible) EnsureBuilt();
  QWidget::setVisible(visible);
}

void AnalysisWindow::showEvent(QShowEvent* event) {
  if (!centred_) {
    CentreOnScreen(this);
    centred_ = true;
  }
  // In the scheduler's turns, after the window has been drawn once: a
  // window opened after a long run must not hold the events up.
  scheduler_.MarkStale(this);
  QWidget::showEvent(event);
}

bool AnalysisWindow::CatchUp(const TimeSlice& slice) {
  if (!ui_) return true;
  // Three steps, each left for the next turn when the slice is used up:
  // taking the rows in, the lists and bars, the tables, charts and labels.
  if (log_ != nullptr) {
    // Rows to take in beyond those there (a window opened after a long run):
    // all the room at once. A run's refreshes add a few, grown as usual.
    if (analysis_.talliedEnd() - analysis_.rowsEnd() > analysis_.rowsEnd())
      analysis_.ReserveRows(analysis_.talliedEnd());
    while (analysis_.rowsEnd() < analysis_.talliedEnd()) {
      if (slice.Due()) return false;
      const int from = analysis_.rowsEnd();
      const int to = std::min(analysis_.talliedEnd() - 1, from + kChunk - 1);
      analysis_.TakeRows(*log_, from, to);
      if (!filter_) filter_.emplace(machineTables_->laws());
      if (filterFault_.empty()) {
        if (const auto fault = filter_->TakeIn(*log_, from, to)) {
          filterFault_ = std::to_string(filter_->rows() + 1) + " 行目：" + *fault;
        }
      }
    }
  }
  if (shownN_ == analysis_.N() && analysis_.N() > 0) return true;
  if (slice.Due()) return false;
  if (shownRows_ != analysis_.rowsEnd()) {
    // The lists and bars in a turn of their own: with their painting they
    // are a turn's worth after a long run.
    ShowRows();
    return false;
  }
  ShowResult();
  shownN_ = analysis_.N();
  return true;
}

void AnalysisWindow::ShowRows() {
  lists_->ShowRows();
  bars_->TakeRows();
  slump_->TakeRows();
  shownRows_ = analysis_.rowsEnd();
}

void AnalysisWindow::ShowResult() {
  if (analysis_.N() == 0) return;
  for (RateTablePage* table : tables_) table->Show();
  if (!filter_) filter_.emplace(machineTables_->laws());
  const int trueMode = log_->At(ResultColumn::Mode, analysis_.N() - 1);
  estimate_->Show(settingTally_, *filter_, level_, trueMode, filterFault_);
  slump_->ShowWholeRun();
  ui_->Levellabel->setText(CoreText(SettingText(level_)));
  ui_->ResultLabel->setText(CoreText(analysis_.SummaryText()));
}

void AnalysisWindow::Che2CheckBoxClick() { slump_->ShowMarker(Marker::Cherry2, ui_->Che2CheckBox->isChecked()); }
void AnalysisWindow::Che4CheckBoxClick() { slump_->ShowMarker(Marker::Cherry4, ui_->Che4CheckBox->isChecked()); }
void AnalysisWindow::SuikaACheckBoxClick() { slump_->ShowMarker(Marker::SuikaA, ui_->SuikaACheckBox->isChecked()); }
void AnalysisWindow::SuikaBCheckBoxClick() { slump_->ShowMarker(Marker::SuikaB, ui_->SuikaBCheckBox->isChecked()); }
void AnalysisWindow::ChanceCheckBoxClick() { slump_->ShowMarker(Marker::Chance, ui_->ChanceCheckBox->isChecked()); }

}  // namespace orvel
