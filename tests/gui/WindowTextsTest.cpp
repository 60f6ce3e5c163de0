// Every window in every state it has, looked at as a user looks at it: no
// text cut off or elided, no control clipped or drawn over another, no list
// hiding a cell, no chart text elided, overlapping or repeated (TextFit.h).
// In the language ORVELSIM_TEST_LANGUAGE names ("ja", the default, or
// "en"); in English also no text left in Japanese, but for the names kept on
// purpose.
#include <QApplication>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include <functional>

#include "FindChild.h"
#include "GridPress.h"
#include "ModalCatcher.h"
#include "Program.h"
#include "RunToEnd.h"
#include "TextFit.h"
#include "WaitForDisplays.h"
#include "core/analysis/PlayLog.h"
#include "core/model/Orvel.h"
#include "core/model/Random.h"
#include "gui/analysis/AnalysisWindow.h"
#include "gui/analysis/FiguresWindow.h"
#include "gui/common/DisplayScheduler.h"
#include "gui/common/Language.h"
#include "gui/common/ZoomChartView.h"
#include "gui/dialogs/SeedDialog.h"
#include "gui/hall/HallFiles.h"
#include "gui/hall/HallGridModel.h"
#include "gui/study/StudyWindow.h"

using namespace Qt::StringLiterals;

namespace {

// Japanese in an English window on purpose: the language menu names each
// language in its own.
const QStringList kKeptJapaneseNames{u"日本語"_s};

void Play(orvel::PlayLog& log, int games, int level, std::uint32_t seed) {
  orvel::Orvel machine;
  orvel::SeedRandom(seed);
  if (level != 1) machine.SetLevel(level);
  for (int g = 0; g < games; ++g) {
    machine.Play();
    log.Append(machine);
  }
}

// What a user cannot read in `window` as it is shown now; in English also
// what is left in Japanese.
QStringList Look(QWidget& window) {
  QStringList faults = textfit::Faults(window);
  if (orvel::ShownLanguage() != orvel::Language::Japanese) {
    faults << textfit::JapaneseTexts(window, kKeptJapaneseNames);
  }
  return faults;
}

// The faults of `window` on every tab page, each prefixed with the state.
// Every page of the window's tabs, and every page of the small tabs on a
// page (its current one restored after).
QStringList AllPages(QWidget& window, const QString& state) {
  QStringList faults;
  auto* pages = window.findChild<QTabWidget*>();
  const int count = pages ? pages->count() : 1;
  const auto look = [&](const QString& where) {
    QApplication::processEvents();
    for (const QString& fault : Look(window)) faults << state + where + fault;
  };
  for (int page = 0; page < count; ++page) {
    if (!pages) {
      look(u" "_s);
      continue;
    }
    pages->setCurrentIndex(page);
    const QString where = u" [%1] "_s.arg(pages->tabText(page));
    const QList<QTabWidget*> inner = pages->widget(page)->findChildren<QTabWidget*>();
    if (inner.isEmpty()) look(where);
    for (QTabWidget* tabs : inner) {
      const int shown = tabs->currentIndex();
      for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        look(where + u"[%1] "_s.arg(tabs->tabText(i)));
      }
      tabs->setCurrentIndex(shown);
    }
  }
  if (pages) pages->setCurrentIndex(0);
  return faults;
}

// Shows `widget`: the page of every tab widget it is on.
void ShowPageOf(QWidget* widget) {
  for (QWidget* child = widget; child->parentWidget(); child = child->parentWidget()) {
    if (auto* tabs = qobject_cast<QTabWidget*>(child->parentWidget()->parentWidget());
        tabs && tabs->indexOf(child) >= 0) {
      tabs->setCurrentWidget(child);
    }
  }
  QApplication::processEvents();
}

// One warning per fault, so a failure lists them all.
bool NoFaults(const QStringList& faults) {
  for (const QString& fault : faults) qWarning().noquote() << fault;
  return faults.isEmpty();
}

// A zoomable chart as a user zooms it: into the middle third of the plot
// across its whole height, then into a box in the lower part of that, then
// scrolled right and up by a sixth of the plot, then dragged left past the
// start. Through the chart's own
// zoomIn and scroll, then the view's signal, as the mouse does it. `look`
// is called after each step with its name.
void ZoomTwiceAndScroll(const QList<orvel::ZoomChartView*>& views, const std::function<void(const QString&)>& look) {
  const auto each = [&views](const std::function<void(QChart*, const QRectF&)>& step) {
    for (orvel::ZoomChartView* view : views) {
      const QRectF plot = view->chart()->plotArea();
      step(view->chart(), plot);
      emit view->userChangedRange();
    }
    QApplication::processEvents();
  };
  each([](QChart* chart, const QRectF& plot) {
    chart->zoomIn(QRectF(plot.left() + plot.width() / 3, plot.top(), plot.width() / 3, plot.height()));
  });
  look(u"zoomed once"_s);
  each([](QChart* chart, const QRectF& plot) {
    chart->zoomIn(QRectF(plot.left() + plot.width() / 3, plot.center().y(), plot.width() / 3, plot.height() / 2));
  });
  look(u"zoomed twice"_s);
  each([](QChart* chart, const QRectF& plot) { chart->scroll(plot.width() / 6, plot.height() / 6); });
  look(u"scrolled"_s);
  // Dragged on to the left, past the start of the data.
  each([](QChart* chart, const QRectF& plot) { chart->scroll(-plot.width() * 5, 0); });
  look(u"scrolled past the start"_s);
}

}  // namespace

class WindowTextsTest : public QObject {
  Q_OBJECT

private slots:
  void analysisWindow_data();
  void analysisWindow();
  void zoomedAnalysisCharts_data();
  void zoomedAnalysisCharts();
  void hallWindow();
  void zoomedHallChart();
  void dialogs();
  void studyWindow();
  void seatsWithTheirOwnRates();
};

// A hall whose seats use every rate of the seat dialog's list and a typed
// one ("0.3333"), on every setting: the grid before and after a run, the
// seat dialog as 台設定 opens it on seats with a rate other than "1" (and
// on one with "1"), the count dialog as 台数設定 opens it, and the analysis
// window of the seat with the typed rate.
void WindowTextsTest::seatsWithTheirOwnRates() {
  const QStringList rates = {u"0"_s,    u"0.05"_s, u"0.1"_s,  u"0.15"_s, u"0.2"_s,  u"0.25"_s, u"0.3"_s,
                             u"0.35"_s, u"0.4"_s,  u"0.45"_s, u"0.5"_s,  u"0.55"_s, u"0.6"_s,  u"0.65"_s,
                             u"0.7"_s,  u"0.75"_s, u"0.8"_s,  u"0.85"_s, u"0.9"_s,  u"1"_s,    u"0.3333"_s};
  Program program;
  orvel::HallWindow& hall = program.hall;
  hall.DeleteSeats();
  hall.CreateSeats(static_cast<int>(rates.size()));
  for (int seat = 0; seat < hall.hall().SeatCount(); ++seat) {
    hall.hall().SetSeat(seat, seat % 6 + 1, rates[seat].toStdString());
  }
  hall.ResetMachines();
  hall.ResetData();
  hall.show();
  QVERIFY(QTest::qWaitForWindowExposed(&hall));
  QStringList faults = AllPages(hall, u"own rates, idle"_s);

  ModalCatcher catcher;
  catcher.onDialog = [&faults](QDialog* dialog) {
    QApplication::processEvents();
    faults << AllPages(*dialog, u"own rates, "_s + dialog->windowTitle());
    dialog->reject();
  };
  for (const int row : {21, 12, 11, 6, 20}) {
    PressGridRow(hall, Qt::RightButton, row);
    Find<QAction>(hall, u"SetPopupMenu"_s)->trigger();
  }
  Find<QAction>(hall, u"SetNumEdit"_s)->trigger();

  hall.files().SetFixedSeed(777u);
  Find<QLineEdit>(hall, u"PlayNumEdit"_s)->setText(u"3000"_s);
  QVERIFY(StartAndWait(hall));
  QTRY_VERIFY(!hall.displaysPending());
  faults << AllPages(hall, u"own rates, complete"_s);
  orvel::AnalysisWindow& window = *hall.analysisWindow(20);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QTRY_VERIFY(!hall.displaysPending());
  faults << AllPages(window, u"own rates, 21番台"_s);
  window.close();
  QVERIFY2(NoFaults(faults), "faults listed above");
}

void WindowTextsTest::analysisWindow_data() {
  QTest::addColumn<int>("games");
  QTest::addColumn<int>("level");
  QTest::addColumn<bool>("markers");
  QTest::addColumn<bool>("koyaku");  // 設定判別 from the minor prizes alone
  QTest::newRow("before data") << 0 << 1 << false << false;
  QTest::newRow("before data, minor prizes") << 0 << 1 << false << true;
  QTest::newRow("one game") << 1 << 1 << false << false;
  QTest::newRow("three games") << 3 << 1 << false << false;
  QTest::newRow("no bonus yet") << 40 << 1 << true << false;
  QTest::newRow("no bonus yet, minor prizes") << 40 << 1 << false << true;
  QTest::newRow("default run, markers on") << 8000 << 6 << true << false;
  QTest::newRow("default run, minor prizes") << 8000 << 1 << false << true;
  QTest::newRow("two hundred bonuses") << 40000 << 6 << false << false;
}

void WindowTextsTest::analysisWindow() {
  QFETCH(int, games);
  QFETCH(int, level);
  QFETCH(bool, markers);
  QFETCH(bool, koyaku);
  orvel::PlayLog log;
  Play(log, games, level, 20261210);
  orvel::DisplayScheduler displays;
  orvel::AnalysisWindow window(nullptr, displays);
  window.setWindowTitle(orvel::SeatCaption(0));
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  // In hall-sized steps, as the hall refreshes it.
  for (int first = 0; first < games; first += 50) {
    window.UpdateResult(first, std::min(first + 49, games - 1), level, log);
    QVERIFY(WaitForDisplays(displays));
  }
  QVERIFY(WaitForDisplays(displays));
  if (koyaku) Find<QComboBox>(window, u"EvidenceKindBox"_s)->setCurrentIndex(1);
  if (markers) {
    for (const char* box : {"Che2CheckBox", "Che4CheckBox", "SuikaACheckBox", "SuikaBCheckBox", "ChanceCheckBox"}) {
      Find<QCheckBox>(window, QString::fromLatin1(box))->click();
    }
  }
  QStringList faults = AllPages(window, QString::fromLatin1(QTest::currentDataTag()));
  // The five tables are made to hold all their rows.
  for (const char* name :
       {"KoyakuListView", "ModeStayListView", "KeizokuSelectListView", "EstimateListView", "ModeNowListView"}) {
    auto* list = Find<QAbstractItemView>(window, QString::fromLatin1(name));
    ShowPageOf(list);
    if (const int hidden = textfit::HiddenRows(list)) faults << u"%1: %2 rows hidden"_s.arg(list->objectName()).arg(hidden);
  }
  QVERIFY2(NoFaults(faults), "faults listed above");
}

// The two zoomable charts of a seat after a few bonuses, a default day (some
// twenty), a few hundred and some three thousand, opened after the
// run as a user opens it, then zoomed twice and scrolled.
void WindowTextsTest::zoomedAnalysisCharts_data() {
  QTest::addColumn<int>("games");
  QTest::addColumn<int>("level");
  QTest::newRow("a few bonuses") << 1500 << 6;
  QTest::newRow("default day") << 8000 << 1;
  QTest::newRow("a few hundred bonuses") << 80000 << 6;
  QTest::newRow("three thousand bonuses") << 740000 << 6;
}

void WindowTextsTest::zoomedAnalysisCharts() {
  QFETCH(int, games);
  QFETCH(int, level);
  orvel::PlayLog log;
  Play(log, games, level, 20261211);
  orvel::DisplayScheduler displays;
  orvel::AnalysisWindow window(nullptr, displays);
  window.setWindowTitle(orvel::SeatCaption(0));
  window.UpdateResult(0, games - 1, level, log);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QVERIFY(WaitForDisplays(displays));
  const QString tag = QString::fromLatin1(QTest::currentDataTag());
  QStringList faults;
  for (const QString& fault : Look(window)) faults << tag + u" "_s + fault;
  ZoomTwiceAndScroll(
      {Find<orvel::ZoomChartView>(window, u"SlumpChart"_s), Find<orvel::ZoomChartView>(window, u"SlumpChart2"_s)},
      [&](const QString& state) {
        for (const QString& fault : Look(window)) faults << tag + u", "_s + state + u" "_s + fault;
      });
  // The 設定判別 page after the run, from either evidence: its counts
  // are the longest here.
  Find<QTabWidget>(window, u"PageControl1"_s)->setCurrentIndex(6);
  auto* evidence = Find<QComboBox>(window, u"EvidenceKindBox"_s);
  auto* small = Find<QTabWidget>(window, u"EstimateTabs"_s);
  for (const int kind : {0, 1}) {
    evidence->setCurrentIndex(kind);
    for (int page = 0; page < small->count(); ++page) {
      small->setCurrentIndex(page);
      QApplication::processEvents();
      for (const QString& fault : Look(window)) {
        faults << tag + u", 設定判別 "_s + evidence->currentText() + u" "_s + small->tabText(page) + u" "_s + fault;
      }
    }
  }
  small->setCurrentIndex(0);
  QVERIFY2(NoFaults(faults), "faults listed above");
}

void WindowTextsTest::hallWindow() {
  Program program;
  orvel::HallWindow& hall = program.hall;
  hall.show();
  QVERIFY(QTest::qWaitForWindowExposed(&hall));
  QStringList faults = AllPages(hall, u"idle"_s);

  orvel::SeedRandom(7);
  hall.ResetMachines();
  hall.ResetData();
  Find<QLineEdit>(hall, u"PlayNumEdit"_s)->setText(u"2000"_s);
  // Looked at while running, then stopped half-way (paused), then resumed to
  // the end (complete).
  bool looked = false;
  QObject::connect(&hall, &orvel::HallWindow::refreshed, &hall, [&](int game) {
    if (looked || game < 500) return;
    looked = true;
    // Looked at as the user sees it, with the chart caught up in its turn
    // and laid out (the run itself waits meanwhile: this is its slice).
    while (hall.displaysPending()) QTest::qWait(1);
    faults << AllPages(hall, u"running"_s);
    Find<QPushButton>(hall, u"StartButton"_s)->click();  // stop
  });
  QVERIFY(StartAndWait(hall));
  QVERIFY(looked);
  QVERIFY(hall.stopped());
  QTRY_VERIFY(!hall.displaysPending());
  faults << AllPages(hall, u"paused"_s);
  QVERIFY(StartAndWait(hall));
  QTRY_VERIFY(!hall.displaysPending());
  faults << AllPages(hall, u"complete"_s);

  // A run of one hall game: every chart has a single point. From the
  // longest seed, which the top panel shows.
  hall.files().SetFixedSeed(4294967295u);
  hall.ResetData();
  Find<QLineEdit>(hall, u"PlayNumEdit"_s)->setText(u"1"_s);
  QVERIFY(StartAndWait(hall));
  QTRY_VERIFY(!hall.displaysPending());
  faults << AllPages(hall, u"one hall game"_s);
  QVERIFY2(NoFaults(faults), "faults listed above");
}

// The hall chart after a default run, zoomed twice and scrolled.
void WindowTextsTest::zoomedHallChart() {
  Program program;
  orvel::HallWindow& hall = program.hall;
  hall.show();
  QVERIFY(QTest::qWaitForWindowExposed(&hall));
  hall.files().SetFixedSeed(20261211u);
  QVERIFY(StartAndWait(hall));
  QTRY_VERIFY(!hall.displaysPending());
  QStringList faults;
  ZoomTwiceAndScroll({Find<orvel::ZoomChartView>(hall, u"SlumpChart"_s)}, [&](const QString& state) {
    while (hall.displaysPending()) QTest::qWait(1);
    for (const QString& fault : Look(hall)) faults << state + u" "_s + fault;
  });
  QVERIFY2(NoFaults(faults), "faults listed above");
}

void WindowTextsTest::dialogs() {
  Program program;
  program.seatDialog.setWindowTitle(orvel::HallWindow::tr("%1番台設定").arg(20));
  program.seatDialog.setTexts(u"6"_s, u"0.55"_s);
  QStringList faults;
  Find<QAction>(program.hall, u"FiguresMenu"_s)->trigger();
  auto* figures = program.hall.findChild<orvel::FiguresWindow*>();
  figures->hide();
  program.hall.files().seedDialog()->seed = 4294967295u;
  for (QWidget* dialog : std::initializer_list<QWidget*>{&program.about, &program.seatDialog, &program.seatCountDialog,
                                                         figures, program.hall.files().seedDialog()}) {
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    faults << AllPages(*dialog, dialog->objectName());
    if (dialog == figures) {
      // The table of figures is made to hold all its rows.
      if (const int hidden = textfit::HiddenRows(Find<QAbstractItemView>(*figures, u"FiguresListView"_s))) {
        faults << u"FiguresListView: %1 rows hidden"_s.arg(hidden);
      }
      // The chart of 期待値 as users zoom it.
      Find<QTabWidget>(*figures, u"FiguresTabs"_s)->setCurrentIndex(1);
      QApplication::processEvents();
      ZoomTwiceAndScroll({Find<orvel::ZoomChartView>(*figures, u"ValueChart"_s)}, [&](const QString& state) {
        for (const QString& fault : Look(*figures)) faults << u"期待値, "_s + state + u" "_s + fault;
      });
    }
    dialog->hide();
  }
  QVERIFY2(NoFaults(faults), "faults listed above");
}

// Before a study, after a finished one, after one cancelled at once (no
// day finished), and for a hall of every setting with a seat that never
// plays (a setting without rates).
void WindowTextsTest::studyWindow() {
  Program program;
  orvel::HallWindow& hall = program.hall;
  Find<QLineEdit>(hall, u"PlayNumEdit"_s)->setText(u"2000"_s);
  Find<QAction>(hall, u"StudyMenu"_s)->trigger();
  orvel::StudyWindow& study = *hall.studyWindow();
  QVERIFY(QTest::qWaitForWindowExposed(&study));
  QStringList faults = AllPages(study, u"before a study"_s);
  study.SetFixedSeed(11);
  auto runStudy = [&study](int days, bool cancel) {
    Find<QSpinBox>(study, u"DaysEdit"_s)->setValue(days);
    QSignalSpy ended(&study, &orvel::StudyWindow::studyEnded);
    study.StartButtonClick();
    if (cancel) study.CancelButtonClick();
    return ended.wait(120000);
  };
  QVERIFY(runStudy(300, false));
  faults << AllPages(study, u"300 days"_s);
  QVERIFY(runStudy(10'000'000, true));
  faults << AllPages(study, u"cancelled"_s);

  study.hide();
  hall.DeleteSeats();
  hall.CreateSeats(7);
  for (int seat = 0; seat < 7; ++seat)
    hall.hall().SetSeat(seat, seat % 6 + 1, seat == 6 ? "1" : seat == 5 ? "0" : "0.95");
  hall.ResetMachines();
  hall.ResetData();
  Find<QAction>(hall, u"StudyMenu"_s)->trigger();
  QVERIFY(QTest::qWaitForWindowExposed(&study));
  QVERIFY(runStudy(50, false));
  faults << AllPages(study, u"every setting"_s);
  QVERIFY2(NoFaults(faults), "faults listed above");
}

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const auto language = orvel::LanguageOfCode(qEnvironmentVariable("ORVELSIM_TEST_LANGUAGE", u"ja"_s));
  if (!language) qFatal("ORVELSIM_TEST_LANGUAGE is ja or en");
  const orvel::Translations translations(*language);
  WindowTextsTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "WindowTextsTest.moc"
