#include "gui/analysis/AnalysisWindow.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QHeaderView>
#include <QStyle>
#include <QTabBar>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QScatterSeries>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableView>
#include <QTreeView>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

#include "core/analysis/FigureTexts.h"
#include "core/analysis/ResultTexts.h"
#include "core/analysis/PlayLog.h"
#include "core/model/Codes.h"
#include "gui/analysis/AnalysisLook.h"
#include "gui/common/ChartPicture.h"
#include "gui/common/FileDialogs.h"
#include "gui/common/ListCsv.h"
#include "gui/common/ChartLegend.h"
#include "gui/common/CompactTabStyle.h"
#include "gui/common/DisplayScheduler.h"
#include "gui/common/ListColumns.h"
#include "gui/common/TextRowsModel.h"
#include "gui/common/TimeSlice.h"
#include "gui/common/VisibleLine.h"
#include "gui/common/WindowLook.h"
#include "gui/common/ZoomChartView.h"
#include "ui_AnalysisWindow.h"

using namespace Qt::StringLiterals;

namespace orvel {

namespace {

// Games taken in between two looks at the clock while catching up.
constexpr int kChunk = 2048;

// The bar chart shows at least this many places: a run's first bonuses
// stand at the left under labels 1 … 10 rather than as one wide block.
constexpr int kMinBarPlaces = 10;
// Bars narrower than this (pixels) get no white outline: it would cover
// their fill.
constexpr double kOutlinedBarWidth = 6;
// The height a value mark takes above its bar (pixels).
constexpr double kBarValueRoom = 12;

struct MarkerLook {
  const char* name;
  QString title;
  QScatterSeries::MarkerShape shape;
  QColor color;
  ChartLegend::Shape legendShape;
};

// In drawing order: Cherry4, Suika_A, Suika_B, Chance, Cherry2.
const std::array<std::pair<Marker, MarkerLook>, 5> kMarkerLooks{{
    {Marker::Cherry4, {"Cherry4", u"4枚チェリー"_s, QScatterSeries::MarkerShapeCircle, QColor(0xFF00FF),
                       ChartLegend::Shape::Circle}},
    {Marker::SuikaA, {"Suika_A", u"スイカA"_s, QScatterSeries::MarkerShapeTriangle, QColor(0x00FF00),
                      ChartLegend::Shape::Triangle}},
    {Marker::SuikaB, {"Suika_B", u"スイカB"_s, QScatterSeries::MarkerShapeTriangle, QColor(0x008000),
                      ChartLegend::Shape::Triangle}},
    {Marker::Chance, {"Chance", u"チャンス目"_s, QScatterSeries::MarkerShapeRotatedRectangle, QColor(0xFFFFFF),
                      ChartLegend::Shape::Diamond}},
    {Marker::Cherry2, {"Cherry2", u"2枚チェリー"_s, QScatterSeries::MarkerShapeCircle, QColor(0xFF0000),
                       ChartLegend::Shape::Circle}},
}};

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

  BuildSlumpChart();
  BuildBarChart();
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

void AnalysisWindow::BuildSlumpChart() {
  slumpChart_ = new QChart();
  slumpChart_->setObjectName(u"SlumpChartChart"_s);
  StyleChart(slumpChart_, u"スランプグラフ"_s);
  slumpChart_->setAnimationOptions(QChart::NoAnimation);

  playAxis_ = AddIntegerAxis(slumpChart_, u"play"_s, Qt::AlignBottom);
  medalAxis_ = AddIntegerAxis(slumpChart_, u"Medal"_s, Qt::AlignLeft);
  modeAxis_ = AddIntegerAxis(slumpChart_, u"滞在モード"_s, Qt::AlignRight);
  modeAxis_->setTickCount(Mode::kCount);
  ShowEmptyRange();

  modeSeries_ = new QLineSeries(slumpChart_);
  modeSeries_->setObjectName(u"ModeSeries"_s);
  modeSeries_->setColor(QColor(0x0080FF));
  slumpSeries_ = new QLineSeries(slumpChart_);
  slumpSeries_->setObjectName(u"SlumpSeries"_s);
  slumpSeries_->setPen(SlumpPen());
  slumpChart_->addSeries(modeSeries_);
  slumpChart_->addSeries(slumpSeries_);
  modeSeries_->attachAxis(playAxis_);
  modeSeries_->attachAxis(modeAxis_);
  slumpSeries_->attachAxis(playAxis_);
  slumpSeries_->attachAxis(medalAxis_);

  for (const auto& [marker, look] : kMarkerLooks) {
    auto* series = new QScatterSeries(slumpChart_);
    series->setObjectName(QString::fromLatin1(look.name));
    series->setName(look.title);
    series->setMarkerShape(look.shape);
    series->setMarkerSize(7);
    series->setColor(look.color);
    series->setBorderColor(Qt::black);
    slumpChart_->addSeries(series);
    series->attachAxis(playAxis_);
    series->attachAxis(medalAxis_);
    series->setVisible(false);
    markerSeries_[static_cast<std::size_t>(marker)] = series;
  }

  // The markers on show are listed at the plot's top right, over the plot:
  // ticking one never narrows the plot. The two lines stay out of it.
  slumpChart_->legend()->hide();
  markerLegend_ = new ChartLegend(ui_->SlumpChart);
  markerLegend_->setObjectName(u"MarkerLegend"_s);
  markerLegend_->setContentsMargins(4, 2, 4, 2);
  QPalette translucent = markerLegend_->palette();
  translucent.setColor(QPalette::Window, QColor(255, 255, 255, 220));
  markerLegend_->setPalette(translucent);
  markerLegend_->setAutoFillBackground(true);
  markerLegend_->hide();  // no marker is on show yet
  connect(slumpChart_, &QChart::plotAreaChanged, this, &AnalysisWindow::PlaceMarkerLegend);

  InstallChart(ui_->SlumpChart, slumpChart_);
  ui_->SlumpChart->AddHint(u"Label4"_s, 12);
  // Readable numbers on both axes however far the user zooms in.
  ui_->SlumpChart->KeepRoundTicks(playAxis_, 6);
  ui_->SlumpChart->KeepRoundTicks(medalAxis_, 6);
  // A zoom or scroll moves every axis; the mode axis stays 0 … 5. A
  // right-click without a drag shows the whole run again, not the ranges
  // from before the first zoom.
  connect(ui_->SlumpChart, &ZoomChartView::userChangedRange, this, [this] {
    modeAxis_->setRange(Mode::Hamari, Mode::BonusOrvel);
    DrawRange(playAxis_->min(), playAxis_->max());
  });
  connect(ui_->SlumpChart, &ZoomChartView::userResetRange, this, &AnalysisWindow::ShowWholeRange);
}

void AnalysisWindow::ShowEmptyRange() {
  modeAxis_->setRange(Mode::Hamari, Mode::BonusOrvel);
  SetRangeWithRoundTicks(playAxis_, 0, 24);
  SetRangeWithRoundTicks(medalAxis_, 0, 1);
}

void AnalysisWindow::ShowWholeRange() {
  if (analysis_.N() == 0) {
    ShowEmptyRange();
    return;
  }
  modeAxis_->setRange(Mode::Hamari, Mode::BonusOrvel);
  ShowCharts();
}

void AnalysisWindow::BuildBarChart() {
  auto* chart = new QChart();
  StyleChart(chart, u"スランプグラフ"_s);
  chart->legend()->hide();
  bars_ = new QBarSeries(chart);
  bars_->setObjectName(u"SlumpBSeries"_s);
  barSet_ = new QBarSet(QString(), bars_);
  barSet_->setColor(QColor(0xFF8E8E));
  barSet_->setBorderColor(Qt::white);
  bars_->append(barSet_);
  // The values are marks of the window's own (ShowBarValues): the series'
  // labels show for all bars or none, and one that finds no room above its
  // bar is drawn inside it.
  bars_->setLabelsVisible(false);
  bars_->setBarWidth(0.7);
  chart->addSeries(bars_);
  // Bar j stands at x = j; its label reads j + 1 (ボーナス回数 counts from 1).
  bonusAxis_ = new QCategoryAxis(chart);
  bonusAxis_->setTitleText(u"ボーナス回数"_s);
  bonusAxis_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  bonusAxis_->setStartValue(-0.5);
  bonusAxis_->setGridLineVisible(false);
  chart->addAxis(bonusAxis_, Qt::AlignBottom);
  barPlayAxis_ = AddIntegerAxis(chart, u"Play数"_s, Qt::AlignLeft);
  bars_->attachAxis(bonusAxis_);
  bars_->attachAxis(barPlayAxis_);
  InstallChart(ui_->SlumpChart2, chart);
  ui_->SlumpChart2->AddHint(u"Label5"_s, 8);
  // The plot is some sixty pixels high: three labels fit.
  ui_->SlumpChart2->KeepRoundTicks(barPlayAxis_, 3);
  connect(bonusAxis_, &QValueAxis::rangeChanged, this, [this] {
    if (!KeepTwoWholeNumbers(bonusAxis_)) ShowBarsInView();
  });
  connect(barPlayAxis_, &QValueAxis::rangeChanged, this, &AnalysisWindow::ShowBarsInView);
  connect(chart, &QChart::plotAreaChanged, this, &AnalysisWindow::ShowBarsInView);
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
  slumpSeries_->clear();
  modeSeries_->clear();
  for (QScatterSeries* series : markerSeries_) series->clear();
  barSet_->remove(0, barSet_->count());
  barsShown_ = 0;
  maxBar_ = 0;
  // Without a bar the chart has no range of its own and lays out nothing.
  SetRangeWithRoundTicks(barPlayAxis_, 0, 1, 3);
  ShowAllBars();
  minMedal_ = maxMedal_ = 0;
  medalRowsSeen_ = 0;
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

  const std::size_t bars = analysis_.bonusRows().size();
  if (bars > barsShown_) {
    QList<qreal> values;
    for (std::size_t j = barsShown_; j < bars; ++j) {
      const ChartPoint bar = analysis_.BarPoint(j);
      values.append(bar.y);
      maxBar_ = std::max(maxBar_, bar.y);
    }
    barSet_->append(values);
    barsShown_ = bars;
    // Room above the tallest bar for its value (ShowBarValues): the plot
    // is some sixty pixels high before its first layout.
    const QRectF plot = ui_->SlumpChart2->chart()->plotArea();
    const double height = plot.height() > 2 * kBarValueRoom ? plot.height() : 60.0;
    SetRangeWithRoundTicks(barPlayAxis_, 0, std::max(1, maxBar_) * height / (height - kBarValueRoom), 3);
    ShowAllBars();
  }

  const auto& rows = analysis_.playRows();
  for (; medalRowsSeen_ < rows.size(); ++medalRowsSeen_) {
    const std::int32_t medal = rows[medalRowsSeen_].medal;
    if (medalRowsSeen_ == 0 || medal < minMedal_) minMedal_ = medal;
    if (medalRowsSeen_ == 0 || medal > maxMedal_) maxMedal_ = medal;
  }
}

void AnalysisWindow::ShowAllBars() {
  const double places = std::max<double>(static_cast<double>(barsShown_), kMinBarPlaces);
  if (bonusAxis_->min() != -0.5 || bonusAxis_->max() != places - 0.5) {
    bonusAxis_->setRange(-0.5, places - 0.5);  // ShowBarsInView through rangeChanged
  } else {
    ShowBarsInView();
  }
}

void AnalysisWindow::ShowBarsInView() {
  const QRectF plot = ui_->SlumpChart2->chart()->plotArea();
  // Before its first layout the plot has no size: the view's, fixed by
  // the design, stands in for it.
  const double width = plot.width() > 0 ? plot.width() : ui_->SlumpChart2->width() - 60.0;
  LabelBars(width);
  // A white outline on a bar narrower than a few pixels covers its fill:
  // thin bars are outlined in their own colour.
  const double barWidth = width / (bonusAxis_->max() - bonusAxis_->min()) * bars_->barWidth();
  const QColor outline = barWidth >= kOutlinedBarWidth ? QColor(Qt::white) : barSet_->color();
  if (barSet_->borderColor() != outline) barSet_->setBorderColor(outline);
  ShowBarValues(plot);
}

void AnalysisWindow::LabelBars(double width) {
  constexpr double kFuzz = 1e-6;  // a zoom's 2.9999999 is place 3
  const int first = std::max(0, static_cast<int>(std::ceil(bonusAxis_->min() - kFuzz)));
  const int last = static_cast<int>(std::floor(bonusAxis_->max() + kFuzz));
  const int places = std::max(1, last - first + 1);
  const double labelWidth = QFontMetricsF(bonusAxis_->labelsFont()).horizontalAdvance(QString::number(last + 1)) + 10.0;
  int every = 1;
  for (const int step : {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000, 50000}) {
    every = step;
    if (places / step * labelWidth <= width) break;
  }
  QStringList labels;
  for (int j = (first / every + 1) * every - 1; j <= last; j += every) labels << QString::number(j + 1);
  // Every label change lays the axis out again: during a run new labels
  // are only added at the end; a zoom or a new spacing makes them anew.
  // Places out of view get no label: the axis would pile them up at its
  // ends.
  const QStringList shown = bonusAxis_->categoriesLabels();
  if (labels == shown) return;
  qsizetype kept = shown.size();
  if (labels.mid(0, kept) != shown) {
    for (const QString& label : shown) bonusAxis_->remove(label);
    kept = 0;
  }
  for (qsizetype i = kept; i < labels.size(); ++i) bonusAxis_->append(labels[i], labels[i].toInt() - 1);
}

void AnalysisWindow::ShowBarValues(const QRectF& plot) {
  std::size_t shown = 0;
  const double min = bonusAxis_->min(), max = bonusAxis_->max();
  const double bottom = barPlayAxis_->min(), top = barPlayAxis_->max();
  if (plot.isValid() && barsShown_ > 0 && max > min && top > bottom) {
    QFont font = FormFont();
    font.setPixelSize(9);
    const QFontMetricsF metrics(font);
    const double room = plot.width() / (max - min);  // across, per bar
    // Thousands of bars in view leave no room for a single digit.
    const double narrowest = metrics.tightBoundingRect(u"1"_s).width() + 4;
    const auto first = static_cast<std::size_t>(std::max(0.0, std::ceil(min)));
    const auto last = std::min(barsShown_ - 1, static_cast<std::size_t>(std::max(0.0, std::floor(max))));
    for (std::size_t j = first; j <= last && first <= last && narrowest <= room; ++j) {
      const qreal value = barSet_->at(static_cast<int>(j));
      const QString text = QString::number(static_cast<qint64>(value));
      const QRectF ink = metrics.tightBoundingRect(text);
      const double x = plot.left() + (static_cast<double>(j) - min) / (max - min) * plot.width();
      const double y = plot.bottom() - (value - bottom) / (top - bottom) * plot.height();
      // A pixel of white around the digits, a pixel above the bar.
      const QRectF mark(x - ink.width() / 2 - 1, y - 1 - (ink.height() + 2), ink.width() + 2, ink.height() + 2);
      if (mark.width() + 2 > room || y > plot.bottom() || mark.top() < plot.top() || mark.left() < plot.left() ||
          mark.right() > plot.right()) {
        continue;
      }
      if (shown == barMarks_.size()) {
        auto* box = new QGraphicsRectItem(ui_->SlumpChart2->chart());
        box->setBrush(Qt::white);
        box->setPen(Qt::NoPen);
        // Above the bars and the grid.
        box->setZValue(100);
        auto* label = new QGraphicsSimpleTextItem(box);
        label->setFont(font);
        barMarks_.push_back(box);
      }
      QGraphicsRectItem* box = barMarks_[shown++];
      auto* label = static_cast<QGraphicsSimpleTextItem*>(box->childItems().first());
      box->setRect(QRectF(QPointF(0, 0), mark.size()));
      box->setPos(mark.topLeft());
      label->setText(text);
      // The digits' ink, not the font's line, stands in the mark.
      label->setPos(1 - ink.left(), 1 - (metrics.ascent() + ink.top()));
      box->show();
    }
  }
  for (std::size_t i = shown; i < barMarks_.size(); ++i) barMarks_[i]->hide();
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

void AnalysisWindow::ShowCharts() {
  if (analysis_.N() == 0) return;
  // Every refresh shows the whole run again, also after a zoom.
  const double n = analysis_.N();
  SetRangeWithRoundTicks(playAxis_, 1, n);
  SetRangeWithRoundTicks(medalAxis_, minMedal_, maxMedal_);
  DrawRange(1, n);
}

void AnalysisWindow::DrawRange(double from, double to) {
  const auto& rows = analysis_.playRows();
  // A lowest and a highest point per two pixel columns of the view (its
  // width is fixed by the design; the plot area is not laid out yet when a
  // window is first shown).
  const auto buckets = static_cast<std::size_t>(ui_->SlumpChart->width() / 2);
  const auto playCount = [](const PlayRow& row) { return row.playCount; };
  slumpSeries_->replace(VisibleLine(rows, from, to, buckets, playCount, [](const PlayRow& row) { return row.medal; }));
  modeSeries_->replace(VisibleLine(rows, from, to, buckets, playCount, [](const PlayRow& row) { return row.mode; }));
  // A marker series holds points only while it is on show: a hidden one
  // would be handed every point of a long run for nothing.
  for (const auto& [marker, look] : kMarkerLooks) {
    QScatterSeries* series = markerSeries_[static_cast<std::size_t>(marker)];
    if (!series->isVisible()) continue;
    series->replace(VisibleLine(
        analysis_.markerPoints(marker), from, to, buckets, [](const ChartPoint& p) { return p.x; },
        [](const ChartPoint& p) { return p.y; }));
  }
}

void AnalysisWindow::ShowMarker(Marker marker, bool shown) {
  QScatterSeries* series = markerSeries_[static_cast<std::size_t>(marker)];
  series->setVisible(shown);
  if (shown) {
    DrawRange(playAxis_->min(), playAxis_->max());
  } else {
    series->clear();
  }
  // The legend lists the markers on show, and disappears with the last.
  QList<ChartLegend::Entry> entries;
  for (const auto& [each, look] : kMarkerLooks) {
    if (markerSeries_[static_cast<std::size_t>(each)]->isVisible()) {
      entries.append({look.title, look.color, look.legendShape});
    }
  }
  markerLegend_->SetEntries(entries);
  markerLegend_->setVisible(!entries.isEmpty());
  PlaceMarkerLegend();
}

void AnalysisWindow::PlaceMarkerLegend() {
  const QRect plot = slumpChart_->plotArea().toRect();
  const QSize size = markerLegend_->sizeHint();
  markerLegend_->setGeometry(plot.right() - size.width() - 4, plot.top() + 4, size.width(), size.height());
}

void AnalysisWindow::Che2CheckBoxClick() { ShowMarker(Marker::Cherry2, ui_->Che2CheckBox->isChecked()); }
void AnalysisWindow::Che4CheckBoxClick() { ShowMarker(Marker::Cherry4, ui_->Che4CheckBox->isChecked()); }
void AnalysisWindow::SuikaACheckBoxClick() { ShowMarker(Marker::SuikaA, ui_->SuikaACheckBox->isChecked()); }
void AnalysisWindow::SuikaBCheckBoxClick() { ShowMarker(Marker::SuikaB, ui_->SuikaBCheckBox->isChecked()); }
void AnalysisWindow::ChanceCheckBoxClick() { ShowMarker(Marker::Chance, ui_->ChanceCheckBox->isChecked()); }

}  // namespace orvel
