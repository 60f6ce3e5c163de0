/*
 * Drives the hall program's windows through their Qt widgets to check the seat and seat-count
 * dialogs, the menus, error boxes and the desktop links, each test building a fresh Program and
 * finding widgets by object name. Modal dialogs go to a ModalCatcher whose onDialog callback
 * inspects and closes each one, while the message boxes it meets are recorded in boxes for later
 * checks. Runs are started with StartAndWait or PressAndWaitForRunEnd, and mid-run actions hang on
 * the hall's hallGamePlayed signal, connected before the run and disconnected after it. URL
 * opening is redirected per scheme to a UrlRecorder and unregistered afterwards.
 */
#include <QAbstractItemView>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QUrl>

#include <stdexcept>

#include "FindChild.h"
#include "GridPress.h"
#include "ModalCatcher.h"
#include "Program.h"
#include "RunToEnd.h"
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

// Plays a run to its end, or stopped after hall game `stopAfter`.
bool RunGames(HallWindow& hall, int games, int stopAfter = -1) {
  // The edit holds the number of hall games the run plays.
  Find<QLineEdit>(hall, u"PlayNumEdit"_s)->setText(QString::number(games));
  // Connected before the start so the click lands during the run; the game numbers count from 0,
  // so stopAfter 99 leaves resumeGame at 100, as countChangedWhilePausedContinuesThere checks.
  auto stop = QObject::connect(&hall, &HallWindow::hallGamePlayed, &hall, [&hall, stopAfter](int g) {
    if (g == stopAfter) Find<QPushButton>(hall, u"StartButton"_s)->click();
  });
  // The caller gets StartAndWait's result unchanged.
  const bool ended = StartAndWait(hall);
  // Dropped here so the handler, which holds a reference to hall, does not fire during a later run
  // in the same test.
  QObject::disconnect(stop);
  return ended;
}

// The row counts from 1 as the seat number: 7 opens the dialog titled for seat 7 and acts on grid
// row and machine 6; callers set catcher.onDialog first.
void OpenSeatDialog(HallWindow& hall, int row) {
  PressGridRow(hall, Qt::RightButton, row);
  Find<QAction>(hall, u"SetPopupMenu"_s)->trigger();
}

// Texts in list order; an empty box gives an empty list.
QStringList Items(QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

}  // namespace

// An event handler that fails: its third event's message already ends in ".".
class Thrower : public QObject {
public:
  // An event type of its own, so every other event still reaches QObject::event.
  static constexpr QEvent::Type kType = static_cast<QEvent::Type>(QEvent::User + 7);
  int events = 0;
  bool event(QEvent* e) override {
    if (e->type() != kType) return QObject::event(e);
    // Counted before the throw, so events tells how many deliveries reached the handler even
    // though none returns.
    ++events;
    // The first two messages lack a final period, letting the test see the error box add one.
    throw std::runtime_error(events < 3 ? "壊れました" : "ended.");
  }
};

// Records the URLs the program hands to the desktop.
class UrlRecorder : public QObject {
  Q_OBJECT
public:
  // In the order the program asked for them.
  QList<QUrl> urls;
public slots:
  // A slot, because QDesktopServices::setUrlHandler calls it by the method name "open".
  void open(const QUrl& url) { urls << url; }
};

// Each private slot is a test; a slot ending in _data supplies the rows for the test of the same
// name.
class ShellTest : public QObject {
  Q_OBJECT

private slots:
  void seatDialogShowsTheRowAndCancelChangesNothing();
  void seatDialogOkStoresRateAndSetting();
  void seatDialogRefusesBadTexts_data();
  void seatDialogRefusesBadTexts();
  void countDialogReplacesEverySeat();
  void countDialogRefusesBadCounts_data();
  void countDialogRefusesBadCounts();
  void countChangedWhilePausedContinuesThere();
  void errorBoxCatchesAnExceptionFromAHandler();
  void startUpErrorsAreShownAndEndWithZero();
  void mainMenuItemsAndWiring();
  void closeAllWindowsDuringARun();
  void versionBoxAndLinks();
  void manualAndInstallerBesideTheExecutable();
  void seatDialogEnterKeepsTheSeatsRate_data();
  void seatDialogEnterKeepsTheSeatsRate();
  void qtTextsAreJapanese();
};

void ShellTest::seatDialogEnterKeepsTheSeatsRate_data() {
  QTest::addColumn<QString>("rate");
  // "0.3333" is no item of the list, so nothing is highlighted.
  QTest::addColumn<int>("item");  // the list's highlighted item; -1: none
  QTest::newRow("1") << u"1"_s << 19;
  QTest::newRow("0.55") << u"0.55"_s << 11;
  QTest::newRow("typed 0.3333") << u"0.3333"_s << -1;
}

// The list opens on the seat's own rate (or on none, for a rate it does not
// hold), and Enter, in the list or in the field, keeps what is shown.
void ShellTest::seatDialogEnterKeepsTheSeatsRate() {
  QFETCH(QString, rate);
  QFETCH(int, item);
  Program p;
  // Seat index 1 is the row 2 that OpenSeatDialog presses below, given level 4 and the row's rate.
  p.hall.hall().SetSeat(1, 4, rate.toStdString());
  // Brings the grid in line with the changed seat before its row is pressed.
  p.hall.RefreshGrid();
  ModalCatcher catcher;
  catcher.onDialog = [&](QDialog* dialog) {
    // A failed check leaves the dialog: it must not stay open.
    const auto close = qScopeGuard([dialog] { dialog->reject(); });
    auto* work = Find<QComboBox>(*dialog, u"WorkComboBox"_s);
    auto* level = Find<QComboBox>(*dialog, u"LevelComboBox"_s);
    QCOMPARE(work->currentIndex(), item);
    // Index 3 is "4", the levels running "1" to "6".
    QCOMPARE(level->currentIndex(), 3);
    work->setFocus();
    work->showPopup();
    QTRY_VERIFY(work->view()->isVisible());
    // Enter in the open list, then Enter in the field; neither may move the selection off the
    // seat's own rate.
    QTest::keyClick(work->view(), Qt::Key_Return);
    work->hidePopup();
    QTest::keyClick(work, Qt::Key_Return);
    level->showPopup();
    QTRY_VERIFY(level->view()->isVisible());
    QTest::keyClick(level->view(), Qt::Key_Return);
    QCOMPARE(work->currentText(), rate);
    QCOMPARE(level->currentText(), u"4"_s);
    // Typed, the highlight follows the text.
    work->lineEdit()->selectAll();
    // Typing "0.5" highlights item 10; appending "1" gives "0.51", which matches no item, so the
    // index drops to -1.
    QTest::keyClicks(work->lineEdit(), u"0.5"_s);
    QCOMPARE(work->currentIndex(), 10);
    QTest::keyClicks(work->lineEdit(), u"1"_s);
    QCOMPARE(work->currentIndex(), -1);
    QCOMPARE(work->currentText(), u"0.51"_s);
    // Puts the seat's rate back so OK stores the value the rows expect.
    work->setEditText(rate);
    Find<QPushButton>(*dialog, u"OkButton"_s)->click();
  };
  OpenSeatDialog(p.hall, 2);
  QVERIFY(p.seatDialog.accepted);
  // Seat 1 keeps the row's rate text exactly and level 4.
  QCOMPARE(p.hall.hall().RateText(1), rate.toStdString());
  QCOMPARE(p.hall.hall().Machine(1).GetLevel(), 4);
}

// The program loads Qt's own Japanese texts: file dialogs, an edit
// field's context menu, the question boxes' standard buttons.
void ShellTest::qtTextsAreJapanese() {
  QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), u"アドレス:"_s);
  // Only checks that some translation replaced the source text, not which one.
  QVERIFY(QCoreApplication::translate("QLineEdit", "&Undo") != u"&Undo"_s);
  QVERIFY(QCoreApplication::translate("QPlatformTheme", "Cancel") != u"Cancel"_s);
}

void ShellTest::seatDialogShowsTheRowAndCancelChangesNothing() {
  Program p;
  // Thirty games first, so the checks below can show that Cancel keeps the logs.
  QVERIFY(RunGames(p.hall, 30));
  ModalCatcher catcher;
  bool seen = false;
  catcher.onDialog = [&](QDialog* dialog) {
    seen = true;
    QCOMPARE(dialog->windowTitle(), u"7番台設定"_s);
    QCOMPARE(dialog->size(), QSize(280, 132));
    auto* level = Find<QComboBox>(*dialog, u"LevelComboBox"_s);
    auto* work = Find<QComboBox>(*dialog, u"WorkComboBox"_s);
    QVERIFY(level->isEditable());
    QVERIFY(work->isEditable());
    QCOMPARE(level->currentText(), u"1"_s);
    QCOMPARE(work->currentText(), u"1"_s);
    QCOMPARE(Items(level), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s}));
    const QStringList rates = Items(work);
    // Twenty-one items: "0" first, "1" at index 19, an empty item last.
    QCOMPARE(rates.size(), 21);
    QCOMPARE(rates.first(), u"0"_s);
    QCOMPARE(rates.at(19), u"1"_s);
    QCOMPARE(rates.last(), QString());
    QVERIFY(!rates.contains(u"0.95"_s));
    QCOMPARE(Find<QLabel>(*dialog, u"Label1"_s)->text(), u"台の設定をしてください。"_s);
    QTest::keyClick(dialog, Qt::Key_Escape);  // Escape is no Cancel here
    QVERIFY(dialog->isVisible());
    // A change made and then cancelled must not reach the seat.
    work->setCurrentText(u"0.2"_s);
    Find<QPushButton>(*dialog, u"CancelButton"_s)->click();
  };
  OpenSeatDialog(p.hall, 7);
  QVERIFY(seen);
  QVERIFY(!p.seatDialog.accepted);
  QCOMPARE(p.hall.grid().Cell(6, Column::Rate), u"1"_s);
  // Cancel leaves the logs, unlike OK, which clears them.
  QCOMPARE(p.hall.hall().Log(0).Length(), 30);
  QCOMPARE(p.hall.grid().Cell(0, Column::PlayCount), u"30"_s);

  // The title bar's close button is a Cancel as well.
  catcher.onDialog = [](QDialog* dialog) {
    Find<QComboBox>(*dialog, u"LevelComboBox"_s)->setCurrentText(u"4"_s);
    // close() stands for the title bar's close button.
    dialog->close();
  };
  OpenSeatDialog(p.hall, 7);
  QVERIFY(!p.seatDialog.accepted);
  QCOMPARE(p.hall.hall().Machine(6).GetLevel(), 1);
  QCOMPARE(p.hall.hall().Log(0).Length(), 30);
}

void ShellTest::seatDialogOkStoresRateAndSetting() {
  Program p;
  QVERIFY(RunGames(p.hall, 20));
  ModalCatcher catcher;
  catcher.onDialog = [](QDialog* dialog) {
    Find<QComboBox>(*dialog, u"LevelComboBox"_s)->setCurrentText(u"6"_s);
    // Also sets the text to "0.5".
    Find<QComboBox>(*dialog, u"WorkComboBox"_s)->setCurrentIndex(10);  // "0.5"
    Find<QPushButton>(*dialog, u"OkButton"_s)->click();
  };
  OpenSeatDialog(p.hall, 3);
  QVERIFY(p.seatDialog.accepted);
  QCOMPARE(p.hall.grid().Cell(2, Column::Level), u"6"_s);
  QCOMPARE(p.hall.grid().Cell(2, Column::Rate), u"0.5"_s);
  QCOMPARE(p.hall.hall().Machine(2).GetLevel(), 6);
  QCOMPARE(p.hall.hall().RateText(2), "0.5");
  // Seats other than index 2 keep level and rate 1, yet OK clears the log of each of them.
  for (int seat : {0, 1, 3, 19}) {
    QCOMPARE(p.hall.grid().Cell(seat, Column::Level), u"1"_s);
    QCOMPARE(p.hall.grid().Cell(seat, Column::Rate), u"1"_s);
    QCOMPARE(p.hall.hall().Log(seat).Length(), 0);  // every log cleared
  }
  // The hall's slump is emptied along with the logs.
  QCOMPARE(p.hall.slump().size(), 0u);

  // A typed rate is kept as typed; OK without a change still resets.
  catcher.onDialog = [](QDialog* dialog) {
    Find<QComboBox>(*dialog, u"WorkComboBox"_s)->setCurrentText(u"0.3333"_s);
    Find<QPushButton>(*dialog, u"OkButton"_s)->click();
  };
  OpenSeatDialog(p.hall, 3);
  QCOMPARE(p.hall.grid().Cell(2, Column::Rate), u"0.3333"_s);
  QCOMPARE(p.hall.grid().Cell(2, Column::Level), u"6"_s);
  // Thirty hall games at rate 0.3333 give this seat 10 logged games.
  QVERIFY(RunGames(p.hall, 30));
  QCOMPARE(p.hall.hall().Log(2).Length(), 10);
}

void ShellTest::seatDialogRefusesBadTexts_data() {
  QTest::addColumn<QString>("level");
  QTest::addColumn<QString>("rate");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("message");
  // Text that does not parse is refused under the program name as title; an integer outside 1 to 6
  // under a separate error title.
  QTest::newRow("setting no integer") << u"x"_s << u"0.5"_s << u"Orvelsimホール"_s << u"'x' は整数ではありません."_s;
  QTest::newRow("setting 0") << u"0"_s << u"0.5"_s << u"エラー"_s << u"設定は、1から6にしてください。"_s;
  QTest::newRow("setting 7") << u"7"_s << u"0.5"_s << u"エラー"_s << u"設定は、1から6にしてください。"_s;
  // An empty rate text is refused like any other non-number.
  QTest::newRow("empty rate item") << u"2"_s << QString() << u"Orvelsimホール"_s
                                   << u"'' は浮動小数点数ではありません."_s;
  QTest::newRow("rate with a comma") << u"2"_s << u"0,5"_s << u"Orvelsimホール"_s
                                     << u"'0,5' は浮動小数点数ではありません."_s;
}

void ShellTest::seatDialogRefusesBadTexts() {
  QFETCH(QString, level);
  QFETCH(QString, rate);
  QFETCH(QString, title);
  QFETCH(QString, message);
  Program p;
  // Ten games first, so the log check below shows a refused OK cleared nothing.
  QVERIFY(RunGames(p.hall, 10));
  ModalCatcher catcher;
  bool stayedOpen = false;
  catcher.onDialog = [&](QDialog* dialog) {
    Find<QComboBox>(*dialog, u"LevelComboBox"_s)->setCurrentText(level);
    Find<QComboBox>(*dialog, u"WorkComboBox"_s)->setCurrentText(rate);
    Find<QPushButton>(*dialog, u"OkButton"_s)->click();
    // Read right after OK: the error box has been caught and the dialog must still be open and not
    // accepted.
    stayedOpen = dialog->isVisible() && !p.seatDialog.accepted;
    // Cancel ends the dialog so the press returns.
    Find<QPushButton>(*dialog, u"CancelButton"_s)->click();
  };
  OpenSeatDialog(p.hall, 2);
  QVERIFY(stayedOpen);
  // Exactly one box: the refusal only.
  QCOMPARE(catcher.boxes.size(), 1);
  QCOMPARE(catcher.boxes[0].title, title);
  QCOMPARE(catcher.boxes[0].text, message);
  QCOMPARE(catcher.boxes[0].icon, QMessageBox::Critical);
  QCOMPARE(p.hall.hall().RateText(1), "1");
  QCOMPARE(p.hall.hall().Machine(1).GetLevel(), 1);
  QCOMPARE(p.hall.hall().Log(1).Length(), 10);
}

void ShellTest::countDialogReplacesEverySeat() {
  Program p;
  // A QPointer, so the destruction of the old window can be seen.
  QPointer<orvel::AnalysisWindow> former = p.hall.analysisWindow(0);
  former->show();
  ModalCatcher catcher;
  catcher.onDialog = [](QDialog* dialog) {
    QCOMPARE(dialog->windowTitle(), u"台数設定"_s);
    // The dialog opens at this fixed position.
    QCOMPARE(dialog->pos(), QPoint(387, 523));
    QCOMPARE(Find<QLabel>(*dialog, u"Label1"_s)->text(), u"シミュレーションする台数を設定してください。"_s);
    auto* edit = Find<QLineEdit>(*dialog, u"NumEdit"_s);
    QCOMPARE(edit->text(), u"20"_s);
    QCOMPARE(edit->selectedText(), u"20"_s);  // typing replaces it
    edit->setText(u"5"_s);
    Find<QPushButton>(*dialog, u"OkButton"_s)->click();
  };
  Find<QAction>(p.hall, u"SetNumEdit"_s)->trigger();
  QCOMPARE(p.seatCountDialog.machineCount, 5);
  QCOMPARE(p.hall.hall().SeatCount(), 5);
  QCOMPARE(p.hall.grid().rowCount(), 5);
  // Changing the count replaced every analysis window, so the one shown earlier is gone.
  QVERIFY(former.isNull());
  for (int seat = 0; seat < 5; ++seat) {
    // The titles number the seats from 1.
    QCOMPARE(p.hall.analysisWindow(seat)->windowTitle(), u"Orvel　%1番台"_s.arg(seat + 1));
    QCOMPARE(p.hall.grid().Cell(seat, Column::Level), u"1"_s);
    QCOMPARE(p.hall.grid().Cell(seat, Column::Rate), u"1"_s);
  }

  // It opens with the current count; 0 leaves an empty hall that still runs.
  catcher.onDialog = [](QDialog* dialog) {
    auto* edit = Find<QLineEdit>(*dialog, u"NumEdit"_s);
    QCOMPARE(edit->text(), u"5"_s);
    edit->setText(u"0"_s);
    Find<QPushButton>(*dialog, u"OkButton"_s)->click();
  };
  Find<QAction>(p.hall, u"SetNumEdit"_s)->trigger();
  QCOMPARE(p.hall.hall().SeatCount(), 0);
  QCOMPARE(p.hall.grid().rowCount(), 0);
  // A run with no seats still plays its hall games: 10 slump entries, the last 0.
  QVERIFY(RunGames(p.hall, 10));
  QCOMPARE(p.hall.slump().size(), 10u);
  QCOMPARE(p.hall.slump().back(), 0);
}

void ShellTest::countDialogRefusesBadCounts_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("message");
  QTest::newRow("letters") << u"abc"_s << u"'abc' は整数ではありません."_s;
  // "2.5" is refused as not an integer before any range check.
  QTest::newRow("decimal") << u"2.5"_s << u"'2.5' は整数ではありません."_s;
  // Integers outside 0 to 1000 get the range message.
  QTest::newRow("negative") << u"-1"_s << u"台数は、0から1000にしてください。"_s;
  QTest::newRow("too many") << u"1001"_s << u"台数は、0から1000にしてください。"_s;
}

void ShellTest::countDialogRefusesBadCounts() {
  QFETCH(QString, text);
  QFETCH(QString, message);
  Program p;
  ModalCatcher catcher;
  bool stayedOpen = false;
  catcher.onDialog = [&](QDialog* dialog) {
    Find<QLineEdit>(*dialog, u"NumEdit"_s)->setText(text);
    Find<QPushButton>(*dialog, u"OkButton"_s)->click();
    // Read after OK, while the refusal has left the dialog open.
    stayedOpen = dialog->isVisible() && !p.seatCountDialog.accepted;
    QTest::keyClick(dialog, Qt::Key_Return);  // Enter is no OK here
    Find<QPushButton>(*dialog, u"CancelButton"_s)->click();
  };
  Find<QAction>(p.hall, u"SetNumEdit"_s)->trigger();
  QVERIFY(stayedOpen);
  // A single message: the Enter press did not act as a second OK.
  QCOMPARE(catcher.texts(), QStringList{message});
  // The refused text changes neither the dialog's stored count nor the hall.
  QCOMPARE(p.seatCountDialog.machineCount, 20);
  QCOMPARE(p.hall.hall().SeatCount(), 20);
}

void ShellTest::countChangedWhilePausedContinuesThere() {
  Program p;
  // Stops after game 99 of 300, leaving 100 as the next game.
  QVERIFY(RunGames(p.hall, 300, 99));
  QCOMPARE(p.hall.resumeGame(), 100);
  ModalCatcher catcher;
  catcher.onDialog = [](QDialog* dialog) {
    Find<QLineEdit>(*dialog, u"NumEdit"_s)->setText(u"5"_s);
    Find<QPushButton>(*dialog, u"OkButton"_s)->click();
  };
  Find<QAction>(p.hall, u"SetNumEdit"_s)->trigger();
  // Changing the count keeps the resume point and the stopped state but empties the slump.
  QCOMPARE(p.hall.resumeGame(), 100);
  QVERIFY(p.hall.stopped());
  QCOMPARE(p.hall.slump().size(), 0u);

  int first = -1;
  // Records only the first game number the resumed run reports.
  auto firstGame = QObject::connect(&p.hall, &HallWindow::hallGamePlayed, &p.hall, [&first](int g) {
    if (first < 0) first = g;
  });
  QVERIFY(StartAndWait(p.hall));
  QObject::disconnect(firstGame);
  // The resumed run starts at 100 and plays 200 games to reach 300, logged in full by seat 4, the
  // last of the five.
  QCOMPARE(first, 100);
  QCOMPARE(p.hall.slump().firstGame(), 100);
  QCOMPARE(p.hall.slump().size(), 200u);
  QCOMPARE(p.hall.hall().Log(4).Length(), 200);
}

void ShellTest::errorBoxCatchesAnExceptionFromAHandler() {
  ModalCatcher catcher;
  Thrower thrower;
  // Delivered directly and through the event loop: both reach notify.
  QEvent direct(Thrower::kType);
  // The exception leaves event(); the application turns it into an error box and delivery returns
  // here.
  QCoreApplication::sendEvent(&thrower, &direct);
  // Posted on the heap, since Qt deletes a posted event after delivery; QTRY_COMPARE runs the
  // event loop until it arrives.
  QCoreApplication::postEvent(&thrower, new QEvent(Thrower::kType));
  QTRY_COMPARE(thrower.events, 2);
  // The same stack event is sent again; reaching a third count shows the program went on after two
  // failures.
  QCoreApplication::sendEvent(&thrower, &direct);  // the program went on
  QCOMPARE(thrower.events, 3);
  QCOMPARE(catcher.boxes.size(), 3);
  QCOMPARE(catcher.boxes[0].title, u"Orvelsimホール"_s);
  // A period was added to the first message; the third already ends in "." and gets no second one.
  QCOMPARE(catcher.boxes[0].text, u"壊れました."_s);
  QCOMPARE(catcher.boxes[0].icon, QMessageBox::Critical);
  // The box offers a single button.
  QCOMPARE(catcher.boxes[0].buttons, 1);
  QCOMPARE(catcher.boxes[2].text, u"ended."_s);
}

void ShellTest::startUpErrorsAreShownAndEndWithZero() {
  ModalCatcher catcher;
  // RunGuarded shows the failure and returns 0 instead of letting the exception escape.
  QCOMPARE(orvel::RunGuarded([]() -> int { throw std::runtime_error("no window"); }), 0);
  // A thrown non-standard value gives a box with empty text.
  QCOMPARE(orvel::RunGuarded([]() -> int { throw 42; }), 0);
  // A normal result passes through unchanged and shows no box, so only two texts are recorded.
  QCOMPARE(orvel::RunGuarded([] { return 3; }), 3);
  QCOMPARE(catcher.texts(), (QStringList{u"no window."_s, QString()}));
}

void ShellTest::mainMenuItemsAndWiring() {
  Program p;
  p.hall.show();
  QStringList menus;
  // Builds one "menu: items" string per menu bar entry, "-" standing for each separator.
  for (QAction* menu : p.hall.menuBar()->actions()) {
    QStringList items;
    for (QAction* item : menu->menu()->actions()) items << (item->isSeparator() ? u"-"_s : item->text());
    menus << menu->text() + u": "_s + items.join(u", "_s);
  }
  QCOMPARE(
      menus,
      (QStringList{u"ファイル(&F): ホールを開く(&O)…, ホールを保存(&S)…, 名前を付けて保存(&A)…, "
                   u"最近使ったファイル(&F), -, 乱数シード(&R)…, エクスポート(&E), -, 開始(&G), -, 終了(&X)"_s,
                   u"設定(&E): 台数設定(&N), 多日シミュレーション(&M)…, ウインドウを全て閉じる(&C), 解析値(&A), -, "
                   u"表示言語 / Language(&L)"_s,
                   u"ヘルプ(&H): バージョン情報(&A), 取扱説明書(&C), JWordのインストール, -, ホームページ, 広告"_s}));
  // Separators carry object names of their own.
  QCOMPARE(Find<QAction>(p.hall, u"N2"_s)->isSeparator(), true);

  Find<QLineEdit>(p.hall, u"PlayNumEdit"_s)->setText(u"15"_s);
  // The menu's start item must run the 15 games the edit asks for.
  QVERIFY(PressAndWaitForRunEnd(p.hall, [&p] { Find<QAction>(p.hall, u"FileStartMenu"_s)->trigger(); }));
  QCOMPARE(p.hall.hall().Log(0).Length(), 15);

  // 終了 during a run: it stops after the current hall game, the window
  // closes. Play数 is no longer the saved hall's: the changes are discarded.
  ModalCatcher catcher;
  // The button the catcher presses when a box asks about unsaved changes.
  catcher.answer = u"破棄(&D)"_s;
  Find<QLineEdit>(p.hall, u"PlayNumEdit"_s)->setText(u"100"_s);
  auto exit = QObject::connect(&p.hall, &HallWindow::hallGamePlayed, &p.hall, [&p](int g) {
    // Triggered at game 7, so the run ends after it and resumeGame reads 8.
    if (g == 7) Find<QAction>(p.hall, u"FileExitMenu"_s)->trigger();
  });
  QVERIFY(StartAndWait(p.hall));
  QObject::disconnect(exit);
  QVERIFY(!p.hall.isVisible());
  QCOMPARE(p.hall.resumeGame(), 8);
  QCOMPARE(catcher.boxes.size(), 1);
  // The only box shown is the save-changes question.
  QCOMPARE(catcher.boxes[0].objectName, u"SaveChangesBox"_s);
}

void ShellTest::closeAllWindowsDuringARun() {
  Program p;
  // Three windows are open when the run starts.
  for (int seat : {0, 1, 2}) p.hall.analysisWindow(seat)->show();
  auto closeAll = QObject::connect(&p.hall, &HallWindow::hallGamePlayed, &p.hall, [&p](int g) {
    // At game 20 the menu item closes every analysis window while the run goes on.
    if (g == 20) Find<QAction>(p.hall, u"N1"_s)->trigger();
  });
  QVERIFY(RunGames(p.hall, 120));
  QObject::disconnect(closeAll);
  // All 20 seats' windows are hidden, not only the three shown.
  for (int seat = 0; seat < 20; ++seat) QVERIFY(!p.hall.analysisWindow(seat)->isVisible());
  QCOMPARE(p.hall.hall().Log(0).Length(), 120);
  orvel::AnalysisWindow* window = p.hall.analysisWindow(1);
  window->show();
  // Shown again, the window resumes at game 120, after the last game played.
  QCOMPARE(window->nextGame(), 120);
  // It catches up in the hall's display turns.
  QTRY_COMPARE(Find<QAbstractItemView>(*window, u"ResultListView"_s)->model()->rowCount(), 120);
  window->close();
}

void ShellTest::versionBoxAndLinks() {
  Program p;
  UrlRecorder recorder;
  // The recorder replaces the desktop for these schemes until the unset calls at the end.
  QDesktopServices::setUrlHandler(u"https"_s, &recorder, "open");
  QDesktopServices::setUrlHandler(u"mailto"_s, &recorder, "open");
  ModalCatcher catcher;
  bool seen = false;
  catcher.onDialog = [&](QDialog* dialog) {
    seen = true;
    QCOMPARE(dialog->windowTitle(), u"バージョン情報"_s);
    QCOMPARE(dialog->size(), QSize(298, 213));
    QCOMPARE(Find<QLabel>(*dialog, u"ProductName"_s)->text(), u"Orvelsimホール"_s);
    QCOMPARE(Find<QLabel>(*dialog, u"Version"_s)->text(), u"Version1.0.1.0"_s);
    QVERIFY(Find<QLabel>(*dialog, u"Copyright"_s)->text().contains(u"2026"_s));
    QVERIFY(!Find<QLabel>(*dialog, u"ProgramIcon"_s)->pixmap().isNull());
    auto* home = Find<QLabel>(*dialog, u"Label1"_s);
    QCOMPARE(home->text(), u"Orvelsimのページ"_s);
    QVERIFY(home->font().underline());
    QCOMPARE(home->palette().color(QPalette::WindowText), QColor(0x0000FF));
    QCOMPARE(home->cursor().shape(), Qt::PointingHandCursor);
    // Each label click records one URL, in click order.
    QTest::mouseClick(home, Qt::LeftButton);
    QTest::mouseClick(Find<QLabel>(*dialog, u"Label2"_s), Qt::LeftButton);
    auto* ok = Find<QPushButton>(*dialog, u"OKButton"_s);
    QVERIFY(ok->isDefault());
    ok->click();
  };
  Find<QAction>(p.hall, u"HelpAboutMenu"_s)->trigger();
  QVERIFY(seen);
  // The two help menu items record one URL each, after the dialog's two.
  Find<QAction>(p.hall, u"N3"_s)->trigger();
  Find<QAction>(p.hall, u"N4"_s)->trigger();
  QCOMPARE(recorder.urls, (QList<QUrl>{QUrl(u"https://orvelsim.example.com/"_s), QUrl(u"mailto:orvelsim@example.com"_s),
                                       QUrl(u"https://orvelsim.example.com/"_s),
                                       QUrl(u"https://orvelsim.example.com/ad.html"_s)}));
  // Unset so later tests reach the real desktop again.
  QDesktopServices::unsetUrlHandler(u"https"_s);
  QDesktopServices::unsetUrlHandler(u"mailto"_s);
}

void ShellTest::manualAndInstallerBesideTheExecutable() {
  Program p;
  UrlRecorder recorder;
  QDesktopServices::setUrlHandler(u"file"_s, &recorder, "open");
  // Whatever the working directory, the files are looked for beside the
  // executable.
  QTemporaryDir elsewhere;
  const QString before = QDir::currentPath();
  // Moves the working directory to show that the lookup does not depend on it.
  QDir::setCurrent(elsewhere.path());
  Find<QAction>(p.hall, u"HelpManMenu"_s)->trigger();
  // Removed before the second trigger, so that trigger no longer reaches the recorder.
  QDesktopServices::unsetUrlHandler(u"file"_s);
  QCOMPARE(recorder.urls.size(), 1);
  const QString manual = QDir(QCoreApplication::applicationDirPath()).filePath(u"orvel_hall.html"_s);
  // The manual is the file beside the executable, named as a local path.
  QCOMPARE(recorder.urls[0].toLocalFile(), manual);
  // With nothing on the desktop to open it, the user is told where it is.
  {
    ModalCatcher catcher;
    Find<QAction>(p.hall, u"HelpManMenu"_s)->trigger();
    QCOMPARE(catcher.boxes.size(), 1);
    // The box must name the manual's path in native separators; on failure the box text is
    // printed.
    QVERIFY2(catcher.boxes[0].text.contains(QDir::toNativeSeparators(manual)), qPrintable(catcher.boxes[0].text));
  }

  // A stand-in installer beside the executable records its parameters.
  const QString installer = QDir(QCoreApplication::applicationDirPath()).filePath(u"jwv_for_PZ481902.exe"_s);
  // Inside the temporary directory, so it goes when that directory does.
  const QString record = elsewhere.filePath(u"parameters"_s);
  QFile script(installer);
  QVERIFY(script.open(QIODevice::WriteOnly));
  // A shell script that writes the arguments it gets into the record file.
  script.write(u"#!/bin/sh\necho \"$@\" > '%1'\n"_s.arg(record).toUtf8());
  script.close();
  // Owner execute permission, so the program can start it.
  script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  Find<QAction>(p.hall, u"JWord1"_s)->trigger();
  // The program is started asynchronously, so the test waits up to 10 seconds for the record to
  // fill.
  QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(record).size() > 0, 10000);
  QFile parameters(record);
  QVERIFY(parameters.open(QIODevice::ReadOnly));
  // The installer gets these two arguments, joined by a space.
  QCOMPARE(QString::fromUtf8(parameters.readAll()).trimmed(), u"PZ481902 1"_s);
  // Removes the script and restores the working directory changed above.
  QFile::remove(installer);
  QDir::setCurrent(before);
}

int main(int argc, char** argv) {
  // The program's own application class, so its exception handling and translations apply to every
  // test.
  orvel::OrvelApplication app(argc, argv);
  ShellTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "ShellTest.moc"
