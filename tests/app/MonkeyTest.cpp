// A seeded monkey: thousands of random actions on the real windows, at the
// top level and from inside a run's hall games and refreshes, with the hall's
// invariants checked after every one.
//
//   ORVELSIM_MONKEY_SEED     the seed (printed; replay a failure with it)
//   ORVELSIM_MONKEY_ACTIONS  how many top-level actions (default 1500)
#include <QAction>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDesktopServices>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTableView>
#include <QTest>
#include <QUrl>

#include <random>

#include "FindChild.h"
#include "GridPress.h"
#include "ModalCatcher.h"
#include "app/OrvelApplication.h"
#include "gui/analysis/AnalysisWindow.h"
#include "gui/dialogs/AboutDialog.h"
#include "gui/dialogs/SeatCountDialog.h"
#include "gui/dialogs/SeatDialog.h"
#include "gui/hall/HallGridModel.h"
#include "gui/hall/HallWindow.h"

using namespace Qt::StringLiterals;
using orvel::HallWindow;
namespace Column = orvel::HallGridColumn;

namespace {

// An unset variable, an empty text or anything toUInt rejects, such as "-1" or letters, gives the
// fallback.
unsigned EnvNumber(const char* name, unsigned fallback) {
  bool ok = false;
  const unsigned value = qEnvironmentVariable(name).toUInt(&ok);
  return ok ? value : fallback;
}

}  // namespace

// Its open slot does nothing, so any URL handed to the desktop is dropped.
class UrlSink : public QObject {
  Q_OBJECT
public slots:
  void open(const QUrl&) {}
};

class Monkey {
public:
  // The generator is seeded only here, so the same seed replays the same sequence of choices as
  // long as the windows' events come in the same order.
  explicit Monkey(std::uint32_t seed) : seed_(seed), random_(seed) {
    // The hall uses these three dialog objects, which lets AnswerDialog tell them apart by
    // pointer.
    hall_.SetDialogs(&setSlot_, &setNum_, &about_);
    hall_.show();
    // Nothing leaves the test: links, mail and the manual go nowhere.
    for (const QString& scheme : {u"https"_s, u"http"_s, u"mailto"_s, u"file"_s}) {
      QDesktopServices::setUrlHandler(scheme, &sink_, "open");
    }
    // Every modal dialog the hall opens is answered here, so no action blocks on a dialog.
    catcher_.onDialog = [this](QDialog* dialog) { AnswerDialog(dialog); };
    QObject::connect(&hall_, &HallWindow::hallGamePlayed, &hall_, [this](int) { Inside(false); });
    // After a refresh the labels, chart and grid are checked against the logs before any random
    // action inside the run.
    QObject::connect(&hall_, &HallWindow::refreshed, &hall_, [this](int) {
      CheckRefresh();
      Inside(true);
    });
  }

  // The handlers point at sink_, a member that is destroyed with the monkey, so they are removed
  // first.
  ~Monkey() {
    for (const QString& scheme : {u"https"_s, u"http"_s, u"mailto"_s, u"file"_s}) {
      QDesktopServices::unsetUrlHandler(scheme);
    }
  }

  // Plays `actions` top-level actions; false with `failure` set on the
  // first broken invariant.
  bool Run(unsigned actions) {
    // step_ is a member, so a failure records the action it happened in. The loop stops at the
    // first failure.
    for (step_ = 0; step_ < actions && failure_.isEmpty(); ++step_) {
      Act();
      Check();
    }
    return failure_.isEmpty();
  }

  QString failure() const { return failure_; }
  unsigned nestedActions() const { return nested_; }
  unsigned runsCompleted() const { return completed_; }

private:
  // Both bounds are inclusive: Pick(0, 13) yields 14 values.
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }

  QString AnyOf(const QStringList& texts) { return texts[Pick(0, static_cast<int>(texts.size()) - 1)]; }

  // Texts a user might type into a count field, good and bad.
  QString CountText() {
    // Seven in ten count texts are valid numbers from 1 to 300; the rest come from a fixed list of
    // bad or edge-case texts.
    if (Chance(0.7)) return QString::number(Pick(1, 300));
    return AnyOf({QString(), u"abc"_s, u"0"_s, u"-3"_s, u"1.5"_s, u" 12 "_s, u"+7"_s, u"１２"_s, u"99999999999"_s,
                  u"2147483647"_s, u"8001"_s});
  }

  void Act() {
    // Cases 0 to 2 all start or stop a run, so ClickStart gets 3 of the 14 picks.
    switch (Pick(0, 13)) {
      case 0:
      case 1:
      case 2: ClickStart(); break;
      case 3: Find<QSlider>(hall_, u"UpdateTrackBar"_s)->setValue(Pick(1, Find<QSlider>(hall_, u"UpdateTrackBar"_s)->maximum())); break;
      case 4: Type(u"PlayNumEdit"_s, CountText()); break;
      case 5: Type(u"UpSpeedEdit"_s, CountText()); break;
      case 6: OpenAnalysisWindow(); break;
      case 7: CloseSomeWindow(); break;
      case 8: SeatDialog(); break;
      case 9: CountDialog(); break;
      // A mouse click on a disabled button does nothing, just as it would for a user.
      case 10: QTest::mouseClick(Find<QPushButton>(hall_, u"ResetButton"_s), Qt::LeftButton); break;
      case 11: Find<QAction>(hall_, u"N1"_s)->trigger(); break;
      case 12: RightClickSomewhere(); break;
      case 13: OtherMenus(); break;
    }
  }

  // Inside a run: after a hall game, or after a refresh.
  void Inside(bool refresh) {
    // depth_ caps nesting: an action inside a run can trigger another hall game or refresh, which
    // may act once more, but at depth 2 it only returns.
    if (depth_ > 1 || !failure_.isEmpty()) return;
    ++depth_;
    Check();
    // Refreshes are rarer than hall games, so they get the higher chance, 0.3 against 0.02.
    if (Chance(refresh ? 0.3 : 0.02)) {
      ++nested_;
      switch (Pick(0, 7)) {
        case 0:
        case 1: ClickStart(); break;  // a stop request
        case 2: Find<QSlider>(hall_, u"UpdateTrackBar"_s)->setValue(Pick(1, 50)); break;
        case 3: Type(u"UpSpeedEdit"_s, CountText()); break;
        case 4: OpenAnalysisWindow(); break;
        case 5: Find<QAction>(hall_, u"N1"_s)->trigger(); break;
        case 6: RightClickSomewhere(); break;
        case 7: OtherMenus(); break;
      }
      Check();
    }
    --depth_;
  }

  void ClickStart() {
    const bool wasRunning = hall_.running();
    // Created before the click so a runEnded emitted during the click itself is counted.
    QSignalSpy ended(&hall_, &HallWindow::runEnded);
    if (Chance(0.5)) {
      QTest::mouseClick(Find<QPushButton>(hall_, u"StartButton"_s), Qt::LeftButton);
    } else {
      Find<QAction>(hall_, u"FileStartMenu"_s)->trigger();
    }
    // At the top level a started run plays on in the event loop, with the
    // actions from inside its hall games, until it ends.
    if (depth_ == 0 && hall_.running() && ended.count() == 0 && !ended.wait(120000)) {
      return Fail(u"the run did not end"_s);
    }
    // A run counts as completed only when this click started it and the status label then reads
    // シミュレーション完了.
    if (!wasRunning && Find<QLabel>(hall_, u"StatusPanel1"_s)->text() == u"シミュレーション完了"_s) ++completed_;
  }

  void Type(const QString& edit, const QString& text) {
    auto* field = Find<QLineEdit>(hall_, edit);
    // A disabled field is skipped, since a user could not type into it.
    if (!field->isEnabled()) return;
    field->setText(text);
  }

  void OpenAnalysisWindow() {
    const int seats = hall_.hall().SeatCount();
    if (seats == 0) return;
    PressGridRow(hall_, Qt::RightButton, Pick(1, seats));
    Find<QAction>(hall_, u"DispPopupMenu"_s)->trigger();
  }

  void CloseSomeWindow() {
    const int seats = hall_.hall().SeatCount();
    // Analysis windows are indexed from 0, while grid rows for seats start at 1.
    if (seats > 0) hall_.analysisWindow(Pick(0, seats - 1))->close();
  }

  void RightClickSomewhere() {
    // A seat row, the caption row, or below the last row.
    const int seats = hall_.hall().SeatCount();
    // -1 and seats + 1 give presses above and below the seat rows as well as on them.
    PressGridRow(hall_, Chance(0.5) ? Qt::RightButton : Qt::LeftButton, Pick(-1, seats + 1));
    const bool idle = hall_.stopped() && hall_.resumeGame() == 0;
    // The seat setting menu item may only be enabled when the hall is stopped with no game to
    // resume.
    if (Find<QAction>(hall_, u"SetPopupMenu"_s)->isEnabled() && !idle) {
      Fail(u"台設定 enabled outside Idle"_s);
    }
  }

  void SeatDialog() {
    const int seats = hall_.hall().SeatCount();
    if (seats == 0) return;
    PressGridRow(hall_, Qt::RightButton, Pick(1, seats));
    Find<QAction>(hall_, u"SetPopupMenu"_s)->trigger();
  }

  void CountDialog() { Find<QAction>(hall_, u"SetNumEdit"_s)->trigger(); }

  void OtherMenus() {
    switch (Pick(0, 3)) {
      case 0: Find<QAction>(hall_, u"HelpAboutMenu"_s)->trigger(); break;
      case 1: Find<QAction>(hall_, u"N3"_s)->trigger(); break;
      case 2: Find<QAction>(hall_, u"HelpManMenu"_s)->trigger(); break;
      case 3: {
        // Zoom into the hall's chart somewhere.
        QChart* chart = Find<QChartView>(hall_, u"SlumpChart"_s)->chart();
        const QRectF plot = chart->plotArea();
        chart->zoomIn(QRectF(plot.left() + plot.width() / 4, plot.top(), plot.width() / 3, plot.height()));
        break;
      }
    }
  }

  void AnswerDialog(QDialog* dialog) {
    // Dialogs are told apart by pointer. The about dialog gets no input; it is only accepted
    // below.
    if (dialog == &setSlot_) {
      Find<QComboBox>(*dialog, u"LevelComboBox"_s)
          ->setCurrentText(Chance(0.8) ? QString::number(Pick(1, 6)) : AnyOf({u"0"_s, u"7"_s, u"x"_s, QString()}));
      auto* work = Find<QComboBox>(*dialog, u"WorkComboBox"_s);
      if (Chance(0.8)) {
        // Most of the time a listed rate is picked by index; otherwise one of a few typed texts,
        // good or bad.
        work->setCurrentIndex(Pick(0, work->count() - 1));
      } else {
        work->setCurrentText(AnyOf({u"0.3333"_s, u"abc"_s, u"1e3"_s, u"-1"_s, u" 0.25 "_s}));
      }
    } else if (dialog == &setNum_) {
      Find<QLineEdit>(*dialog, u"NumEdit"_s)
          ->setText(Chance(0.8) ? QString::number(Pick(0, 12)) : AnyOf({u"1001"_s, u"-1"_s, u"abc"_s, u"2"_s}));
    }
    if (dialog == &about_) {
      dialog->accept();
      return;
    }
    // OK, Cancel and closing the window are equally likely.
    const int how = Pick(0, 2);
    if (how == 0) {
      Find<QPushButton>(*dialog, u"OkButton"_s)->click();
      // A refused text leaves the dialog open.
      if (dialog->isVisible()) Find<QPushButton>(*dialog, u"CancelButton"_s)->click();
    } else if (how == 1) {
      Find<QPushButton>(*dialog, u"CancelButton"_s)->click();
    } else {
      dialog->close();
    }
  }

  void Check() {
    if (!failure_.isEmpty()) return;
    const orvel::Hall& hall = hall_.hall();
    // Exactly one of idle, paused and running must hold after every action.
    const bool idle = hall_.stopped() && hall_.resumeGame() == 0 && !hall_.running();
    const bool paused = hall_.stopped() && hall_.resumeGame() > 0 && !hall_.running();
    const bool running = hall_.running();
    if (!idle && !paused && !running) return Fail(u"no state of the table"_s);
    const bool completed = Find<QLabel>(hall_, u"StatusPanel1"_s)->text() == u"シミュレーション完了"_s;
    for (int seat = 0; seat < hall.SeatCount(); ++seat) {
      const int logged = hall.Log(seat).Length();
      const int played = hall.Machine(seat).playCount;
      // A log may be shorter than playCount only in one case: idle, completed, and playCount zero.
      if (logged != played && !(idle && completed && played == 0)) {
        return Fail(u"seat %1: log %2, playCount %3"_s.arg(seat + 1).arg(logged).arg(played));
      }
    }
    if (hall_.grid().rowCount() != hall.SeatCount()) return Fail(u"grid rows != seats"_s);

    const bool playOn = Find<QLineEdit>(hall_, u"PlayNumEdit"_s)->isEnabled();
    const QString start = Find<QPushButton>(hall_, u"StartButton"_s)->text();
    const bool resetOn = Find<QPushButton>(hall_, u"ResetButton"_s)->isEnabled();
    const bool countOn = Find<QAction>(hall_, u"SetNumEdit"_s)->isEnabled();
    const bool trackOn = Find<QSlider>(hall_, u"UpdateTrackBar"_s)->isEnabled() &&
                         Find<QLineEdit>(hall_, u"UpSpeedEdit"_s)->isEnabled();
    // Idle enables everything; paused locks only the play count; running shows 停止 and locks play
    // count, reset and seat count. The interval controls stay enabled in every state.
    const bool expected = idle     ? (playOn && start == u"開始"_s && resetOn && countOn)
                          : paused ? (!playOn && start == u"開始"_s && resetOn && countOn)
                                   : (!playOn && start == u"停止"_s && !resetOn && !countOn);
    if (!expected || !trackOn) {
      return Fail(u"controls %1/%2/%3/%4 in state %5"_s.arg(playOn).arg(start).arg(resetOn).arg(countOn).arg(
          idle ? u"Idle"_s : paused ? u"Paused"_s : u"Running"_s));
    }
    auto* track = Find<QSlider>(hall_, u"UpdateTrackBar"_s);
    // The slider may never leave 1 to its maximum.
    if (track->value() < 1 || track->value() > track->maximum()) return Fail(u"interval outside 1 … play count"_s);
  }

  // Right after a refresh the balance label, the grid and the chart agree
  // with the logs.
  void CheckRefresh() {
    const std::int64_t medals = hall_.SumMedals();
    const QString label = Find<QLabel>(hall_, u"ProceedLabel"_s)->text();
    // The label shows minus the medal sum times 20 in yen: a sum of 150 medals must read "-3000円".
    if (label != QString::number(-medals * 20) + u"円"_s) {
      return Fail(u"balance label %1, medals %2"_s.arg(label).arg(medals));
    }
    // The chart's last point is minus the medal sum, the same figure as the label before the ×20.
    if (!hall_.slump().empty() && hall_.slump().back() != -medals) {
      return Fail(u"slump chart's last point differs from the balance"_s);
    }
    for (int seat = 0; seat < hall_.hall().SeatCount(); ++seat) {
      if (hall_.grid().Cell(seat, Column::PlayCount) != QString::number(hall_.hall().Machine(seat).playCount)) {
        return Fail(u"grid play count of seat %1"_s.arg(seat + 1));
      }
      // Each seat's analysis window must have caught up with every game in that seat's log.
      if (hall_.analysisWindow(seat)->nextGame() != hall_.hall().Log(seat).Length()) {
        return Fail(u"analysis window %1 behind its log"_s.arg(seat + 1));
      }
    }
  }

  void Fail(const QString& what) {
    // Only the first failure is kept, with the seed and the step, so the message tells how to
    // replay it.
    if (failure_.isEmpty()) {
      failure_ = u"seed %1, action %2: %3 (replay: ORVELSIM_MONKEY_SEED=%1)"_s.arg(seed_).arg(step_).arg(what);
    }
  }

  std::uint32_t seed_;
  std::mt19937 random_;
  HallWindow hall_;
  orvel::AboutDialog about_{&hall_};
  orvel::SeatDialog setSlot_{&hall_};
  orvel::SeatCountDialog setNum_{&hall_};
  ModalCatcher catcher_;
  UrlSink sink_;
  unsigned step_ = 0;
  // 0 at the top level; Inside raises it while it checks and acts.
  int depth_ = 0;
  unsigned nested_ = 0;
  unsigned completed_ = 0;
  QString failure_;
};

class MonkeyTest : public QObject {
  Q_OBJECT

private slots:
  void randomActionsKeepTheInvariants() {
    const auto seed = static_cast<std::uint32_t>(EnvNumber("ORVELSIM_MONKEY_SEED", 20261209));
    const unsigned actions = EnvNumber("ORVELSIM_MONKEY_ACTIONS", 1500);
    qInfo("monkey seed %u, %u actions", seed, actions);
    Monkey monkey(seed);
    const bool ok = monkey.Run(actions);
    qInfo("%u actions inside runs, %u runs completed", monkey.nestedActions(), monkey.runsCompleted());
    QVERIFY2(ok, qPrintable(monkey.failure()));
    // Both counts must be above zero, so the seed really acted inside runs and finished at least
    // one.
    QVERIFY(monkey.nestedActions() > 0);
    QVERIFY(monkey.runsCompleted() > 0);
  }
};

int main(int argc, char** argv) {
  // A long monkey (./dev monkey sets the action count) may take longer than
  // Qt Test's five minutes; the short one in the test run keeps them.
  if (qEnvironmentVariableIsSet("ORVELSIM_MONKEY_ACTIONS") && !qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT")) {
    qputenv("QTEST_FUNCTION_TIMEOUT", "86400000");
  }
  orvel::OrvelApplication app(argc, argv);
  MonkeyTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "MonkeyTest.moc"
