/*
 * Qt Test cases for the figures window opened from the hall's menu. The first case triggers the
 * menu action and checks that opening the window leaves the global random sequence untouched and
 * that a second trigger reuses the one window. It then checks that the table and the pie match the
 * core's MachineFigures and FigureRows. The second case checks the second tab against
 * MachinePlayValues, QuitRuleText and the AfterChain texts. Each case builds its own Program, and
 * every widget is found by its objectName through Find, so renaming an object name breaks these
 * tests.
 */
#include <QAction>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "FindChild.h"
#include "Program.h"
#include "core/analysis/ExactFigures.h"
#include "core/analysis/FigureTexts.h"
#include "core/analysis/PlayValue.h"
#include "core/analysis/ValueTexts.h"
#include "core/model/Random.h"
#include "gui/analysis/AnalysisWindow.h"
#include "gui/analysis/FiguresWindow.h"
#include "gui/common/ChartLegend.h"

using namespace Qt::StringLiterals;

class FiguresWindowTest : public QObject {
  Q_OBJECT

private slots:
  void settingMenuOpensTheExactFigures();
  void valuePageShowsTheValueTables();
};

void FiguresWindowTest::settingMenuOpensTheExactFigures() {
  Program program;
  QAction* item = Find<QAction>(program.hall, u"FiguresMenu"_s);
  QCOMPARE(item->text(), u"解析値(&A)"_s);
  // A hall in the middle of its sequence plays on as if the window had not
  // been opened (the figures build a machine, which reseeds).
  orvel::SeedRandom(99);
  // A second source seeded with the same 99 gives the first value the global sequence must still
  // produce once the window is open.
  orvel::RandomSource expected;
  expected.Seed(99);
  item->trigger();
  // If building the window's machine drew from or reseeded the global source, the next global
  // value would differ from expected's first.
  QCOMPARE(orvel::NextRandom(), expected.Next());
  auto* window = program.hall.findChild<orvel::FiguresWindow*>();
  QVERIFY(window);
  QVERIFY(window->isVisible());
  QCOMPARE(window->windowTitle(), u"解析値"_s);
  // Triggering again must raise the existing window, not add a second FiguresWindow child to the
  // hall.
  item->trigger();
  QCOMPARE(program.hall.findChildren<orvel::FiguresWindow*>().size(), 1);

  const auto figures = orvel::MachineFigures();
  const std::vector<orvel::FigureRow> rows = orvel::FigureRows(figures);
  QAbstractItemModel* table = Find<QTableView>(*window, u"FiguresListView"_s)->model();
  QCOMPARE(table->rowCount(), static_cast<int>(rows.size()));
  // One caption column, then one column per setting, with 設定6 as the header of column 6.
  QCOMPARE(table->columnCount(), 7);
  QCOMPARE(table->headerData(6, Qt::Horizontal).toString(), u"設定6"_s);
  // Column 0 holds the row's caption, and columns 1 to 6 hold texts[c - 1], so column c is setting
  // c.
  for (int r = 0; r < table->rowCount(); ++r) {
    const orvel::FigureRow& row = rows[static_cast<std::size_t>(r)];
    QCOMPARE(table->index(r, 0).data().toString(), QString::fromStdString(row.caption));
    for (int c = 1; c < 7; ++c) {
      QCOMPARE(table->index(r, c).data().toString(),
               QString::fromStdString(row.texts[static_cast<std::size_t>(c - 1)]));
    }
  }
  // These two cells pin the formatting in concrete terms: row 0 is shown as 1/N odds with one
  // decimal, and row 4 as a percentage with two decimals.
  QCOMPARE(table->index(0, 1).data().toString(), u"1/377.0"_s);
  QCOMPARE(table->index(4, 1).data().toString(), u"94.79 %"_s);

  // The pie follows the chosen setting.
  auto* pie = qobject_cast<QPieSeries*>(Find<QChartView>(*window, u"FiguresChart"_s)->chart()->series().first());
  QCOMPARE(pie->objectName(), u"ModeShareSeries"_s);
  auto* level = Find<QComboBox>(*window, u"LevelComboBox"_s);
  // Indices 0, 5 and 2 reach both ends and a middle setting, and going from 5 back to 2 shows that
  // the pie is refilled on every change.
  for (const int index : {0, 5, 2}) {
    level->setCurrentIndex(index);
    const QList<QPieSlice*> slices = pie->slices();
    QCOMPARE(slices.size(), 6);
    for (int m = 0; m < 6; ++m) {
      // The comparison is exact, so the slices must carry modeShares unchanged, in mode order, for
      // the setting at that combo index.
      QCOMPARE(slices[m]->value(), figures[static_cast<std::size_t>(index)].modeShares[static_cast<std::size_t>(m)]);
    }
  }
}

// The page 期待値: the quit rule in the core's words, a line per setting
// over every start game with the ceiling marked, and the ヤメ時 table, all
// from the value tables the hall's analysis windows share.
void FiguresWindowTest::valuePageShowsTheValueTables() {
  Program program;
  // Windows 0 and 19 must report equal tables, because the page below is checked against one set
  // of values.
  QCOMPARE(program.hall.analysisWindow(0)->tables(), program.hall.analysisWindow(19)->tables());
  Find<QAction>(program.hall, u"FiguresMenu"_s)->trigger();
  auto* window = program.hall.findChild<orvel::FiguresWindow*>();
  auto* tabs = Find<QTabWidget>(*window, u"FiguresTabs"_s);
  QCOMPARE(tabs->count(), 2);
  QCOMPARE(tabs->tabText(0), u"解析値"_s);
  QCOMPARE(tabs->tabText(1), u"期待値"_s);
  tabs->setCurrentIndex(1);

  const auto values = orvel::MachinePlayValues();
  QVERIFY(Find<QLabel>(*window, u"QuitRuleLabel"_s)->text().contains(QString::fromStdString(orvel::QuitRuleText())));

  QChart* chart = Find<QChartView>(*window, u"ValueChart"_s)->chart();
  int lines = 0;
  for (QAbstractSeries* series : chart->series()) {
    auto* line = qobject_cast<QLineSeries*>(series);
    QVERIFY(line);
    if (line->objectName() == u"CeilingSeries"_s) {
      // The ceiling is a vertical line of two points at x 1999. It is not counted among the
      // setting lines.
      for (const QPointF& p : line->points()) QCOMPARE(p.x(), 1999.0);
      QCOMPARE(line->count(), 2);
      continue;
    }
    ++lines;
    const QString name = line->objectName();
    QVERIFY2(name.startsWith(u"ValueSeries"_s), qPrintable(name));
    // The series name's last digit picks the setting: ValueSeries3 maps to values[2]. This works
    // only for single-digit suffixes.
    const orvel::PlayValue& value = values[static_cast<std::size_t>(name.back().digitValue() - 1)];
    QCOMPARE(line->count(), 1999);
    const QList<QPointF> points = line->points();
    // There is one point per start game 0 to 1998, with x the game and y that game's expected
    // medals.
    for (int g = 0; g < 1999; ++g) {
      QCOMPARE(points[g].x(), static_cast<double>(g));
      QCOMPARE(points[g].y(), value.byStartGame[static_cast<std::size_t>(g)].medals);
    }
  }
  QCOMPARE(lines, 6);
  // The legend holds seven entries, one more than the six setting lines counted above.
  QCOMPARE(Find<orvel::ChartLegend>(*window, u"ValueLegend"_s)->entries().size(), 7);

  QAbstractItemModel* table = Find<QTableView>(*window, u"AfterChainListView"_s)->model();
  const auto headers = orvel::AfterChainHeaders(values);
  const auto rows = orvel::AfterChainRows(values);
  QCOMPARE(table->columnCount(), 7);
  // The table has 40 rows, and each cell and header must match AfterChainRows and
  // AfterChainHeaders exactly.
  QCOMPARE(table->rowCount(), 40);
  for (int c = 0; c < 7; ++c) {
    QCOMPARE(table->headerData(c, Qt::Horizontal).toString(),
             QString::fromStdString(headers[static_cast<std::size_t>(c)]));
    for (int r = 0; r < 40; ++r) {
      QCOMPARE(table->index(r, c).data().toString(),
               QString::fromStdString(rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
    }
  }
}

QTEST_MAIN(FiguresWindowTest)
#include "FiguresWindowTest.moc"
