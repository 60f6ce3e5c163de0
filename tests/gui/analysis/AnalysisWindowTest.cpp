/*
 * Drives a real AnalysisWindow through the shared DisplayScheduler and checks what it displays.
 * Each test builds a PlayLog with PlaySeeded or Add and hands a range of its rows to UpdateResult.
 * It then calls WaitForDisplays so the scheduler finishes the window's queued display turns, and
 * only after that reads models, chart series, axes and labels by object name. The
 * anonymous-namespace helpers turn list models into text rows and gather a window's whole visible
 * state into one string list, so two windows fed differently can be compared entry by entry. Zoom
 * tests call QChart's zoom methods and then emit ZoomChartView's userChangedRange or
 * userResetRange signals. The setting-estimate tests recompute the expected page from the core
 * tally, filter and estimate functions and compare it cell by cell.
 */
#include <QAbstractItemModelTester>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QScatterSeries>
#include <QSet>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QValueAxis>

#include <algorithm>

#include "FindChild.h"
#include "LogBuilder.h"
#include "TextFit.h"
#include "WaitForDisplays.h"
#include "core/analysis/FigureTexts.h"
#include "core/analysis/MachineTables.h"
#include "core/analysis/PlayLog.h"
#include "core/analysis/PlayerFilter.h"
#include "core/analysis/ResultTexts.h"
#include "core/analysis/ValueTexts.h"
#include "core/model/Orvel.h"
#include "core/model/Random.h"
#include "gui/analysis/AnalysisWindow.h"
#include "gui/common/ChartLegend.h"
#include "gui/common/DisplayScheduler.h"
#include "gui/common/TextRowsModel.h"
#include "gui/common/ZoomChartView.h"

using namespace Qt::StringLiterals;
using orvel::AnalysisWindow;
using orvel::PlayLog;
using orvel::test::Add;
using orvel::test::Entry;
using orvel::test::PlaySeeded;

namespace {

// Looks the view up by object name through Find and returns its model, so callers check the data
// the view displays rather than the widget's own state.
QAbstractItemModel* ListModel(QWidget& window, const QString& name) {
  return Find<QAbstractItemView>(window, name)->model();
}

// Reads every column of one row through the display role as text. A row past the end gives invalid
// indexes, so the result is one empty string per column rather than a shorter list.
QStringList Row(QAbstractItemModel* model, int row) {
  QStringList texts;
  for (int c = 0; c < model->columnCount(); ++c) texts << model->index(row, c).data().toString();
  return texts;
}

// Joins each row's cells with '|' so a whole list compares as one QStringList, and a failing
// QCOMPARE points at the first row that differs.
QStringList AllRows(QAbstractItemModel* model) {
  QStringList rows;
  for (int r = 0; r < model->rowCount(); ++r) rows << Row(model, r).join(u'|');
  return rows;
}

// Searches the named chart view's series by object name and casts the match to the requested type.
// A name that matches nothing stops the whole run through qFatal; a match of another type gives
// null from qobject_cast.
template <class Series>
Series* SeriesNamed(QWidget& window, const QString& chartView, const QString& name) {
  for (QAbstractSeries* s : Find<QChartView>(window, chartView)->chart()->series()) {
    if (s->objectName() == name) return qobject_cast<Series*>(s);
  }
  qFatal("no series %s", qPrintable(name));
}

// Returns the first horizontal axis of SlumpChart, the play-count axis that tests check after
// take-ins, zooms and resets.
QValueAxis* PlayAxis(QWidget& window) {
  const auto axes = Find<QChartView>(window, u"SlumpChart"_s)->chart()->axes(Qt::Horizontal);
  return qobject_cast<QValueAxis*>(axes.first());
}

// Everything the window shows, for comparing two windows.
QStringList Everything(AnalysisWindow& w) {
  // Each list's object name goes in before its rows, so a row that moved from one list to another
  // shows up as a difference. The four XY series follow as "x,y" texts, then the slump and
  // estimate bar values, then four labels.
  QStringList all;
  for (const QString& list :
       {u"ResultListView"_s, u"BBListView"_s, u"ModeChangeListView"_s, u"KoyakuListView"_s, u"ModeStayListView"_s,
        u"KeizokuSelectListView"_s, u"EstimateListView"_s, u"ModeNowListView"_s}) {
    all << list << AllRows(ListModel(w, list));
  }
  // Cherry2 and Suika_B are scatter series, which hold points only while their box is ticked. With
  // every box unticked they add nothing, and the comparison rests on SlumpSeries and ModeSeries.
  for (const QString& name : {u"SlumpSeries"_s, u"ModeSeries"_s, u"Cherry2"_s, u"Suika_B"_s}) {
    for (const QPointF& p : SeriesNamed<QXYSeries>(w, u"SlumpChart"_s, name)->points()) {
      all << QString::number(p.x()) + u","_s + QString::number(p.y());
    }
  }
  const QBarSet* bars = SeriesNamed<QBarSeries>(w, u"SlumpChart2"_s, u"SlumpBSeries"_s)->barSets().first();
  for (int i = 0; i < bars->count(); ++i) all << QString::number(bars->at(i));
  const QBarSet* posterior = SeriesNamed<QBarSeries>(w, u"EstimateChart"_s, u"EstimateSeries"_s)->barSets().first();
  for (int i = 0; i < posterior->count(); ++i) all << QString::number(posterior->at(i));
  all << Find<QLabel>(w, u"Levellabel"_s)->text() << Find<QLabel>(w, u"ResultLabel"_s)->text()
      << Find<QLabel>(w, u"EstimateLabel"_s)->text() << Find<QLabel>(w, u"ValueNowLabel"_s)->text();
  return all;
}

}  // namespace

// QTEST_MAIN runs each private slot as one test case. barValuesStandAboveTheirBars runs once for
// each row its _data slot adds. All cases share displays_, and each one waits for it to drain
// before checking.
class AnalysisWindowTest : public QObject {
  Q_OBJECT

private slots:
  void layoutAndCaptions();
  void clearResultEmptiesEverythingButKeepsTheBoxes();
  void oneOrdinaryGame();
  void twoTakeInsShowWhatOneShows();
  void bonusGameRowBarAndSummary();
  void markerSeriesFilledWhileUntickedShownWhenTicked();
  void tickedMarkersAreDecimatedOverTheShownRange();
  void refreshResetsTheBottomAxisAfterAZoom();
  void barValuesStandAboveTheirBars_data();
  void barValuesStandAboveTheirBars();
  void deepZoomsKeepTwoTickLabels();
  void listsScrollToTheNewestRows();
  void markerLegendAtTheTopRightKeepsThePlot();
  void hiddenWindowShowsTheWholeRunWhenOpened();
  void closingOnlyHides();
  void longTakeInLetsEventsRun();
  void playListModelPassesTheTester();
  void settingEstimatePageShowsTheCoresEstimate();
  void settingEstimatePageSaysWhereTheLogStopsFollowing();

private:
  // The hall's scheduler as the windows under test use it: every test
  // reaches the state it checks through the turns a user's window takes.
  orvel::DisplayScheduler displays_;
};

// Checks a freshly shown window before any take-in. Minimum and maximum sizes are equal, which
// fixes the window at 606 by 716. The minimize button is offered and the maximize button is not.
void AnalysisWindowTest::layoutAndCaptions() {
  AnalysisWindow w(nullptr, displays_);
  w.show();
  QCOMPARE(w.size(), QSize(606, 716));
  QCOMPARE(w.minimumSize(), w.maximumSize());
  QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
  QVERIFY(w.windowFlags() & Qt::WindowMinimizeButtonHint);
  QCOMPARE(w.windowTitle(), u"Orvelsim"_s);

  auto* pages = Find<QTabWidget>(w, u"PageControl1"_s);
  QCOMPARE(pages->currentIndex(), 0);
  const QStringList titles{u"PLAY情報"_s,       u"BB情報"_s,           u"モード移行契機"_s, u"小役出現率"_s,
                           u"モード別滞在率"_s, u"継続モード抽選率"_s, u"設定判別"_s};
  QCOMPARE(pages->count(), 7);
  // Page objects are named TabSheet1 to TabSheet7, one above their zero-based tab index, in the
  // order of the titles above.
  for (int i = 0; i < 7; ++i) {
    QCOMPARE(pages->tabText(i), titles[i]);
    QCOMPARE(pages->widget(i)->objectName(), u"TabSheet%1"_s.arg(i + 1));
  }

  struct ListLayout {
    QString name;
    QStringList captions;
    QList<int> widths;
  };
  const QList<ListLayout> lists{
      {u"ResultListView"_s, {u"PLAY数"_s, u"PLAY数2"_s, u"絵柄"_s, u"モード"_s, u"メダル数"_s}, {70, 70, 70, 70, 70}},
      {u"BBListView"_s,
       {u"PLAY数"_s, u"PLAY数2"_s, u"絵柄"_s, u"モード"_s, u"終了移行"_s, u"獲得メダル"_s},
       {70, 70, 80, 70, 60, 70}},
      {u"ModeChangeListView"_s, {u"PLAY数"_s, u"PLAY数2"_s, u"絵柄"_s, u"モード"_s}, {70, 70, 80, 70}},
      {u"KoyakuListView"_s, {u"絵柄"_s, u"出現回数"_s, u"出現率"_s, u"出現率(1/X)"_s}, {70, 70, 70, 80}},
      {u"ModeStayListView"_s, {u"モード"_s, u"滞在プレイ数"_s, u"滞在率"_s, u"滞在率(1/X)"_s}, {70, 70, 70, 80}},
      {u"KeizokuSelectListView"_s, {u"継続モード"_s, u"抽選回数"_s, u"抽選率"_s, u"抽選率(1/X)"_s}, {70, 70, 70, 80}},
  };
  for (const ListLayout& list : lists) {
    auto* view = Find<QAbstractItemView>(w, list.name);
    // ColumnHeader gives the header the view uses for its columns. Its section sizes are the
    // widths checked below, and a null result fails the test here rather than crashing later.
    const QHeaderView* header = textfit::ColumnHeader(view);
    QVERIFY(header);
    QCOMPARE(view->model()->columnCount(), list.captions.size());
    for (int c = 0; c < list.captions.size(); ++c) {
      QCOMPARE(view->model()->headerData(c, Qt::Horizontal).toString(), list.captions[c]);
      // The design's width, or more where a header or the widest text
      // would not fit (the window texts test checks that they do).
      QVERIFY(header->sectionSize(c) >= list.widths[c]);
    }
  }

  const QList<std::pair<QString, QString>> boxes{{u"Che2CheckBox"_s, u"2枚チェリー"_s},
                                                 {u"Che4CheckBox"_s, u"4枚チェリー"_s},
                                                 {u"SuikaACheckBox"_s, u"スイカA"_s},
                                                 {u"SuikaBCheckBox"_s, u"スイカB"_s},
                                                 {u"ChanceCheckBox"_s, u"チャンス目"_s}};
  // Left edges step by 88, 88, 76 and 72 pixels. The five boxes sit in one row at these fixed x
  // positions, each 89 by 17 and unticked at start.
  const int lefts[] = {108, 196, 284, 360, 432};
  for (int i = 0; i < 5; ++i) {
    auto* box = Find<QCheckBox>(w, boxes[i].first);
    QCOMPARE(box->text(), boxes[i].second);
    QCOMPARE(box->x(), lefts[i]);
    QCOMPARE(box->size(), QSize(89, 17));
    QVERIFY(!box->isChecked());
  }
  QCOMPARE(Find<QGroupBox>(w, u"GroupBox1"_s)->title(), u"小役出現表示"_s);
  QCOMPARE(Find<QGroupBox>(w, u"GroupBox2"_s)->title(), u"シミュレーション結果"_s);

  QChart* slump = Find<QChartView>(w, u"SlumpChart"_s)->chart();
  QCOMPARE(slump->axes(Qt::Horizontal).first()->titleText(), u"play"_s);
  // The last vertical axis is the mode axis on the right. It spans modes 0 to 5 with six ticks,
  // one per whole mode. The play axis shows 0 to 24 before any data has arrived.
  auto* right = qobject_cast<QValueAxis*>(slump->axes(Qt::Vertical).last());
  QCOMPARE(right->titleText(), u"滞在モード"_s);
  QCOMPARE(right->min(), 0.0);
  QCOMPARE(right->max(), 5.0);
  QCOMPARE(right->tickCount(), 6);
  QCOMPARE(PlayAxis(w)->min(), 0.0);
  QCOMPARE(PlayAxis(w)->max(), 24.0);
  QCOMPARE(SeriesNamed<QLineSeries>(w, u"SlumpChart"_s, u"SlumpSeries"_s)->pen().color(), QColor(0xFF0000));
  QCOMPARE(SeriesNamed<QLineSeries>(w, u"SlumpChart"_s, u"SlumpSeries"_s)->pen().width(), 2);
  QCOMPARE(SeriesNamed<QLineSeries>(w, u"SlumpChart"_s, u"ModeSeries"_s)->color(), QColor(0x0080FF));
  QCOMPARE(SeriesNamed<QScatterSeries>(w, u"SlumpChart"_s, u"Suika_B"_s)->markerShape(),
           QScatterSeries::MarkerShapeTriangle);
  QCOMPARE(Find<QLabel>(w, u"Label4"_s)->text(),
           u"・マウスで範囲指定して拡大できます。右クリックでドラッグしてスクロールできます。"_s);
  QCOMPARE(Find<QLabel>(w, u"Label5"_s)->text(), Find<QLabel>(w, u"Label4"_s)->text());
  // Both hint labels are children of their chart views, so their positions are relative to the
  // chart. Label5, over SlumpChart2, lets mouse events pass through to the chart beneath it.
  QCOMPARE(Find<QLabel>(w, u"Label4"_s)->parentWidget(), Find<QChartView>(w, u"SlumpChart"_s));
  QCOMPARE(Find<QLabel>(w, u"Label5"_s)->parentWidget(), Find<QChartView>(w, u"SlumpChart2"_s));
  QCOMPARE(Find<QLabel>(w, u"Label4"_s)->pos(), QPoint(124, 12));
  QCOMPARE(Find<QLabel>(w, u"Label5"_s)->pos(), QPoint(124, 8));
  QVERIFY(Find<QLabel>(w, u"Label5"_s)->testAttribute(Qt::WA_TransparentForMouseEvents));
  // The two status-bar panels have fixed widths. The second is centred and drawn as a sunken
  // panel.
  QCOMPARE(Find<QLabel>(w, u"StatusPanel1"_s)->width(), 400);
  QCOMPARE(Find<QLabel>(w, u"StatusPanel2"_s)->width(), 50);
  QCOMPARE(Find<QLabel>(w, u"StatusPanel1"_s)->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
  QCOMPARE(Find<QLabel>(w, u"StatusPanel2"_s)->alignment(), Qt::AlignCenter);
  QCOMPARE(Find<QLabel>(w, u"StatusPanel2"_s)->frameShape(), QFrame::Panel);
  QCOMPARE(Find<QLabel>(w, u"StatusPanel2"_s)->frameShadow(), QFrame::Sunken);
}

// Fills the window and changes two user choices: one ticked box and the third page. Then it
// clears. Every list, series and summary label must empty, while both choices stay as the user
// left them.
void AnalysisWindowTest::clearResultEmptiesEverythingButKeepsTheBoxes() {
  PlayLog log;
  PlaySeeded(log, {.games = 3000, .seed = 4});
  AnalysisWindow w(nullptr, displays_);
  w.show();
  w.UpdateResult(0, 2999, 6, log);
  // The checks below read what the window has displayed, so the display turns queued by
  // UpdateResult must finish before the first read.
  QVERIFY(WaitForDisplays(displays_));
  auto* box = Find<QCheckBox>(w, u"SuikaBCheckBox"_s);
  QTest::mouseClick(box, Qt::LeftButton);
  Find<QTabWidget>(w, u"PageControl1"_s)->setCurrentIndex(2);
  QVERIFY(ListModel(w, u"BBListView"_s)->rowCount() > 0);

  w.ClearResult();
  // After clearing, nextGame is back to 0, so the next UpdateResult must start again from the
  // log's first row.
  QCOMPARE(w.nextGame(), 0);
  for (const QString& list :
       {u"ResultListView"_s, u"BBListView"_s, u"ModeChangeListView"_s, u"KoyakuListView"_s, u"ModeStayListView"_s,
        u"KeizokuSelectListView"_s, u"EstimateListView"_s, u"ModeNowListView"_s}) {
    QCOMPARE(ListModel(w, list)->rowCount(), 0);
  }
  for (const QString& name : {u"SlumpSeries"_s, u"ModeSeries"_s, u"Suika_B"_s, u"Cherry2"_s}) {
    QCOMPARE(SeriesNamed<QXYSeries>(w, u"SlumpChart"_s, name)->count(), 0);
  }
  QCOMPARE(SeriesNamed<QBarSeries>(w, u"SlumpChart2"_s, u"SlumpBSeries"_s)->barSets().first()->count(), 0);
  QCOMPARE(SeriesNamed<QPieSeries>(w, u"KoyakuChart"_s, u"KoyakuSeries"_s)->count(), 0);
  QCOMPARE(Find<QLabel>(w, u"Levellabel"_s)->text(), QString());
  QCOMPARE(Find<QLabel>(w, u"ResultLabel"_s)->text(), QString());
  QVERIFY(box->isChecked());
  // The ticked Suika_B series stays visible after the clear, only with no points, so a later
  // take-in refills it without a new click.
  QVERIFY(SeriesNamed<QScatterSeries>(w, u"SlumpChart"_s, u"Suika_B"_s)->isVisible());
  QCOMPARE(Find<QTabWidget>(w, u"PageControl1"_s)->currentIndex(), 2);
  QVERIFY(w.ResultListViewData(0).isEmpty());
}

// One game with mode 1 and lastKoyaku 5 must appear in the play list, in both lines of the slump
// chart, in the mode-stay and koyaku tables, and in the pie.
void AnalysisWindowTest::oneOrdinaryGame() {
  PlayLog log;
  Add(log, {.sinceBB = 1, .medal = -3, .mode = 1, .lastKoyaku = 5});
  AnalysisWindow w(nullptr, displays_);
  w.show();
  w.UpdateResult(0, 0, 3, log);
  QVERIFY(WaitForDisplays(displays_));
  QCOMPARE(ListModel(w, u"ResultListView"_s)->rowCount(), 1);
  // Columns are PLAY数, PLAY数2, 絵柄, モード and メダル数. Mode 1 shows as 低確 and lastKoyaku 5 as ReplayB,
  // while the koyaku table and pie below name the same prize リプレイB.
  QCOMPARE(Row(ListModel(w, u"ResultListView"_s), 0),
           (QStringList{u"1"_s, u"1"_s, u"ReplayB"_s, u"低確"_s, u"-3"_s}));
  QCOMPARE(ListModel(w, u"BBListView"_s)->rowCount(), 0);
  QCOMPARE(ListModel(w, u"ModeChangeListView"_s)->rowCount(), 0);
  QCOMPARE(SeriesNamed<QLineSeries>(w, u"SlumpChart"_s, u"SlumpSeries"_s)->points(), QList<QPointF>{QPointF(1, -3)});
  QCOMPARE(SeriesNamed<QLineSeries>(w, u"SlumpChart"_s, u"ModeSeries"_s)->points(), QList<QPointF>{QPointF(1, 1)});
  // One point: the axes are widened around it, or the chart would ignore
  // an empty range and keep showing 0 … 24.
  QVERIFY(PlayAxis(w)->min() < 1.0 && PlayAxis(w)->max() > 1.0);
  auto* medal = qobject_cast<QValueAxis*>(Find<QChartView>(w, u"SlumpChart"_s)->chart()->axes(Qt::Vertical).first());
  QVERIFY(medal->min() < -3.0 && medal->max() > -3.0);
  // Levellabel shows the level passed to UpdateResult, here 3.
  QCOMPARE(Find<QLabel>(w, u"Levellabel"_s)->text(), u"設定：3"_s);
  // nextGame is one past the last row taken in: rows 0 … 0 give 1.
  QCOMPARE(w.nextGame(), 1);
  // The mode-stay and koyaku tables are indexed by value: mode 1 is row 1 and lastKoyaku 5 is row
  // 5. One game out of one gives count 1, rate 1 and 1/1.
  QCOMPARE(Row(ListModel(w, u"ModeStayListView"_s), 1), (QStringList{u"低確"_s, u"1"_s, u"1"_s, u"1/1"_s}));
  QCOMPARE(Row(ListModel(w, u"KoyakuListView"_s), 5), (QStringList{u"リプレイB"_s, u"1"_s, u"1"_s, u"1/1"_s}));
  auto* pie = SeriesNamed<QPieSeries>(w, u"KoyakuChart"_s, u"KoyakuSeries"_s);
  // The pie keeps all eight slices even when only slice 5 holds a game. The slices keep their
  // fixed labels and colours, for example slice 1 in magenta.
  QCOMPARE(pie->count(), 8);
  QCOMPARE(pie->slices().at(5)->label(), u"リプレイB"_s);
  QCOMPARE(pie->slices().at(5)->value(), 1.0);
  QCOMPARE(pie->slices().at(1)->label(), u"4枚チェリー"_s);
  QCOMPARE(pie->slices().at(1)->color(), QColor(0xFF00FF));
  QCOMPARE(SeriesNamed<QPieSeries>(w, u"ModeStayChart"_s, u"ModeStaySeries"_s)->slices().at(0)->color(),
           QColor(0x000080));
  QCOMPARE(SeriesNamed<QPieSeries>(w, u"KModeChart"_s, u"KModeSeries"_s)->slices().at(3)->label(), u"継続D"_s);
}

// Taking in rows 0 … 49 and then 50 … 99 must leave every list, series, bar and label equal to one
// take-in of 0 … 99. This is checked for a seeded log and for the seam log.
void AnalysisWindowTest::twoTakeInsShowWhatOneShows() {
  PlayLog log;
  PlaySeeded(log, {.games = 100, .seed = 21});
  // A mode change exactly at the seam, so the second take-in must compare
  // with entry 49.
  PlayLog seam;
  // The mode is 0 for games 0 … 49 and 1 from game 50 on, and lastKoyaku cycles through 0 … 9.
  for (int g = 0; g < 100; ++g) Add(seam, {.mode = g < 50 ? 0 : 1, .lastKoyaku = g % 10});
  for (PlayLog* l : {&log, &seam}) {
    AnalysisWindow once(nullptr, displays_), twice(nullptr, displays_);
    once.show();
    twice.show();
    once.UpdateResult(0, 99, 2, *l);
    twice.UpdateResult(0, 49, 2, *l);
    QVERIFY(WaitForDisplays(displays_));
    twice.UpdateResult(50, 99, 2, *l);
    QVERIFY(WaitForDisplays(displays_));
    QCOMPARE(Everything(twice), Everything(once));
    QCOMPARE(twice.nextGame(), 100);
  }
  // With the seam log alone, the only mode change is listed at PLAY数 51, the one-based number of
  // game index 50, which is the first game of the second take-in.
  AnalysisWindow w(nullptr, displays_);
  w.show();
  w.UpdateResult(0, 49, 1, seam);
  QVERIFY(WaitForDisplays(displays_));
  w.UpdateResult(50, 99, 1, seam);
  QVERIFY(WaitForDisplays(displays_));
  QCOMPARE(ListModel(w, u"ModeChangeListView"_s)->rowCount(), 1);
  QCOMPARE(Row(ListModel(w, u"ModeChangeListView"_s), 0).first(), u"51"_s);
}

// Three games: two ordinary ones in modes 2 and 4, then one bonus with bbKind 1, chainCount 4 and
// keizokuMode 2 that ends in mode 1.
void AnalysisWindowTest::bonusGameRowBarAndSummary() {
  PlayLog log;
  Add(log, {.sinceBB = 1, .medal = -3, .mode = 2, .lastKoyaku = 7});
  Add(log, {.sinceBB = 2, .medal = -6, .mode = 4, .lastKoyaku = 2});
  Add(log, {.sinceBB = 3, .medal = 500, .chainCount = 4, .bbKind = 1, .keizokuMode = 2, .mode = 1,
            .lastKoyaku = 99});
  AnalysisWindow w(nullptr, displays_);
  w.show();
  w.UpdateResult(0, 2, 5, log);
  QVERIFY(WaitForDisplays(displays_));
  QCOMPARE(ListModel(w, u"BBListView"_s)->rowCount(), 1);
  // The bonus row reads 777×4 from bbKind 1 and chainCount 4, and 継続C from keizokuMode 2. 低確 comes
  // from the end mode 1. 506 is the medal swing from the previous game, 500 − (−6).
  QCOMPARE(Row(ListModel(w, u"BBListView"_s), 0),
           (QStringList{u"3"_s, u"3"_s, u"777×4"_s, u"継続C"_s, u"低確"_s, u"506"_s}));
  QBarSet* bars = SeriesNamed<QBarSeries>(w, u"SlumpChart2"_s, u"SlumpBSeries"_s)->barSets().first();
  QCOMPARE(bars->count(), 1);
  // The single bar has height 3, equal to the bonus game's sinceBB and its PLAY数.
  QCOMPARE(bars->at(0), 3.0);
  QCOMPARE(bars->color(), QColor(0xFF8E8E));
  // Only the change at game 2 is listed, with its lastKoyaku 2 as スイカA and mode 4 as 7揃い. The
  // bonus game's move to mode 1 adds no row, so the count below is 1.
  QCOMPARE(Row(ListModel(w, u"ModeChangeListView"_s), 0),
           (QStringList{u"2"_s, u"2"_s, u"スイカA"_s, u"7揃い"_s}));
  QCOMPARE(ListModel(w, u"ModeChangeListView"_s)->rowCount(), 1);
  // Three games with one first hit. BB数 4 and the average of 4 both come from the one bonus's
  // chainCount.
  QCOMPARE(Find<QLabel>(w, u"ResultLabel"_s)->text(),
           u"総プレイ数：3　BB終了からのプレイ数：3\nBB初当り数：1　BB数：4\nBB確率：1/0  継続数平均：4\n収支：10000円"_s);
  QCOMPARE(Row(ListModel(w, u"KeizokuSelectListView"_s), 2), (QStringList{u"継続C"_s, u"1"_s, u"1"_s, u"1/1"_s}));
}

void AnalysisWindowTest::markerSeriesFilledWhileUntickedShownWhenTicked() {
  PlayLog log;
  PlaySeeded(log, {.games = 5000, .seed = 8});
  // Counts スイカB games by the rule the series is expected to follow: non-bonus games (BBKind 0)
  // whose LastKoyaku is 3. At least one must exist for the check to mean anything.
  int suikaB = 0;
  for (int g = 0; g < 5000; ++g) {
    suikaB += log.At(orvel::ResultColumn::BBKind, g) == 0 && log.At(orvel::ResultColumn::LastKoyaku, g) == 3;
  }
  QVERIFY(suikaB > 0);
  AnalysisWindow w(nullptr, displays_);
  w.show();
  w.UpdateResult(0, 4999, 6, log);
  QVERIFY(WaitForDisplays(displays_));
  auto* series = SeriesNamed<QScatterSeries>(w, u"SlumpChart"_s, u"Suika_B"_s);
  QVERIFY(!series->isVisible());
  // Points only while on show: a hidden series is handed nothing.
  QCOMPARE(series->count(), 0);
  QCOMPARE(series->color(), QColor(0x008000));
  auto* box = Find<QCheckBox>(w, u"SuikaBCheckBox"_s);
  // A real mouse click, so the box's own signal fills and shows the series from games already
  // taken in, as it would for a user.
  QTest::mouseClick(box, Qt::LeftButton);
  QVERIFY(series->isVisible());
  // Every スイカB game taken in while the box was unticked, at (PLAY数, medals).
  QCOMPARE(series->count(), suikaB);
  QList<QPointF> expected;
  for (int g = 0; g < 5000; ++g) {
    if (log.At(orvel::ResultColumn::BBKind, g) == 0 && log.At(orvel::ResultColumn::LastKoyaku, g) == 3) {
      expected << QPointF(log.At(orvel::ResultColumn::PlayCount, g), log.At(orvel::ResultColumn::Medal, g));
    }
  }
  QCOMPARE(series->points(), expected);
  // Unticking hides and empties the series again. Cherry2, never ticked, stays hidden throughout.
  QTest::mouseClick(box, Qt::LeftButton);
  QVERIFY(!series->isVisible());
  QCOMPARE(series->count(), 0);
  QVERIFY(!SeriesNamed<QScatterSeries>(w, u"SlumpChart"_s, u"Cherry2"_s)->isVisible());
}

// A ticked marker series of a long run holds no more points than the chart
// can show, all of them real marker points, and follows a zoom.
void AnalysisWindowTest::tickedMarkersAreDecimatedOverTheShownRange() {
  PlayLog log;
  PlaySeeded(log, {.games = 200000, .seed = 3});
  AnalysisWindow w(nullptr, displays_);
  w.show();
  w.UpdateResult(0, 199999, 6, log);
  QVERIFY(WaitForDisplays(displays_));
  const auto& all = w.analysis().markerPoints(orvel::Marker::Chance);
  QSet<QPair<qreal, qreal>> real;
  for (const orvel::ChartPoint& p : all) real.insert({p.x, p.y});
  auto* series = SeriesNamed<QScatterSeries>(w, u"SlumpChart"_s, u"Chance"_s);
  // One bucket for every two pixels of the chart view's width. A ticked series may hold at most
  // two points per bucket plus two, and must hold more than half a point per bucket.
  const int buckets = Find<QChartView>(w, u"SlumpChart"_s)->width() / 2;
  // The run must have more Chance markers than that limit allows, or the checks would pass without
  // any thinning taking place.
  QVERIFY2(static_cast<int>(all.size()) > 2 * buckets + 2,
           qPrintable(u"enough markers to need decimating: %1 for %2 buckets"_s.arg(all.size()).arg(buckets)));
  Find<QCheckBox>(w, u"ChanceCheckBox"_s)->click();
  QVERIFY(series->count() > buckets / 2);
  QVERIFY(series->count() <= 2 * buckets + 2);
  // Every shown point must be one of the analysis's own marker points, matched exactly on both
  // coordinates, never a point made up between them.
  for (const QPointF& p : series->points()) QVERIFY(real.contains({p.x(), p.y()}));

  // Zoomed into a tenth of the run: the markers of that range, and one on
  // each side.
  const QRectF plot = Find<QChartView>(w, u"SlumpChart"_s)->chart()->plotArea();
  Find<QChartView>(w, u"SlumpChart"_s)
      ->chart()
      ->zoomIn(QRectF(plot.left(), plot.top(), plot.width() / 10, plot.height()));
  // zoomIn changes only the chart. Emitting userChangedRange makes the window rebuild the marker
  // series for the new play range read back from the axis.
  emit Find<orvel::ZoomChartView>(w, u"SlumpChart"_s)->userChangedRange();
  const double from = PlayAxis(w)->min(), to = PlayAxis(w)->max();
  int inside = 0;
  for (const QPointF& p : series->points()) {
    QVERIFY(real.contains({p.x(), p.y()}));
    inside += p.x() >= from && p.x() <= to;
  }
  // At most two points may lie outside the shown range: the neighbours the header comment allows,
  // one on each side.
  QVERIFY(series->count() - inside <= 2);
  QVERIFY(inside > 0);
}

// A take-in after a zoom must show the whole run again, 1 … 400, rather than keep the zoomed play
// range.
void AnalysisWindowTest::refreshResetsTheBottomAxisAfterAZoom() {
  PlayLog log;
  PlaySeeded(log, {.games = 400, .seed = 2});
  AnalysisWindow w(nullptr, displays_);
  w.show();
  w.UpdateResult(0, 199, 6, log);
  QVERIFY(WaitForDisplays(displays_));
  // After rows 0 … 199 the play axis ends at 200, the last game's PlayCount.
  QCOMPARE(PlayAxis(w)->max(), 200.0);
  QSignalSpy ranges(PlayAxis(w), &QValueAxis::rangeChanged);
  QChart* chart = Find<QChartView>(w, u"SlumpChart"_s)->chart();
  const QRectF plot = chart->plotArea();
  chart->zoomIn(QRectF(plot.left() + plot.width() / 4, plot.top(), plot.width() / 4, plot.height()));
  // The spy confirms that zoomIn moved the play axis. A window a quarter wide, starting a quarter
  // in, covers about 50 … 100 of 1 … 200, well below 150.
  QVERIFY(ranges.count() >= 1);
  QVERIFY(PlayAxis(w)->max() < 150);
  w.UpdateResult(200, 399, 6, log);
  QVERIFY(WaitForDisplays(displays_));
  // The range starts at 1, the first game's PlayCount, not at 0 as before any data.
  QCOMPARE(PlayAxis(w)->min(), 1.0);
  QCOMPARE(PlayAxis(w)->max(), 400.0);

  // A zoom into a corner, as the user drags it: the mode axis stays 0 … 5.
  auto* view = Find<orvel::ZoomChartView>(w, u"SlumpChart"_s);
  auto* modes = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).last());
  // A corner zoom shrinks the plot on both axes, yet the mode axis must keep its fixed 0 … 5 once
  // the window has handled the range change.
  chart->zoomIn(QRectF(plot.left(), plot.top(), plot.width() / 3, plot.height() / 3));
  emit view->userChangedRange();
  QCOMPARE(modes->min(), 0.0);
  QCOMPARE(modes->max(), 5.0);
  // A plain right-click shows the whole run, not the ranges from before the
  // first zoom (1 … 200 then).
  chart->zoomReset();
  emit view->userResetRange();
  QCOMPARE(PlayAxis(w)->min(), 1.0);
  QCOMPARE(PlayAxis(w)->max(), 400.0);
  QCOMPARE(modes->min(), 0.0);
  QCOMPARE(modes->max(), 5.0);
}

// The bars wholly in view whose value is not written above them: it must
// stand over its bar's middle, below the plot's top and above the bar.
QStringList BarsWithoutValue(QChartView* view) {
  QChart* chart = view->chart();
  auto* series = qobject_cast<QBarSeries*>(chart->series().first());
  QBarSet* set = series->barSets().first();
  const QRectF plot = textfit::PlotInView(view);
  const std::vector<textfit::SceneText> texts = textfit::SceneTexts(view);
  // Maps a value point of the series to view pixels through chart and scene coordinates, so bar
  // tops and text glyphs from SceneTexts are measured in the same space.
  const auto at = [&](qreal x, qreal y) {
    return view->mapFromScene(chart->mapToScene(chart->mapToPosition(QPointF(x, y), series)));
  };
  QStringList missing;
  for (int j = 0; j < set->count(); ++j) {
    const QPointF top = at(j, set->at(j));
    // A bar's room is the pixel width of one category, from half a step left of its centre to half
    // a step right.
    const qreal room = at(j + 0.5, 0).x() - at(j - 0.5, 0).x();
    // Bars cut by either side of the plot, or taller than the plot, are skipped: their value need
    // not be written.
    if (top.x() - room / 2 < plot.left() || top.x() + room / 2 > plot.right() || top.y() < plot.top()) continue;
    const QString value = QString::number(set->at(j));
    const bool shown = std::any_of(texts.begin(), texts.end(), [&](const textfit::SceneText& t) {
      // A value counts as shown when a scene text with the same digits is centred within 2 pixels
      // of the bar, its glyphs end at or above the bar's top, and they start at or below the
      // plot's top.
      return t.text == value && std::abs(t.glyphs.center().x() - top.x()) < 2 && t.glyphs.bottom() <= top.y() &&
             t.glyphs.top() >= plot.top();
    });
    if (!shown) missing << u"%1 (%2)"_s.arg(j + 1).arg(value);
  }
  return missing;
}

// Each bar's value shows above it whenever it fits: over all bars of a
// default day, the tallest included, and zoomed in to about ten bars of a
// few hundred.
void AnalysisWindowTest::barValuesStandAboveTheirBars_data() {
  // The rows are 8000 games at level 1 with no zoom, and 80000 games at level 6 zoomed to about
  // ten bars.
  QTest::addColumn<int>("games");
  QTest::addColumn<int>("level");
  QTest::addColumn<int>("zoomedTo");  // bars; 0: not zoomed
  QTest::newRow("default day") << 8000 << 1 << 0;
  QTest::newRow("a few hundred, zoomed in") << 80000 << 6 << 10;
}

void AnalysisWindowTest::barValuesStandAboveTheirBars() {
  QFETCH(int, games);
  QFETCH(int, level);
  QFETCH(int, zoomedTo);
  PlayLog log;
  PlaySeeded(log, {.games = games, .level = level, .seed = 20261211});
  AnalysisWindow w(nullptr, displays_);
  w.show();
  w.UpdateResult(0, games - 1, level, log);
  QVERIFY(WaitForDisplays(displays_));
  // Lets pending layout and paint events run, so chart geometry and text positions are final
  // before pixels are measured.
  QCoreApplication::processEvents();
  auto* view = Find<QChartView>(w, u"SlumpChart2"_s);
  if (zoomedTo > 0) {
    const QRectF plot = view->chart()->plotArea();
    const int bars = SeriesNamed<QBarSeries>(w, u"SlumpChart2"_s, u"SlumpBSeries"_s)->barSets().first()->count();
    // The zoom rectangle starts at the plot's centre and takes zoomedTo/bars of its width. For
    // example, with 300 bars it is a thirtieth of the plot, about ten bars.
    view->chart()->zoomIn(QRectF(plot.center().x(), plot.top(), plot.width() * zoomedTo / bars, plot.height()));
    QCoreApplication::processEvents();
  }
  QStringList faults;
  // CheckBars appends a text for each problem it finds with the bars. The list must stay empty.
  textfit::CheckBars(view, faults);
  QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
  const QStringList missing = BarsWithoutValue(view);
  QVERIFY2(missing.isEmpty(), qPrintable(u"no value above bars "_s + missing.join(u", "_s)));
}

// Zoomed in ever deeper and scrolled, both zoomable charts keep at least
// two whole-number labels on every axis, and the lines follow the axes.
void AnalysisWindowTest::deepZoomsKeepTwoTickLabels() {
  PlayLog log;
  PlaySeeded(log, {.games = 20000, .seed = 12});
  AnalysisWindow w(nullptr, displays_);
  w.show();
  w.UpdateResult(0, 19999, 6, log);
  QVERIFY(WaitForDisplays(displays_));
  QCoreApplication::processEvents();
  for (const QString& name : {u"SlumpChart"_s, u"SlumpChart2"_s}) {
    auto* view = Find<orvel::ZoomChartView>(w, name);
    QChart* chart = view->chart();
    for (int zoom = 1; zoom <= 8; ++zoom) {
      const QRectF plot = chart->plotArea();
      // Each round zooms to the central tenth on both axes, so eight rounds narrow each range by a
      // factor of 10^8. Every third round also scrolls by a quarter of the plot.
      chart->zoomIn(QRectF(plot.center().x() - plot.width() / 20, plot.center().y() - plot.height() / 20,
                           plot.width() / 10, plot.height() / 10));
      if (zoom % 3 == 0) chart->scroll(plot.width() / 4, -plot.height() / 4);
      emit view->userChangedRange();
      QCoreApplication::processEvents();
      QStringList faults;
      textfit::CheckTickLabels(view, faults);
      textfit::CheckChart(view, faults);
      QVERIFY2(faults.isEmpty(), qPrintable(u"zoom %1: "_s.arg(zoom) + faults.join(u'\n')));
      // The series are drawn to the axes' ranges: the plot's corners map to
      // the axes' ends.
      QAbstractSeries* series = chart->series().last();
      const QRectF now = chart->plotArea();
      const QPointF low = chart->mapToValue(now.bottomLeft(), series);
      const QPointF high = chart->mapToValue(now.topRight(), series);
      for (QAbstractAxis* axis : series->attachedAxes()) {
        const auto* values = qobject_cast<QValueAxis*>(axis);
        const bool across = axis->orientation() == Qt::Horizontal;
        // Allows a relative error of 1e-6 of the axis end, or 1e-6 absolute when the end is
        // smaller than 1. For example, an end of 400 allows 4e-4.
        const auto near = [](double a, double b) { return qAbs(a - b) <= 1e-6 * qMax(1.0, qAbs(b)); };
        QVERIFY2(near(across ? low.x() : low.y(), values->min()) && near(across ? high.x() : high.y(), values->max()),
                 qPrintable(u"zoom %1: %2"_s.arg(zoom).arg(axis->titleText())));
      }
    }
  }
}

// The legend lists the markers on show in drawing order, at the plot's top
// right, and ticking a box never narrows the plot.
void AnalysisWindowTest::markerLegendAtTheTopRightKeepsThePlot() {
  PlayLog log;
  PlaySeeded(log, {.games = 2000, .seed = 6});
  AnalysisWindow w(nullptr, displays_);
  w.show();
  w.UpdateResult(0, 1999, 6, log);
  QVERIFY(WaitForDisplays(displays_));
  QCoreApplication::processEvents();
  auto* view = Find<QChartView>(w, u"SlumpChart"_s);
  auto* legend = Find<orvel::ChartLegend>(w, u"MarkerLegend"_s);
  const QRectF plot = view->chart()->plotArea();
  QVERIFY(!legend->isVisible());
  Find<QCheckBox>(w, u"ChanceCheckBox"_s)->click();
  Find<QCheckBox>(w, u"SuikaACheckBox"_s)->click();
  QCoreApplication::processEvents();
  // Ticking two boxes must leave the plot area exactly as before. The legend sits inside the plot,
  // as the contains check below confirms, rather than taking space from it.
  QCOMPARE(view->chart()->plotArea(), plot);
  QVERIFY(legend->isVisible());
  QStringList labels;
  for (const auto& entry : legend->entries()) labels << entry.label;
  // Labels follow drawing order, not click order: チャンス目 was ticked first, yet スイカA comes first.
  QCOMPARE(labels, (QStringList{u"スイカA"_s, u"チャンス目"_s}));
  QVERIFY(plot.contains(QRectF(legend->geometry())));
  // Top right: the legend's right edge lies right of the plot's centre and its bottom edge above
  // it.
  QVERIFY(legend->geometry().right() > plot.center().x() && legend->geometry().bottom() < plot.center().y());
  Find<QCheckBox>(w, u"ChanceCheckBox"_s)->click();
  Find<QCheckBox>(w, u"SuikaACheckBox"_s)->click();
  // With both boxes unticked again, no marker is on show and the legend hides.
  QVERIFY(!legend->isVisible());
}

// After every take-in the bonus and mode-change lists show their newest
// row, however many came in at once.
void AnalysisWindowTest::listsScrollToTheNewestRows() {
  PlayLog log;
  PlaySeeded(log, {.games = 16000, .seed = 4});
  AnalysisWindow w(nullptr, displays_);
  w.show();
  for (const int last : {7999, 15999}) {
    // nextGame gives the first row not yet taken in, so the two calls cover rows 0 … 7999 and then
    // 8000 … 15999.
    w.UpdateResult(w.nextGame(), last, 6, log);
    QVERIFY(WaitForDisplays(displays_));
    QCoreApplication::processEvents();
    for (const QString& name : {u"BBListView"_s, u"ModeChangeListView"_s}) {
      auto* list = Find<QTreeView>(w, name);
      const int rows = list->model()->rowCount();
      // More than ten rows, so the list must scroll to bring its last row into view.
      QVERIFY2(rows > 10, qPrintable(name));
      const QRect newest = list->visualRect(list->model()->index(rows - 1, 0));
      // The last row's rectangle must lie wholly inside the viewport after each take-in.
      QVERIFY2(list->viewport()->rect().contains(newest), qPrintable(name));
    }
  }
}

void AnalysisWindowTest::hiddenWindowShowsTheWholeRunWhenOpened() {
  PlayLog log;
  PlaySeeded(log, {.games = 8000, .level = 5, .seed = 33});
  AnalysisWindow hidden(nullptr, displays_), shown(nullptr, displays_);
  shown.show();
  // Both windows take in the same 160 blocks of 50 games. Only one is shown, and the scheduler is
  // drained after each block.
  for (int first = 0; first < 8000; first += 50) {
    hidden.UpdateResult(first, first + 49, 5, log);
    shown.UpdateResult(first, first + 49, 5, log);
    QVERIFY(WaitForDisplays(displays_));
  }
  // The hidden window has taken in all 8000 games and matches the shown one's statistics, yet has
  // not built its display.
  QVERIFY(!hidden.isBuilt());
  QCOMPARE(hidden.nextGame(), 8000);
  QCOMPARE(hidden.analysis().stats(), shown.analysis().stats());
  // Showing the window starts its catch-up through the scheduler. WaitForDisplays runs it to the
  // end before the two windows are compared.
  hidden.show();
  QVERIFY(WaitForDisplays(displays_));
  QCOMPARE(Everything(hidden), Everything(shown));
  QCOMPARE(ListModel(hidden, u"ResultListView"_s)->rowCount(), 8000);
}

void AnalysisWindowTest::closingOnlyHides() {
  QWidget owner;
  PlayLog log;
  PlaySeeded(log, {.games = 300, .seed = 9});
  // QPointer becomes null if the window is deleted, so the check after close shows that close
  // hides the window but keeps it and all it displays.
  QPointer<AnalysisWindow> w = new AnalysisWindow(&owner, displays_);
  w->show();
  w->UpdateResult(0, 299, 6, log);
  QVERIFY(WaitForDisplays(displays_));
  const QStringList before = Everything(*w);
  QVERIFY(w->close());
  // Lets events posted by close run before the pointer and visibility are checked.
  QCoreApplication::processEvents();
  QVERIFY(w);
  QVERIFY(!w->isVisible());
  w->show();
  QVERIFY(WaitForDisplays(displays_));
  QCOMPARE(Everything(*w), before);
}

// A window opened after a long run, as the hall's windows are: it took the
// games in hidden (the hall's display mode) and catches up when shown, in
// the scheduler's turns, with events handled in between.
void AnalysisWindowTest::longTakeInLetsEventsRun() {
  PlayLog log;
  PlaySeeded(log, {.games = 600000, .seed = 5});
  orvel::DisplayScheduler scheduler;
  AnalysisWindow w(nullptr, scheduler);
  // The window has not been shown, so the take-in only records rows, and isBuilt is still false
  // straight after it.
  w.UpdateResult(0, 599999, 6, log);
  QVERIFY(!w.isBuilt());
  bool ranDuring = false;
  QTimer probe;
  // A zero-interval timer fires each time control returns to the event loop, so ranDuring turns
  // true only if the loop runs between two catch-up turns.
  probe.setInterval(0);
  connect(&probe, &QTimer::timeout, &w, [&] {
    // Between two turns of the catch-up: some rows taken in, not all shown.
    if (w.analysis().rowsEnd() > 0 && !w.caughtUp()) ranDuring = true;
  });
  probe.start();
  w.show();
  // Up to 120000 ms for 600000 games; QTRY_VERIFY_WITH_TIMEOUT keeps the event loop running while
  // it waits.
  QTRY_VERIFY_WITH_TIMEOUT(w.caughtUp(), 120000);
  probe.stop();
  QVERIFY2(ranDuring, "a pending timer must fire while the window catches up with many games");
  // No scheduler work may remain once the window reports it has caught up.
  QVERIFY(!scheduler.pending());
  QCOMPARE(ListModel(w, u"ResultListView"_s)->rowCount(), 600000);
  QCOMPARE(SeriesNamed<QLineSeries>(w, u"SlumpChart"_s, u"SlumpSeries"_s)->points().last().x(), 600000.0);
  QVERIFY(!Find<QLabel>(w, u"ResultLabel"_s)->text().isEmpty());
}

void AnalysisWindowTest::playListModelPassesTheTester() {
  PlayLog log;
  PlaySeeded(log, {.games = 500, .seed = 13});
  AnalysisWindow w(nullptr, displays_);
  w.show();
  // The testers watch both models through every insert and reset below, and report any breach of
  // the model rules as a QtTest failure.
  QAbstractItemModelTester tester(ListModel(w, u"ResultListView"_s),
                                  QAbstractItemModelTester::FailureReportingMode::QtTest);
  QAbstractItemModelTester bonusTester(ListModel(w, u"BBListView"_s),
                                       QAbstractItemModelTester::FailureReportingMode::QtTest);
  w.UpdateResult(0, 249, 6, log);
  QVERIFY(WaitForDisplays(displays_));
  w.UpdateResult(250, 499, 6, log);
  QVERIFY(WaitForDisplays(displays_));
  // A clear followed by a one-row take-in makes both models go through a reset and then a fresh
  // insert.
  w.ClearResult();
  w.UpdateResult(0, 0, 6, log);
  QVERIFY(WaitForDisplays(displays_));
  QCOMPARE(ListModel(w, u"ResultListView"_s)->rowCount(), 1);
}

namespace {

// What the 設定判別 page must show for `log` (rows 0 … rows − 1) from
// `evidence`: the core's estimate, mode now and value now.
struct ExpectedEstimate {
  QStringList rows;  // the list's, each joined by '|'
  int mostLikely = 0;
  QList<qreal> bars;  // in %
  QString observed;   // against the exact figures of the seat's setting
  QStringList modes;
  QString value;
};

// Rebuilds the page from the core alone. It tallies rows 0 … rows−1 and feeds them through a
// PlayerFilter. It then estimates the setting from the chosen evidence, and from that posterior
// estimates the machine's current mode and value.
ExpectedEstimate Expected(const PlayLog& log, int rows, int level, orvel::SettingEvidence evidence) {
  const orvel::MachineTables tables;
  orvel::SettingTally tally;
  orvel::PlayerFilter filter(tables.laws());
  tally.TakeIn(log, 0, rows - 1);
  // QVERIFY returns from the function it sits in on failure, so it is wrapped in a void lambda.
  // The filter's TakeIn must return false for this log.
  [&] { QVERIFY(!filter.TakeIn(log, 0, rows - 1)); }();
  const orvel::SettingEstimate estimate = orvel::EstimateSetting(evidence, tally, filter, tables.figures());
  const orvel::MachineNow now = orvel::EstimateNow(filter, estimate.posterior, tables.values());
  ExpectedEstimate expected;
  for (const auto& row : orvel::EstimateRows(tally, estimate, tables.figures(), orvel::PrizeRows::Telling)) {
    QStringList texts;
    for (const std::string& text : row) texts << QString::fromStdString(text);
    expected.rows << texts.join(u'|');
  }
  expected.mostLikely = estimate.mostLikely;
  // Posterior probabilities become percentages for the bar set: for example, 0.25 gives 25.
  for (const double p : estimate.posterior) expected.bars << 100 * p;
  expected.observed = QString::fromStdString(
      orvel::ObservedVersusExactText(estimate, tables.figures()[static_cast<std::size_t>(level - 1)]));
  // The mode of the last row taken in is the true one, and the only row marked ● in the mode list.
  const int trueMode = log.At(orvel::ResultColumn::Mode, rows - 1);
  for (int m = 0; m < 6; ++m) {
    // Each of the six mode rows is the mode name, the core's percent text for that mode, and the
    // mark: three cells joined by '|' to match AllRows.
    expected.modes << QString::fromStdString(orvel::ModeName(m)) + u"|"_s +
                          QString::fromStdString(orvel::PercentText(now.modeNow[static_cast<std::size_t>(m)], 1)) +
                          u"|"_s + (m == trueMode ? u"●"_s : QString());
  }
  expected.value = QString::fromStdString(orvel::ValueNowText(now.valueNow));
  return expected;
}

// The page against the core, with the most likely setting marked in red
// in the list and among the bars.
void CompareEstimatePage(AnalysisWindow& w, const ExpectedEstimate& expected) {
  QAbstractItemModel* list = ListModel(w, u"EstimateListView"_s);
  QCOMPARE(AllRows(list), expected.rows);
  for (int s = 0; s < 6; ++s) {
    // Only the most likely setting's cell in row 0 carries a foreground colour. Setting columns
    // start at 2, so mostLikely 3 is column 4.
    const QVariant colour = list->index(0, 2 + s).data(Qt::ForegroundRole);
    QCOMPARE(colour.isValid(), s == expected.mostLikely - 1);
  }
  const QBarSet* bars = SeriesNamed<QBarSeries>(w, u"EstimateChart"_s, u"EstimateSeries"_s)->barSets().first();
  QCOMPARE(bars->count(), 6);
  for (int s = 0; s < 6; ++s) QCOMPARE(bars->at(s), expected.bars.at(s));
  // Exactly one bar is selected: the most likely setting, counted from 0.
  QCOMPARE(bars->selectedBars(), QList<int>{expected.mostLikely - 1});
  QCOMPARE(Find<QLabel>(w, u"EstimateLabel"_s)->text(), expected.observed);
  QCOMPARE(AllRows(ListModel(w, u"ModeNowListView"_s)), expected.modes);
  QCOMPARE(Find<QLabel>(w, u"ValueNowLabel"_s)->text(), expected.value);
}

}  // namespace

void AnalysisWindowTest::settingEstimatePageShowsTheCoresEstimate() {
  PlayLog log;
  PlaySeeded(log, {.games = 3000, .level = 5, .seed = 8});
  AnalysisWindow w(nullptr, displays_);
  w.show();
  // Six take-ins of 500 games each, with the scheduler drained after each one.
  for (int first = 0; first < 3000; first += 500) {
    w.UpdateResult(first, first + 499, 5, log);
    QVERIFY(WaitForDisplays(displays_));
  }
  orvel::SettingTally tally;
  tally.TakeIn(log, 0, 2999);
  // The window's running tally over six take-ins must equal one tally taken over rows 0 … 2999 at
  // once.
  QCOMPARE(w.settingTally().counts, tally.counts);
  QCOMPARE(w.settingTally().rows, tally.rows);

  // 事後確率 and the eight prizes that differ between settings; the bell
  // and the missed bell are left out.
  QAbstractItemModel* list = ListModel(w, u"EstimateListView"_s);
  QCOMPARE(list->headerData(1, Qt::Horizontal).toString(), u"実測"_s);
  QCOMPARE(list->headerData(7, Qt::Horizontal).toString(), u"設定6"_s);
  // Column 1 is 実測 and column 7 is 設定6, so settings 1 … 6 fill columns 2 … 7, as
  // CompareEstimatePage expects.
  QCOMPARE(list->rowCount(), 9);
  QStringList prizes;
  for (int r = 0; r < list->rowCount(); ++r) prizes << Row(list, r).at(0);
  QCOMPARE(prizes, (QStringList{u"事後確率"_s, u"2枚チェリー"_s, u"4枚チェリー"_s, u"スイカA"_s, u"スイカB"_s,
                                u"ReplayA"_s, u"ReplayB"_s, u"チャンス目"_s, u"ハズレ"_s}));
  // Row 1, 2枚チェリー, shows the tally's first count as its measured value.
  QCOMPARE(Row(list, 1).at(1), QString::number(tally.counts[0]));

  // Everything a player sees by default; the minor prizes alone when
  // chosen, and back. The two differ on this seat, so a switch that shows
  // the wrong one is seen.
  auto* evidence = Find<QComboBox>(w, u"EvidenceKindBox"_s);
  QCOMPARE(evidence->currentIndex(), 0);
  const ExpectedEstimate player = Expected(log, 3000, 5, orvel::SettingEvidence::Player);
  const ExpectedEstimate koyaku = Expected(log, 3000, 5, orvel::SettingEvidence::Koyaku);
  // Each part of the page must differ between the two kinds of evidence, so a switch that shows
  // the wrong one cannot pass.
  QVERIFY(player.rows.first() != koyaku.rows.first());
  QVERIFY(player.bars != koyaku.bars);
  QVERIFY(!player.observed.isEmpty());
  QVERIFY(player.value != koyaku.value);
  CompareEstimatePage(w, player);
  evidence->setCurrentIndex(1);
  CompareEstimatePage(w, koyaku);
  // The tooltip names the Koyaku evidence once it is chosen.
  QVERIFY(evidence->toolTip().contains(QString::fromStdString(orvel::EvidenceText(orvel::SettingEvidence::Koyaku))));
  evidence->setCurrentIndex(0);
  CompareEstimatePage(w, player);

  // Alt+E, the key of the choice's tooltip, goes to it on its page.
  Find<QTabWidget>(w, u"PageControl1"_s)->setCurrentIndex(6);
  w.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&w));
  // The key press goes to the active window. QTRY_VERIFY waits for focus to move to the choice
  // box.
  QTest::keyClick(&w, Qt::Key_E, Qt::AltModifier);
  QTRY_VERIFY(evidence->hasFocus());

  // A refresh keeps the choice.
  evidence->setCurrentIndex(1);
  // Rows 3000 … 3199 of a longer log from the same seed are taken in while the Koyaku choice stays
  // selected.
  PlayLog longer;
  PlaySeeded(longer, {.games = 3200, .level = 5, .seed = 8});
  w.UpdateResult(3000, 3199, 5, longer);
  QVERIFY(WaitForDisplays(displays_));
  CompareEstimatePage(w, Expected(longer, 3200, 5, orvel::SettingEvidence::Koyaku));

  // Emptied, then another seat's log from its first row (the filter starts
  // over: kept, it would refuse the new first row).
  w.ClearResult();
  QCOMPARE(list->rowCount(), 0);
  QCOMPARE(ListModel(w, u"ModeNowListView"_s)->rowCount(), 0);
  QVERIFY(Find<QLabel>(w, u"ValueNowLabel"_s)->text().isEmpty());
  QVERIFY(Find<QLabel>(w, u"EstimateLabel"_s)->text().isEmpty());
  const QBarSet* bars = SeriesNamed<QBarSeries>(w, u"EstimateChart"_s, u"EstimateSeries"_s)->barSets().first();
  QVERIFY(bars->selectedBars().isEmpty());
  for (int s = 0; s < 6; ++s) QCOMPARE(bars->at(s), 0.0);
  QCOMPARE(w.settingTally().rows, 0);
  // Clearing keeps the evidence choice at index 1.
  QCOMPARE(evidence->currentIndex(), 1);
  PlayLog other;
  PlaySeeded(other, {.games = 700, .level = 2, .seed = 31});
  // Another seat's log at level 2, from row 0, after the clear.
  w.UpdateResult(0, 699, 2, other);
  QVERIFY(WaitForDisplays(displays_));
  CompareEstimatePage(w, Expected(other, 700, 2, orvel::SettingEvidence::Koyaku));
  evidence->setCurrentIndex(0);
  CompareEstimatePage(w, Expected(other, 700, 2, orvel::SettingEvidence::Player));
}

// A log that does not follow a Reset (the hall's always do) is estimated
// as far as it goes, and the page says where and why it stopped.
void AnalysisWindowTest::settingEstimatePageSaysWhereTheLogStopsFollowing() {
  PlayLog log;
  PlaySeeded(log, {.games = 30, .level = 3, .seed = 2});
  // If game 29 was a bonus, the appended row's sinceBB starts again at 1. Otherwise it is one more
  // than game 29's.
  const bool chain = log.At(orvel::ResultColumn::BBKind, 29) != 0;
  // The appended row has playCount 40 where 31 would follow. Its other fields continue the log, so
  // the only break is row 31 (index 30).
  Add(log, Entry{.sinceBB = chain ? 1 : log.At(orvel::ResultColumn::SinceBB, 29) + 1,
                 .playCount = 40,
                 .mode = log.At(orvel::ResultColumn::Mode, 29),
                 .lastKoyaku = 6});
  AnalysisWindow w(nullptr, displays_);
  w.show();
  // Rows 0 … 30 include the broken row. The estimate covers the 30 rows before it, and the label
  // and tooltip say where and why it stopped.
  w.UpdateResult(0, 30, 3, log);
  QVERIFY(WaitForDisplays(displays_));
  auto* value = Find<QLabel>(w, u"ValueNowLabel"_s);
  QCOMPARE(value->text(), u"続かない行の前までの推定です"_s);
  QCOMPARE(value->toolTip(), u"31 行目：playCount が 31 ではなく 40 です（前の行から続いていません）。"_s);
  // The estimate of the rows before it.
  QCOMPARE(AllRows(ListModel(w, u"ModeNowListView"_s)), Expected(log, 30, 3, orvel::SettingEvidence::Player).modes);
  // Clearing empties both the label text and its tooltip.
  w.ClearResult();
  QVERIFY(value->text().isEmpty());
  QVERIFY(value->toolTip().isEmpty());
}

// Creates the application object the widget tests need, then runs every private slot of
// AnalysisWindowTest.
QTEST_MAIN(AnalysisWindowTest)
#include "AnalysisWindowTest.moc"
