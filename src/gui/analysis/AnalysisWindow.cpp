#include "gui/analysis/AnalysisWindow.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QHeaderView>
#include <QStyle>
#include <QTabBar>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QPieSeries>
#include <QPieSlice>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableView>
#include <QTreeView>
#include <QValueAxis>

#include <algorithm>

#include "core/analysis/FigureTexts.h"
#include "core/analysis/ResultTexts.h"
#include "core/analysis/PlayLog.h"
#include "core/model/Codes.h"
#include "gui/analysis/AnalysisLook.h"
#include "gui/analysis/BonusBarChart.h"
#include "gui/analysis/SlumpChart.h"
#include "gui/common/ChartPicture.h"
#include "gui/common/FileDialogs.h"
#include "gui/common/ListCsv.h"
#include "gui/common/ChartLegend.h"
#include "gui/common/CompactTabStyle.h"
#include "gui/common/DisplayScheduler.h"
#include "gui/common/ListColumns.h"
#include "gui/common/TextRowsModel.h"
#include "gui/common/TimeSlice.h"
#include "gui/common/WindowLook.h"
#include "gui/common/ZoomChartView.h"
#include "ui_AnalysisWindow.h"

using namespace Qt::StringLiterals;

namespace orvel {

namespace {

// Games taken in between two looks at the clock while catching up.
constexpr int kChunk = 2048;

// The legend at the right edge of the pie's view, the pie in the rest.
void PlaceChartLegend(QPieSeries* pie, ChartLegend* legend) {
  auto* view = static_cast<QWidget*>(legend->parent());
  const QSize size = legend->sizeHint();
  legend->setGeometry(view->width() - size.width() - 6, (view->height() - size.height()) / 2, size.width(),
                      size.height());
  pie->chart()->setPlotArea(QRectF(2, 2, legend->x() - 8, view->height() - 4));
}

template <std::size_t N>
void FillPie(QPieSeries* pie, ChartLegend* legend, const std::vector<TableRow>& rows,
             const std::array<QColor, N>& colors) {
  if (static_cast<std::size_t>(pie->count()) == std::min(rows.size(), N)) {
    // The same slices with new values: no slice is made again.
    const QList<QPieSlice*> slices = pie->slices();
    for (qsizetype i = 0; i < slices.size(); ++i) slices[i]->setValue(rows[static_cast<std::size_t>(i)].pieValue);
    return;
  }
  pie->clear();
  QList<ChartLegend::Entry> entries;
  for (std::size_t i = 0; i < rows.size() && i < N; ++i) {
    QPieSlice* slice = pie->append(ToQString(rows[i].pieLabel), rows[i].pieValue);
    slice->setColor(colors[i]);
    slice->setBorderColor(Qt::black);
    slice->setLabelVisible(false);
    entries.append({slice->label(), colors[i]});
  }
  legend->SetEntries(entries);
  PlaceChartLegend(pie, legend);
}

QStringList TableTexts(const std::vector<TableRow>& rows, int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) return {};
  return ToQStringList(rows[static_cast<std::size_t>(row)].texts);
}

}  // namespace

AnalysisWindow::AnalysisWindow(QWidget* owner, DisplayScheduler& scheduler)
    : QWidget(owner, Qt::Window), scheduler_(scheduler) {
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

  playModel_ = new TextRowsModel({u"PLAY数"_s, u"PLAY数2"_s, u"絵柄"_s, u"モード"_s, u"メダル数"_s},
                                 [this](int row) { return ResultListViewData(row); }, this);
  bonusModel_ = new TextRowsModel(
      {u"PLAY数"_s, u"PLAY数2"_s, u"絵柄"_s, u"モード"_s, u"終了移行"_s, u"獲得メダル"_s},
      [this](int row) { return ToQStringList(analysis_.BonusRowTexts(static_cast<std::size_t>(row))); }, this);
  modeChangeModel_ = new TextRowsModel(
      {u"PLAY数"_s, u"PLAY数2"_s, u"絵柄"_s, u"モード"_s},
      [this](int row) { return ToQStringList(analysis_.ModeChangeRowTexts(static_cast<std::size_t>(row))); },
      this);
  koyakuModel_ = new TextRowsModel({u"絵柄"_s, u"出現回数"_s, u"出現率"_s, u"出現率(1/X)"_s},
                                   [this](int row) { return TableTexts(koyakuRows_, row); }, this);
  modeStayModel_ = new TextRowsModel({u"モード"_s, u"滞在プレイ数"_s, u"滞在率"_s, u"滞在率(1/X)"_s},
                                     [this](int row) { return TableTexts(modeStayRows_, row); }, this);
  keizokuModel_ = new TextRowsModel({u"継続モード"_s, u"抽選回数"_s, u"抽選率"_s, u"抽選率(1/X)"_s},
                                    [this](int row) { return TableTexts(keizokuRows_, row); }, this);
  QStringList estimateHeaders;
  for (const std::string& header : EstimateHeaders()) estimateHeaders << ToQString(header);
  estimateModel_ = new TextRowsModel(
      estimateHeaders,
      [this](int row) {
        QStringList texts;
        if (row >= 0 && static_cast<std::size_t>(row) < estimateRows_.size()) {
          for (const std::string& text : estimateRows_[static_cast<std::size_t>(row)]) texts << ToQString(text);
        }
        return texts;
      },
      this);

  const ColumnLook count{70, {kWidestCount}};
  SetColumns(ui_->ResultListView, playModel_,
             {count, count, {70, kWidestPatterns}, {70, kWidestModes}, {70, {u"-9999999"_s}}});
  SetColumns(ui_->BBListView, bonusModel_,
             {count, count, {80, kWidestPatterns}, {70, kWidestModes}, {60, kWidestModes}, {70, {u"99999"_s}}});
  SetColumns(ui_->ModeChangeListView, modeChangeModel_,
             {count, count, {80, kWidestPatterns}, {70, kWidestModes}});
  const ColumnLook rate{70, {kWidestRate}};
  const ColumnLook odds{80, {kWidestOdds}};
  PlaceBeside(ui_->KoyakuChart,
              SetColumns(ui_->KoyakuListView, koyakuModel_, {{70, kWidestPatterns}, count, rate, odds}, 8));
  PlaceBeside(ui_->ModeStayChart,
              SetColumns(ui_->ModeStayListView, modeStayModel_, {{70, kWidestModes}, count, rate, odds}, 6));
  PlaceBeside(ui_->KModeChart,
              SetColumns(ui_->KeizokuSelectListView, keizokuModel_, {{70, kWidestModes}, count, rate, odds}, 4));
  // 事後確率 and the eight prizes that tell the settings apart, in a
  // smaller type: nine rows fill the page.
  QFont small = FormFont();
  small.setPixelSize(11);
  ui_->EstimateListView->setFont(small);
  ui_->EstimateListView->horizontalHeader()->setFont(small);
  ui_->EstimateLabel->setFont(small);
  // Counts are sized for seven digits, ten million games: the page has no
  // room for more beside the chart.
  const QString widestCount = u"9999999"_s;
  const ColumnLook expected{40, {widestCount, u"100.00 %"_s}};
  const int listRight = SetColumns(
      ui_->EstimateListView, estimateModel_,
      {{60, kWidestPatterns}, {40, {widestCount}}, expected, expected, expected, expected, expected, expected}, 9);
  {
    // Rows of the small type's height, all nine in view above the line.
    QHeaderView* rows = ui_->EstimateListView->verticalHeader();
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(QFontMetrics(small).height() - 1);
    QRect place = ui_->EstimateListView->geometry();
    place.setHeight(ui_->EstimateListView->horizontalHeader()->sizeHint().height() + 9 * rows->defaultSectionSize() +
                    2 * ui_->EstimateListView->frameWidth());
    ui_->EstimateListView->setGeometry(place);
  }
  PlaceBeside(ui_->EstimateChart, listRight);
  for (QTreeView* list : {ui_->BBListView, ui_->ModeChangeListView}) {
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  }

  slump_ = new SlumpChart(ui_->SlumpChart, analysis_, this);
  bars_ = new BonusBarChart(ui_->SlumpChart2, analysis_, this);
  koyakuPie_ = BuildPie(ui_->KoyakuChart, "KoyakuSeries", koyakuLegend_);
  modeStayPie_ = BuildPie(ui_->ModeStayChart, "ModeStaySeries", modeStayLegend_);
  keizokuPie_ = BuildPie(ui_->KModeChart, "KModeSeries", keizokuLegend_);
  figures_ = MachineFigures();
  BuildEstimateChart();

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
  SetFileNameHint(ui_->SlumpChart, u"スランプグラフ"_s);
  SetFileNameHint(ui_->SlumpChart2, u"ボーナス間Play数"_s);

  // The show catches up, a slice at a time.
  ClearWidgets();
}

QPieSeries* AnalysisWindow::BuildPie(QChartView* view, const char* name, ChartLegend*& legend) {
  auto* chart = new QChart();
  chart->setBackgroundRoundness(0);
  chart->setMargins(QMargins(2, 2, 2, 2));
  chart->legend()->hide();
  auto* pie = new QPieSeries(chart);
  pie->setObjectName(QString::fromLatin1(name));
  pie->setPieSize(0.95);
  chart->addSeries(pie);
  InstallChart(view, chart);
  view->setRenderHint(QPainter::Antialiasing);
  legend = new ChartLegend(view);
  legend->setObjectName(QString::fromLatin1(name).replace(u"Series"_s, u"Legend"_s));
  PlaceChartLegend(pie, legend);
  return pie;
}

void AnalysisWindow::BuildEstimateChart() {
  auto* chart = new QChart();
  StyleChart(chart, QString());
  chart->legend()->hide();
  auto* bars = new QBarSeries(chart);
  bars->setObjectName(u"EstimateSeries"_s);
  estimateSet_ = new QBarSet(u"事後確率"_s, bars);
  estimateSet_->setColor(QColor(0x8EA8FF));
  estimateSet_->setBorderColor(Qt::white);
  // The most likely setting stands out.
  estimateSet_->setSelectedColor(QColor(0xFF4040));
  estimateSet_->append(QList<qreal>(Level::kCount, 0.0));
  bars->append(estimateSet_);
  bars->setBarWidth(0.7);
  chart->addSeries(bars);
  // A small chart: the settings below the bars, the posterior 0 … 100 %
  // without an axis of its own (the list gives the numbers).
  // Bars 1 … 6 from the left. The view is too narrow for Qt Charts to
  // show six category labels unelided, so the title names the order.
  auto* settings = new QCategoryAxis(chart);
  settings->setRange(-0.5, Level::kCount - 0.5);
  settings->setLabelsVisible(false);
  settings->setTitleText(u"設定1～6"_s);
  settings->setGridLineVisible(false);
  SetAxisFonts(settings);
  chart->addAxis(settings, Qt::AlignBottom);
  estimateAxis_ = new QValueAxis(chart);
  estimateAxis_->setRange(0, 100);
  estimateAxis_->setTickCount(3);
  chart->addAxis(estimateAxis_, Qt::AlignLeft);
  // Hidden, it still scales the bars, and leaves the labels below room.
  estimateAxis_->setVisible(false);
  bars->attachAxis(settings);
  bars->attachAxis(estimateAxis_);
  InstallChart(ui_->EstimateChart, chart);
  // The six labels need every pixel of the narrow view.
  chart->setMargins(QMargins(0, 2, 0, 0));
  chart->layout()->setContentsMargins(0, 0, 0, 0);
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
  log_ = nullptr;
  level_ = 0;
  nextGame_ = 0;
  if (ui_) ClearWidgets();
}

void AnalysisWindow::ClearWidgets() {
  shownN_ = 0;
  shownRows_ = 0;
  for (TextRowsModel* model : {playModel_, bonusModel_, modeChangeModel_}) model->SetRowCount(0);
  koyakuRows_.clear();
  modeStayRows_.clear();
  keizokuRows_.clear();
  estimateRows_.clear();
  for (TextRowsModel* model : {koyakuModel_, modeStayModel_, keizokuModel_, estimateModel_}) model->RefreshAll(0);
  for (int level = 0; level < estimateSet_->count(); ++level) estimateSet_->replace(level, 0);
  estimateSet_->deselectAllBars();
  ui_->EstimateLabel->clear();
  for (QPieSeries* pie : {koyakuPie_, modeStayPie_, keizokuPie_}) pie->clear();
  for (ChartLegend* legend : {koyakuLegend_, modeStayLegend_, keizokuLegend_}) legend->SetEntries({});
  slump_->Clear();
  bars_->Clear();
  ui_->Levellabel->clear();
  ui_->ResultLabel->clear();
}

QStringList AnalysisWindow::ResultListViewData(int item) const {
  if (item < 0 || item >= analysis_.rowsEnd()) return {};
  return ToQStringList(analysis_.PlayRowTexts(static_cast<std::size_t>(item)));
}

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
    }
  }
  if (shownN_ == analysis_.N() && analysis_.N() > 0) return true;
  if (slice.Due()) return false;
  if (shownRows_ != analysis_.rowsEnd()) {
    // The lists and bars in a turn of their own: with their painting they
    // are a turn's worth after a long run.
    ShowRows();
    shownRows_ = analysis_.rowsEnd();
    return false;
  }
  ShowTables();
  ShowCharts();
  shownN_ = analysis_.N();
  if (analysis_.N() > 0) {
    ui_->Levellabel->setText(ToQString(SettingText(level_)));
    ui_->ResultLabel->setText(ToQString(analysis_.SummaryText()));
  }
  return true;
}

void AnalysisWindow::ShowRows() {
  playModel_->SetRowCount(analysis_.rowsEnd());

  // The bonus and mode-change lists scroll down as rows come in, so the
  // newest rows are in view. scrollToBottom lays the list out first: a
  // scroll value set before that meets the old, shorter range and stops
  // short.
  const auto grow = [](TextRowsModel* model, QTreeView* view, std::size_t rows) {
    const int added = static_cast<int>(rows) - model->rowCount();
    model->SetRowCount(static_cast<int>(rows));
    if (added > 0) view->scrollToBottom();
  };
  grow(bonusModel_, ui_->BBListView, analysis_.bonusRows().size());
  grow(modeChangeModel_, ui_->ModeChangeListView, analysis_.modeChanges().size());

  bars_->TakeRows();
  slump_->TakeRows();
}

void AnalysisWindow::ShowTables() {
  if (analysis_.N() == 0) return;
  koyakuRows_ = analysis_.KoyakuTable();
  modeStayRows_ = analysis_.ModeTable();
  keizokuRows_ = analysis_.KeizokuTable();
  koyakuModel_->RefreshAll(static_cast<int>(koyakuRows_.size()));
  modeStayModel_->RefreshAll(static_cast<int>(modeStayRows_.size()));
  keizokuModel_->RefreshAll(static_cast<int>(keizokuRows_.size()));
  FillPie(koyakuPie_, koyakuLegend_, koyakuRows_, kKoyakuColors);
  FillPie(modeStayPie_, modeStayLegend_, modeStayRows_, kModeColors);
  FillPie(keizokuPie_, keizokuLegend_, keizokuRows_, kKeizokuColors);
  ShowEstimate();
}

void AnalysisWindow::ShowEstimate() {
  const SettingEstimate estimate = EstimateSetting(settingTally_, figures_);
  estimateRows_ = EstimateRows(settingTally_, estimate, figures_, PrizeRows::Telling);
  estimateModel_->RefreshAll(static_cast<int>(estimateRows_.size()));
  for (std::size_t s = 0; s < estimate.posterior.size(); ++s) {
    estimateSet_->replace(static_cast<int>(s), 100 * estimate.posterior[s]);
  }
  estimateSet_->deselectAllBars();
  estimateSet_->selectBar(estimate.mostLikely - Level::kMin);
  if (level_ >= Level::kMin && level_ <= Level::kMax) {
    ui_->EstimateLabel->setText(
        ToQString(ObservedVersusExactText(estimate, figures_[static_cast<std::size_t>(level_ - Level::kMin)])));
  }
}

void AnalysisWindow::ShowCharts() { slump_->ShowWholeRun(); }

void AnalysisWindow::Che2CheckBoxClick() { slump_->ShowMarker(Marker::Cherry2, ui_->Che2CheckBox->isChecked()); }
void AnalysisWindow::Che4CheckBoxClick() { slump_->ShowMarker(Marker::Cherry4, ui_->Che4CheckBox->isChecked()); }
void AnalysisWindow::SuikaACheckBoxClick() { slump_->ShowMarker(Marker::SuikaA, ui_->SuikaACheckBox->isChecked()); }
void AnalysisWindow::SuikaBCheckBoxClick() { slump_->ShowMarker(Marker::SuikaB, ui_->SuikaBCheckBox->isChecked()); }
void AnalysisWindow::ChanceCheckBoxClick() { slump_->ShowMarker(Marker::Chance, ui_->ChanceCheckBox->isChecked()); }

}  // namespace orvel
