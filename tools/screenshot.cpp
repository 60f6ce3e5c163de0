// orvelsim-screenshot DIR: plays real runs and writes what the windows show,
// in Japanese to DIR/ja and in English to DIR/en, the same pictures in each:
// hall-idle.png (as started) and hall.png, the hall window after a
// default run (20 seats, 8000 hall games); analysis-empty.png (before any
// data), analysis-early.png (40 games, no bonus yet) and analysis-1.png …
// analysis-6.png, seat 1's analysis window after 8000 games at setting 6,
// one tab page per picture, the 設定判別 page's small tab モード
// (analysis-7-mode.png), and the page again from the minor prizes alone
// (analysis-7-koyaku.png, analysis-7-koyaku-mode.png); figures.png, the 解析値 window with
// setting 6's mode pie, and its page 期待値 (figures-value.png, its chart
// zoomed once and twice and scrolled: figures-value-zoom1, …, and as
// 画像として保存… writes it: picture-ValueChart.png); and the dialogs: about.png, seat-dialog.png, count-dialog.png,
// seed-dialog.png; and the study window (設定 → 多日シミュレーション) of the
// default hall before a study (study-empty.png) and after 200 days of seed
// 12345 (study.png). The zoomable charts as users zoom them, each picture
// whole, zoomed once and twice and scrolled (…-zoom1, -zoom2, -scrolled):
// analysis-few-* (1,500 games at setting 6, a few bonuses), analysis-day-*
// (a seat of the default hall after a default day, some twenty bonuses),
// analysis-hundreds-* (80,000 games at setting 6, a few hundred bonuses),
// analysis-thousands-* (740,000 games, some three thousand) and
// hall-zoom1/-zoom2/-scrolled; and the chart pictures the
// context menu's 画像として保存… writes: picture-SlumpChart.png (two marker
// series ticked), picture-SlumpChart2.png and picture-KoyakuChart.png.
// A hall of 21 seats on every rate of the seat dialog's
// list and a typed "0.3333", after a run (hall-rates.png), and the seat
// dialog as 台設定 opens it on three of them (seat-dialog-21.png for
// "0.3333", seat-dialog-12.png for "0.55", seat-dialog-20.png for "1", the
// last with its rate list open: seat-dialog-20-list.png). The hall
// window's menus as they open: menu-file.png, menu-export.png,
// menu-settings.png, menu-language.png, menu-help.png and the seat grid's
// menu-seat.png.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>
#include <functional>

#include "FindChild.h"
#include "GridPress.h"
#include "WaitForDisplays.h"
#include "core/analysis/PlayLog.h"
#include "core/model/Orvel.h"
#include "core/model/Random.h"
#include "gui/analysis/AnalysisWindow.h"
#include "gui/analysis/FiguresWindow.h"
#include "gui/common/ChartPicture.h"
#include "gui/common/DisplayScheduler.h"
#include "gui/common/Language.h"
#include "gui/common/ZoomChartView.h"
#include "gui/dialogs/AboutDialog.h"
#include "gui/dialogs/SeatCountDialog.h"
#include "gui/dialogs/SeatDialog.h"
#include "gui/dialogs/SeedDialog.h"
#include "gui/hall/HallFiles.h"
#include "gui/hall/HallWindow.h"
#include "gui/study/StudyWindow.h"

using namespace Qt::StringLiterals;

namespace {

bool Save(QWidget& window, const QDir& out, const QString& name);

// The hall and the seat dialog with the seats' own rates.
bool ShootOwnRates(const QDir& out) {
  const QStringList rates = {u"0"_s,    u"0.05"_s, u"0.1"_s,  u"0.15"_s, u"0.2"_s,  u"0.25"_s, u"0.3"_s,
                             u"0.35"_s, u"0.4"_s,  u"0.45"_s, u"0.5"_s,  u"0.55"_s, u"0.6"_s,  u"0.65"_s,
                             u"0.7"_s,  u"0.75"_s, u"0.8"_s,  u"0.85"_s, u"0.9"_s,  u"1"_s,    u"0.3333"_s};
  orvel::HallWindow hall;
  orvel::AboutDialog about(&hall);
  orvel::SeatDialog seatDialog(&hall);
  orvel::SeatCountDialog seatCountDialog(&hall);
  hall.SetDialogs(&seatDialog, &seatCountDialog, &about);
  hall.DeleteSeats();
  hall.CreateSeats(static_cast<int>(rates.size()));
  for (int seat = 0; seat < hall.hall().SeatCount(); ++seat) {
    hall.hall().SetSeat(seat, seat % 6 + 1, rates[seat].toStdString());
  }
  hall.ResetMachines();
  hall.ResetData();
  hall.show();
  hall.files().SetFixedSeed(777u);
  hall.findChild<QLineEdit*>(u"PlayNumEdit"_s)->setText(u"3000"_s);
  bool ended = false;
  QObject::connect(&hall, &orvel::HallWindow::runEnded, &hall, [&ended] { ended = true; });
  Find<QPushButton>(hall, u"StartButton"_s)->click();
  while (!ended || hall.displaysPending()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  if (!Save(hall, out, u"hall-rates"_s)) return false;
  // The dialog is modal: pictured from inside its own event loop.
  bool saved = true;
  for (const int row : {21, 12, 20}) {
    QTimer::singleShot(100, &seatDialog, [&seatDialog, &out, &saved, row] {
      saved = saved && Save(seatDialog, out, u"seat-dialog-%1"_s.arg(row));
      if (row == 20) {
        auto* work = seatDialog.findChild<QComboBox*>(u"WorkComboBox"_s);
        work->showPopup();
        QApplication::processEvents();
        saved = saved && Save(*work->view()->window(), out, u"seat-dialog-20-list"_s);
        work->hidePopup();
      }
      seatDialog.reject();
    });
    PressGridRow(hall, Qt::RightButton, row);
    Find<QAction>(hall, u"SetPopupMenu"_s)->trigger();
  }
  return saved;
}

bool Save(QWidget& window, const QDir& out, const QString& name) {
  QApplication::processEvents();
  const QString file = out.filePath(name + u".png"_s);
  if (!window.grab().save(file)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    return false;
  }
  std::printf("%s\n", qPrintable(file));
  return true;
}

// Zooms the charts as a user does: into the middle third of the plot across
// its whole height, then into a box in the lower part of that, then
// scrolls right and up by a sixth of the plot; `shoot` after each step.
bool ZoomTwiceAndScroll(const QList<orvel::ZoomChartView*>& views, const std::function<bool(const QString&)>& shoot) {
  const auto each = [&views](const std::function<void(QChart*, const QRectF&)>& step) {
    for (orvel::ZoomChartView* view : views) {
      step(view->chart(), view->chart()->plotArea());
      emit view->userChangedRange();
    }
  };
  each([](QChart* chart, const QRectF& plot) {
    chart->zoomIn(QRectF(plot.left() + plot.width() / 3, plot.top(), plot.width() / 3, plot.height()));
  });
  if (!shoot(u"zoom1"_s)) return false;
  each([](QChart* chart, const QRectF& plot) {
    chart->zoomIn(QRectF(plot.left() + plot.width() / 3, plot.center().y(), plot.width() / 3, plot.height() / 2));
  });
  if (!shoot(u"zoom2"_s)) return false;
  each([](QChart* chart, const QRectF& plot) { chart->scroll(plot.width() / 6, plot.height() / 6); });
  return shoot(u"scrolled"_s);
}

// A seat's analysis window after `games` games at `level`, opened after the
// run, whole, zoomed and scrolled; with `pictures` also the chart pictures.
bool ShootZoomedAnalysis(const QDir& out, const QString& name, int games, int level, bool pictures) {
  orvel::PlayLog log;
  orvel::Orvel machine;
  orvel::SeedRandom(20261211);
  machine.SetLevel(level);
  for (int g = 0; g < games; ++g) {
    machine.Play();
    log.Append(machine);
  }
  orvel::DisplayScheduler displays;
  orvel::AnalysisWindow window(nullptr, displays);
  window.setWindowTitle(orvel::SeatCaption(0));
  window.UpdateResult(0, games - 1, level, log);
  window.show();
  if (!WaitForDisplays(displays) || !Save(window, out, name)) return false;
  if (pictures) {
    for (const QString& box : {u"SuikaACheckBox"_s, u"ChanceCheckBox"_s}) window.findChild<QCheckBox*>(box)->click();
    window.findChild<QTabWidget*>(u"PageControl1"_s)->setCurrentIndex(3);
    QApplication::processEvents();
    for (const QString& chart : {u"SlumpChart"_s, u"SlumpChart2"_s, u"KoyakuChart"_s}) {
      const QString file = out.filePath(u"picture-%1.png"_s.arg(chart));
      const QString error = orvel::SaveChartPicture(window.findChild<QChartView*>(chart), file);
      if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
      }
      std::printf("%s\n", qPrintable(file));
    }
  }
  return ZoomTwiceAndScroll({window.findChild<orvel::ZoomChartView*>(u"SlumpChart"_s),
                             window.findChild<orvel::ZoomChartView*>(u"SlumpChart2"_s)},
                            [&](const QString& step) { return Save(window, out, name + u"-"_s + step); });
}

// The hall window's menus as they open: the menu bar's three, the
// language submenu and the seat grid's popup menu.
bool ShootMenus(orvel::HallWindow& hall, const QDir& out) {
  const auto shoot = [&out](QMenu* menu, const QString& name) {
    menu->popup(QPoint(0, 0));
    QApplication::processEvents();
    const bool saved = Save(*menu, out, name);
    menu->hide();
    return saved;
  };
  for (const auto& [name, file] :
       {std::pair{u"FileMenu"_s, u"menu-file"_s}, std::pair{u"SettingMenu"_s, u"menu-settings"_s},
        std::pair{u"HelpMenu"_s, u"menu-help"_s}, std::pair{u"LanguageMenu"_s, u"menu-language"_s},
        std::pair{u"FileExportMenu"_s, u"menu-export"_s}}) {
    if (!shoot(Find<QMenu>(hall, name), file)) return false;
  }
  return shoot(hall.popupMenu(), u"menu-seat"_s);
}

// Every picture, in the language the windows speak now.
bool ShootAll(const QDir& out) {
  {
    orvel::PlayLog early;
    orvel::Orvel machine;
    orvel::SeedRandom(3);
    orvel::DisplayScheduler displays;
    orvel::AnalysisWindow window(nullptr, displays);
    window.setWindowTitle(orvel::SeatCaption(1));
    window.show();
    if (!WaitForDisplays(displays) || !Save(window, out, u"analysis-empty"_s)) return false;
    for (int g = 0; g < 40; ++g) {
      machine.Play();
      early.Append(machine);
    }
    window.UpdateResult(0, 39, 1, early);
    if (!WaitForDisplays(displays) || !Save(window, out, u"analysis-early"_s)) return false;
  }

  if (!ShootZoomedAnalysis(out, u"analysis-few"_s, 1500, 6, false) ||
      !ShootZoomedAnalysis(out, u"analysis-day"_s, 8000, 1, true) ||
      !ShootZoomedAnalysis(out, u"analysis-hundreds"_s, 80000, 6, false) ||
      !ShootZoomedAnalysis(out, u"analysis-thousands"_s, 740000, 6, false)) {
    return false;
  }

  orvel::PlayLog log;
  orvel::Orvel machine;
  orvel::SeedRandom(20261209);
  machine.SetLevel(6);
  for (int g = 0; g < 8000; ++g) {
    machine.Play();
    log.Append(machine);
  }
  orvel::DisplayScheduler displays;
  orvel::AnalysisWindow window(nullptr, displays);
  window.setWindowTitle(orvel::SeatCaption(0));
  window.show();
  // In hall-sized steps, each shown as the hall's refreshes show it.
  for (int first = 0; first < 8000; first += 50) {
    window.UpdateResult(first, first + 49, 6, log);
    if (!WaitForDisplays(displays)) return false;
  }
  // Two marker series ticked, to show them and their legend.
  for (const QString& box : {u"SuikaACheckBox"_s, u"ChanceCheckBox"_s}) {
    window.findChild<QCheckBox*>(box)->click();
  }
  auto* pages = window.findChild<QTabWidget*>(u"PageControl1"_s);
  for (int page = 0; page < pages->count(); ++page) {
    pages->setCurrentIndex(page);
    QApplication::processEvents();
    const QString file = out.filePath(u"analysis-%1.png"_s.arg(page + 1));
    if (!window.grab().save(file)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
      return false;
    }
    std::printf("%s\n", qPrintable(file));
  }
  pages->setCurrentIndex(6);
  auto* estimateTabs = window.findChild<QTabWidget*>(u"EstimateTabs"_s);
  estimateTabs->setCurrentIndex(1);
  if (!Save(window, out, u"analysis-7-mode"_s)) return 1;
  estimateTabs->setCurrentIndex(0);
  window.findChild<QComboBox*>(u"EvidenceKindBox"_s)->setCurrentIndex(1);
  if (!Save(window, out, u"analysis-7-koyaku"_s)) return 1;
  estimateTabs->setCurrentIndex(1);
  if (!Save(window, out, u"analysis-7-koyaku-mode"_s)) return 1;

  orvel::HallWindow hall;
  hall.show();
  if (!Save(hall, out, u"hall-idle"_s)) return false;
  // A fixed seed, which the top panel shows after the run.
  hall.files().SetFixedSeed(20261209u);
  // The run plays in timer slices after Start has returned; the picture is
  // taken once it has ended and the displays have caught up.
  bool ended = false;
  QObject::connect(&hall, &orvel::HallWindow::runEnded, &hall, [&ended] { ended = true; });
  Find<QPushButton>(hall, u"StartButton"_s)->click();
  while (!ended || hall.displaysPending()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  QApplication::processEvents();
  const QString file = out.filePath(u"hall.png"_s);
  if (!hall.grab().save(file)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    return false;
  }
  std::printf("%s\n", qPrintable(file));
  if (!ZoomTwiceAndScroll({hall.findChild<orvel::ZoomChartView*>(u"SlumpChart"_s)}, [&](const QString& step) {
        while (hall.displaysPending()) QApplication::processEvents();
        return Save(hall, out, u"hall-"_s + step);
      })) {
    return false;
  }
  hall.findChild<orvel::ZoomChartView*>(u"SlumpChart"_s)->chart()->zoomReset();
  emit hall.findChild<orvel::ZoomChartView*>(u"SlumpChart"_s)->userResetRange();

  Find<QAction>(hall, u"FiguresMenu"_s)->trigger();
  auto* figures = hall.findChild<orvel::FiguresWindow*>();
  figures->findChild<QComboBox*>(u"LevelComboBox"_s)->setCurrentIndex(5);
  if (!Save(*figures, out, u"figures"_s)) return false;
  figures->findChild<QTabWidget*>(u"FiguresTabs"_s)->setCurrentIndex(1);
  if (!Save(*figures, out, u"figures-value"_s)) return false;
  {
    auto* valueChart = figures->findChild<orvel::ZoomChartView*>(u"ValueChart"_s);
    const QString file = out.filePath(u"picture-ValueChart.png"_s);
    const QString error = orvel::SaveChartPicture(valueChart, file);
    if (!error.isEmpty()) {
      std::fprintf(stderr, "%s\n", qPrintable(error));
      return false;
    }
    std::printf("%s\n", qPrintable(file));
    if (!ZoomTwiceAndScroll({valueChart},
                            [&](const QString& step) { return Save(*figures, out, u"figures-value-"_s + step); })) {
      return false;
    }
  }
  figures->hide();

  // The study window of the default hall, opened from its menu item.
  Find<QPushButton>(hall, u"ResetButton"_s)->click();
  Find<QAction>(hall, u"StudyMenu"_s)->trigger();
  orvel::StudyWindow* study = hall.studyWindow();
  if (!Save(*study, out, u"study-empty"_s)) return false;
  study->SetFixedSeed(12345);
  study->findChild<QSpinBox*>(u"DaysEdit"_s)->setValue(200);
  bool studied = false;
  QObject::connect(study, &orvel::StudyWindow::studyEnded, study, [&studied] { studied = true; });
  study->StartButtonClick();
  while (!studied) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  if (!Save(*study, out, u"study"_s)) return false;
  study->hide();

  // The dialogs as they open.
  orvel::AboutDialog about(&hall);
  orvel::SeatDialog seatDialog(&hall);
  orvel::SeatCountDialog seatCountDialog(&hall);
  seatDialog.setWindowTitle(orvel::HallWindow::tr("%1番台設定").arg(3));
  seatDialog.setTexts(u"6"_s, u"0.55"_s);
  for (const auto& [dialog, name] : {std::pair<QWidget*, QString>{&about, u"about"_s},
                                     {&seatDialog, u"seat-dialog"_s},
                                     {&seatCountDialog, u"count-dialog"_s},
                                     {hall.files().seedDialog(), u"seed-dialog"_s}}) {
    dialog->show();
    QApplication::processEvents();
    const QString picture = out.filePath(name + u".png"_s);
    if (!dialog->grab().save(picture)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(picture));
      return false;
    }
    std::printf("%s\n", qPrintable(picture));
    dialog->hide();
  }
  return ShootMenus(hall, out) && ShootOwnRates(out);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : u"."_s);
  // DIR/ja and DIR/en: the same pictures in each language.
  for (const orvel::Language language : {orvel::Language::Japanese, orvel::Language::English}) {
    const orvel::Translations translations(language);
    const QDir in(out.filePath(orvel::LanguageCode(language)));
    QDir().mkpath(in.path());
    if (!ShootAll(in)) return 1;
  }
  return 0;
}
