// The hall window's files: hall files opened and saved through the menus
// and the toolkit's file dialogs, the seeded run against orvelsim-cli, and
// the exports read back.
#include <QAction>
#include <QApplication>
#include <QChartView>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <functional>
#include <sstream>

#include "FindChild.h"
#include "ModalCatcher.h"
#include "Program.h"
#include "RunToEnd.h"
#include "core/hall/HallFile.h"
#include "core/hall/HallReport.h"
#include "gui/analysis/AnalysisWindow.h"
#include "gui/common/ChartPicture.h"
#include "gui/common/ZoomChartView.h"
#include "gui/dialogs/SeedDialog.h"
#include "gui/hall/HallFiles.h"
#include "gui/hall/HallGridModel.h"

using namespace Qt::StringLiterals;
using orvel::HallWindow;

namespace {

// A file dialog answered with `path`, as a user types it and presses OK.
std::function<void(QDialog*)> Answer(const QString& path) {
  return [path](QDialog* dialog) {
    auto* files = qobject_cast<QFileDialog*>(dialog);
    if (!files) {
      dialog->reject();
      return;
    }
    // Typed into the name field, as selectFile leaves a focused field alone.
    files->setDirectory(QFileInfo(path).absolutePath());
    Find<QLineEdit>(*files, u"fileNameEdit"_s)->setText(QFileInfo(path).fileName());
    dialog->accept();  // QFileDialog::accept, as its OK button calls it
  };
}

QString WriteText(const QTemporaryDir& dir, const QString& name, const QByteArray& text) {
  const QString path = dir.filePath(name);
  QFile file(path);
  file.open(QIODevice::WriteOnly | QIODevice::Truncate);
  file.write(text);
  return path;
}

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A CSV file of ours back into rows of texts: the byte-order mark and
// "\r\n" checked, fields split at commas (none of the tested texts holds
// one, a quote or a line break).
QList<QStringList> ReadCsv(const QString& path) {
  QByteArray bytes = ReadBytes(path);
  if (!bytes.startsWith("\xEF\xBB\xBF")) return {};
  bytes.remove(0, 3);
  QList<QStringList> rows;
  const QString text = QString::fromUtf8(bytes);
  if (!text.endsWith(u"\r\n"_s)) return {};
  for (const QString& line : text.split(u"\r\n"_s, Qt::SkipEmptyParts)) rows.append(line.split(u','));
  return rows;
}

QList<QStringList> ModelRows(const QAbstractItemModel& model) {
  QList<QStringList> rows;
  QStringList captions;
  for (int c = 0; c < model.columnCount(); ++c) captions << model.headerData(c, Qt::Horizontal).toString();
  rows << captions;
  for (int r = 0; r < model.rowCount(); ++r) {
    QStringList row;
    for (int c = 0; c < model.columnCount(); ++c) row << model.index(r, c).data().toString();
    rows << row;
  }
  return rows;
}

QString SeatCount(const HallWindow& hall) { return QString::number(hall.hall().SeatCount()); }

// The four-seat hall of orvelsim-cli's checked-in run.
const QByteArray kHall =
    R"({"format":"orvelhall","version":1,"playCount":500,"updateInterval":100,"seed":12345,"seats":[
    {"level":1,"rate":"1"},{"level":2,"rate":"0.5"},{"level":5,"rate":"0.55"},{"level":6,"rate":"0"}]})";

}  // namespace

class HallFilesTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    // The recent files go to the test's own settings, not the user's.
    QStandardPaths::setTestModeEnabled(true);
    QApplication::setOrganizationName(u"OrvelsimTest"_s);
    QSettings().clear();
  }

  // The window's seeded run is orvelsim-cli's run of the same hall file,
  // the first time and every time after: a second run after the first has
  // completed, a third after リセット. Every seat's counters, the hall
  // balance, and the play logs exported byte for byte as --log-dir writes
  // them. Six seats on every setting, long enough that the runs end with
  // machines in a chain's continuation mode or a precursor, which a run
  // from machines that are not new would inherit.
  void seededRunIsTheCliRunEveryTime() {
    QTemporaryDir dir;
    const QString file =
        WriteText(dir, u"six.orvelhall"_s,
                  R"({"format":"orvelhall","version":1,"playCount":3000,"updateInterval":1000,"seed":777,"seats":[
        {"level":1,"rate":"1"},{"level":2,"rate":"0.5"},{"level":3,"rate":"1"},{"level":4,"rate":"0.55"},
        {"level":5,"rate":"1"},{"level":6,"rate":"1"}]})");
    Program p;
    ModalCatcher catcher;
    catcher.onDialog = Answer(file);
    Find<QAction>(p.hall, u"FileOpenMenu"_s)->trigger();
    QVERIFY2(catcher.boxes.isEmpty(), qPrintable(catcher.texts().join(u'\n')));
    QCOMPARE(p.hall.files().fixedSeed(), std::optional<std::uint32_t>(777u));
    QCOMPARE(ShownTitle(p.hall), u"six.orvelhall - Orvelsimホール"_s);
    QCOMPARE(Find<QLineEdit>(p.hall, u"PlayNumEdit"_s)->text(), u"3000"_s);
    QCOMPARE(Find<QSlider>(p.hall, u"UpdateTrackBar"_s)->value(), 1000);

    const QString cliLogs = dir.filePath(u"cli-logs"_s);
    QProcess cli;
    cli.start(QStringLiteral(ORVELSIM_CLI), {u"--hall"_s, file, u"--format"_s, u"csv"_s, u"--log-dir"_s, cliLogs});
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(cli.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(cli.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1 + 6 + 2);
    const QString cliBalance = lines.last().section(u',', 0, 0);
    const QStringList cliFiles = QDir(cliLogs).entryList(QDir::Files, QDir::Name);
    QCOMPARE(cliFiles.size(), 7);

    for (int run = 0; run < 3; ++run) {
      if (run == 2) Find<QPushButton>(p.hall, u"ResetButton"_s)->click();
      QVERIFY(StartAndWait(p.hall));
      QCOMPARE(Find<QLabel>(p.hall, u"SeedLabel"_s)->text(), u"シード：777"_s);
      const auto& grid = p.hall.grid();
      for (int seat = 0; seat < 6; ++seat) {
        QStringList row;
        for (int c = 0; c < orvel::HallGridColumn::Count; ++c) row << grid.Cell(seat, c);
        QVERIFY2(row.join(u',') == lines[1 + seat], qPrintable(u"run %1 seat %2"_s.arg(run + 1).arg(seat + 1)));
      }
      QCOMPARE(QString::number(p.hall.slump().back()), cliBalance);

      const QString logs = dir.filePath(u"window-logs-%1"_s.arg(run + 1));
      QDir(dir.path()).mkdir(QFileInfo(logs).fileName());
      catcher.onDialog = Answer(logs);
      Find<QAction>(p.hall, u"ExportLogsMenu"_s)->trigger();
      QCOMPARE(QDir(logs).entryList(QDir::Files, QDir::Name), cliFiles);
      for (const QString& name : cliFiles) {
        QVERIFY2(ReadBytes(QDir(logs).filePath(name)) == ReadBytes(QDir(cliLogs).filePath(name)),
                 qPrintable(u"run %1: %2"_s.arg(run + 1).arg(name)));
      }
    }
    QVERIFY2(catcher.boxes.isEmpty(), qPrintable(catcher.texts().join(u'\n')));

    // Without a fixed seed nothing is prepared, and the label says so.
    p.hall.files().SetFixedSeed(std::nullopt);
    QVERIFY(StartAndWait(p.hall));
    QCOMPARE(Find<QLabel>(p.hall, u"SeedLabel"_s)->text(), u"シード：時計"_s);
  }

  // A change to what the hall file holds marks the title; quitting or
  // opening another file asks first, and each answer does what it says.
  void unsavedChangesAreAskedFor() {
    QTemporaryDir dir;
    const QString file = WriteText(dir, u"four.orvelhall"_s, kHall);
    const QString other = WriteText(dir, u"other.orvelhall"_s, QByteArray(kHall).replace("12345", "5"));
    Program p;
    p.hall.show();
    QVERIFY(p.hall.files().Open(file));
    QVERIFY(!p.hall.files().modified());
    ModalCatcher catcher;
    // 台数設定 with the same count still makes new seats: a change only if
    // they differ from the file's.
    catcher.onDialog = [](QDialog* dialog) { Find<QPushButton>(*dialog, u"OkButton"_s)->click(); };
    Find<QAction>(p.hall, u"SetNumEdit"_s)->trigger();
    QVERIFY(p.hall.files().modified());
    QCOMPARE(ShownTitle(p.hall), u"four.orvelhall* - Orvelsimホール"_s);
    QVERIFY(p.hall.files().Open(file));
    p.hall.files().SetFixedSeed(99u);
    QVERIFY(p.hall.files().modified());
    p.hall.files().SetFixedSeed(12345u);  // back as the file has it
    QVERIFY(!p.hall.files().modified());
    Find<QLineEdit>(p.hall, u"PlayNumEdit"_s)->setText(u"600"_s);
    QVERIFY(p.hall.files().modified());

    // キャンセル: the window stays, with its changes, and nothing is written.
    catcher.answer = u"キャンセル"_s;
    QVERIFY(!p.hall.close());
    QVERIFY(p.hall.isVisible());
    QVERIFY(p.hall.files().modified());
    QCOMPARE(ReadBytes(file), kHall);
    catcher.onDialog = Answer(other);
    Find<QAction>(p.hall, u"FileOpenMenu"_s)->trigger();
    QCOMPARE(p.hall.files().file(), file);
    QCOMPARE(catcher.boxes.size(), 2);
    QCOMPARE(catcher.boxes[0].objectName, u"SaveChangesBox"_s);
    QCOMPARE(catcher.boxes[0].buttons, 3);

    // 保存: the file holds the change, and the other file opens.
    catcher.answer = u"保存(&S)"_s;
    Find<QAction>(p.hall, u"FileOpenMenu"_s)->trigger();
    QCOMPARE(p.hall.files().file(), other);
    QCOMPARE(orvel::ReadHallFile(QFile::encodeName(file).toStdString(), 1000).games, 600);
    QVERIFY(!p.hall.files().modified());

    // 破棄: the window closes and the file stays as it was.
    Find<QLineEdit>(p.hall, u"PlayNumEdit"_s)->setText(u"700"_s);
    const QByteArray before = ReadBytes(other);
    catcher.answer = u"破棄(&D)"_s;
    QVERIFY(p.hall.close());
    QVERIFY(!p.hall.isVisible());
    QCOMPARE(ReadBytes(other), before);
    QCOMPARE(catcher.boxes.size(), 4);
  }

  // After a hall file is opened nothing of the last run is left on show; a
  // recent file that no longer opens leaves the list; the dialogs open in
  // the folder used last and offer names that say what the file holds.
  void openingAndTheFileDialogsHabits() {
    QTemporaryDir dir;
    const QString file = WriteText(dir, u"four.orvelhall"_s, kHall);
    const QString doomed = WriteText(dir, u"doomed.orvelhall"_s, kHall);
    Program p;
    ModalCatcher catcher;
    Find<QLineEdit>(p.hall, u"PlayNumEdit"_s)->setText(u"100"_s);
    auto stop = QObject::connect(&p.hall, &HallWindow::hallGamePlayed, &p.hall, [&p](int game) {
      if (game == 60) Find<QPushButton>(p.hall, u"StartButton"_s)->click();
    });
    QVERIFY(StartAndWait(p.hall));
    QObject::disconnect(stop);
    Find<QPushButton>(p.hall, u"ResetButton"_s)->click();
    QVERIFY(!Find<QLabel>(p.hall, u"ProceedLabel"_s)->text().isEmpty());
    QCOMPARE(Find<QLabel>(p.hall, u"StatusPanel1"_s)->text(), u"シミュレーション停止"_s);
    catcher.answer = u"破棄(&D)"_s;
    QVERIFY(p.hall.files().Open(doomed));
    QVERIFY(p.hall.files().Open(file));
    QCOMPARE(Find<QLabel>(p.hall, u"ProceedLabel"_s)->text(), QString());
    QCOMPARE(Find<QLabel>(p.hall, u"StatusPanel1"_s)->text(), QString());
    QCOMPARE(Find<QLabel>(p.hall, u"SeedLabel"_s)->text(), QString());

    QMenu* recent = Find<QMenu>(p.hall, u"FileRecentMenu"_s);
    const auto listed = [recent] {
      QStringList files;
      for (QAction* action : recent->actions()) files << action->toolTip();
      return files;
    };
    const QString doomedPath = QFileInfo(doomed).absoluteFilePath();
    QVERIFY(listed().contains(doomedPath));
    QFile::remove(doomed);
    QAction* doomedAction = nullptr;
    for (QAction* action : recent->actions()) {
      if (action->toolTip() == doomedPath) doomedAction = action;
    }
    QVERIFY(doomedAction);
    doomedAction->trigger();  // the menu is rebuilt: the action is gone
    QVERIFY2(catcher.boxes.size() == 1, qPrintable(catcher.texts().join(u'\n')));
    QVERIFY2(catcher.boxes[0].text.contains(u"ファイルまたはフォルダがありません"_s),
             qPrintable(catcher.boxes[0].text));
    QVERIFY(!listed().contains(doomedPath));
    QCOMPARE(p.hall.files().file(), file);

    // The folder of the file opened last, and a name for what is saved.
    QString folder, offered;
    catcher.onDialog = [&folder, &offered](QDialog* dialog) {
      auto* files = qobject_cast<QFileDialog*>(dialog);
      folder = files->directory().absolutePath();
      offered = Find<QLineEdit>(*files, u"fileNameEdit"_s)->text();
      dialog->reject();
    };
    Find<QAction>(p.hall, u"ExportGridMenu"_s)->trigger();
    QCOMPARE(folder, QDir(dir.path()).absolutePath());
    QCOMPARE(offered, u"four_台の一覧.csv"_s);
    p.hall.analysisWindow(2)->show();
    Find<QAction>(*p.hall.analysisWindow(2), u"BBListViewCsvMenu"_s)->trigger();
    QCOMPARE(offered, u"3番台_BB情報.csv"_s);
    Find<QAction>(*p.hall.analysisWindow(2), u"SlumpChartSaveMenu"_s)->trigger();
    QCOMPARE(offered, u"3番台_スランプグラフ.png"_s);
    p.hall.analysisWindow(2)->close();
  }

  // Each bad file is refused with one message, and the hall stays as it was.
  void badFilesChangeNothing() {
    QTemporaryDir dir;
    Program p;
    ModalCatcher catcher;
    QByteArray thousandAndOne =
        R"({"format":"orvelhall","version":1,"playCount":5,"updateInterval":1,"seed":null,"seats":[)";
    for (int i = 0; i < 1001; ++i)
      thousandAndOne += i == 0 ? R"({"level":1,"rate":"1"})" : R"(,{"level":1,"rate":"1"})";
    thousandAndOne += "]}";
    orvel::HallFileData hundredThousand;
    hundredThousand.seats.assign(100000, orvel::SeatSetup{1, orvel::SeatRate("1")});
    const std::string hundredThousandText = orvel::HallFileText(hundredThousand);
    const QList<std::pair<QByteArray, QString>> cases = {
        {"{", u"途中で終わっています"_s},
        {R"({"format":"orvelhall","version":3})", u"版 3"_s},
        {QByteArray(kHall).replace(R"("level":6)", R"("level":7)"), u"4番台"_s},
        {QByteArray(kHall).replace(R"("0.55")", R"("abc")"), u"'abc' は浮動小数点数ではありません"_s},
        {thousandAndOne, u"台数が多すぎます：1001 台（1000 台まで）"_s},
        // However many seats too many, the message says so.
        {QByteArray::fromStdString(hundredThousandText), u"台数が多すぎます：100000 台（1000 台まで）"_s},
    };
    for (const auto& [text, message] : cases) {
      catcher.boxes.clear();
      const QString file = WriteText(dir, u"bad.orvelhall"_s, text);
      QVERIFY(!p.hall.files().Open(file));
      QCOMPARE(catcher.boxes.size(), 1);
      QVERIFY2(catcher.boxes[0].text.contains(message), qPrintable(catcher.boxes[0].text));
      QVERIFY(catcher.boxes[0].text.contains(u"bad.orvelhall"_s));
      QCOMPARE(SeatCount(p.hall), u"20"_s);
      QCOMPARE(ShownTitle(p.hall), u"Orvelsimホール"_s);
      QCOMPARE(Find<QLineEdit>(p.hall, u"PlayNumEdit"_s)->text(), u"8000"_s);
      QVERIFY(!p.hall.files().fixedSeed());
    }
  }

  // Saved through 名前を付けて保存 and opened again: the same hall, rate
  // texts character for character; Open and Save wait while a run is paused.
  void saveAndOpenRoundTrip() {
    QTemporaryDir dir;
    Program p;
    ModalCatcher catcher;
    p.hall.CreateSeats(3);
    p.hall.hall().SetSeat(0, 4, " 0.5");
    p.hall.hall().SetSeat(2, 6, "1e-1");
    p.hall.files().SetFixedSeed(99u);
    p.hall.RefreshGrid();
    Find<QLineEdit>(p.hall, u"PlayNumEdit"_s)->setText(u"700"_s);
    Find<QSlider>(p.hall, u"UpdateTrackBar"_s)->setValue(70);
    const QString file = dir.filePath(u"mine"_s);  // the suffix is added
    catcher.onDialog = Answer(file);
    Find<QAction>(p.hall, u"FileSaveAsMenu"_s)->trigger();
    QVERIFY2(catcher.boxes.isEmpty(), qPrintable(catcher.texts().join(u'\n')));
    QCOMPARE(p.hall.files().file(), file + u".orvelhall"_s);
    QCOMPARE(ShownTitle(p.hall), u"mine.orvelhall - Orvelsimホール"_s);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);  // no temporary file left

    const auto saved = orvel::ReadHallFile(QFile::encodeName(p.hall.files().file()).toStdString(), 1000);
    QCOMPARE(saved.games, 700);
    QCOMPARE(saved.updateInterval, 70);
    QCOMPARE(saved.seed, std::optional<std::uint32_t>(99u));
    QCOMPARE(saved.seats.size(), std::size_t{3});
    QCOMPARE(saved.seats[0].rate.text(), std::string(" 0.5"));
    QCOMPARE(saved.seats[0].level, 4);
    QCOMPARE(saved.seats[2].rate.text(), std::string("1e-1"));

    Program other;
    QVERIFY(other.hall.files().Open(p.hall.files().file()));
    QCOMPARE(SeatCount(other.hall), u"3"_s);
    for (int seat = 0; seat < 3; ++seat) {
      QCOMPARE(other.hall.grid().Cell(seat, orvel::HallGridColumn::Level),
               p.hall.grid().Cell(seat, orvel::HallGridColumn::Level));
      QCOMPARE(other.hall.hall().RateText(seat), p.hall.hall().RateText(seat));
    }
    // The recent files list it first.
    QMenu* recent = Find<QMenu>(other.hall, u"FileRecentMenu"_s);
    QVERIFY(!recent->actions().isEmpty());
    QCOMPARE(recent->actions().first()->toolTip(), QFileInfo(p.hall.files().file()).absoluteFilePath());

    // Paused: no opening, no saving.
    auto stop = QObject::connect(&other.hall, &HallWindow::hallGamePlayed, &other.hall, [&other](int game) {
      if (game == 5) Find<QPushButton>(other.hall, u"StartButton"_s)->click();
    });
    QVERIFY(StartAndWait(other.hall));
    QObject::disconnect(stop);
    QVERIFY(other.hall.resumeGame() > 0);
    for (const char* name : {"FileOpenMenu", "FileSaveMenu", "FileSaveAsMenu"}) {
      QVERIFY2(!Find<QAction>(other.hall, QString::fromLatin1(name))->isEnabled(), name);
    }
    QVERIFY(!other.hall.files().Open(p.hall.files().file()));
    Find<QPushButton>(other.hall, u"ResetButton"_s)->click();
    QVERIFY(Find<QAction>(other.hall, u"FileOpenMenu"_s)->isEnabled());
  }

  // The seed dialog fixes a seed or returns to the clock; a bad seed is
  // refused and the dialog stays open.
  void seedDialog() {
    Program p;
    ModalCatcher catcher;
    int step = 0;
    catcher.onDialog = [&step](QDialog* dialog) {
      Find<QRadioButton>(*dialog, u"FixedRadio"_s)->setChecked(true);
      Find<QLineEdit>(*dialog, u"SeedEdit"_s)->setText(step == 0 ? u"4294967296"_s : u"4294967295"_s);
      Find<QPushButton>(*dialog, u"OkButton"_s)->click();
      if (++step == 1) {
        QTimer::singleShot(50, dialog, [dialog] {
          Find<QLineEdit>(*dialog, u"SeedEdit"_s)->setText(u"4294967295"_s);
          Find<QPushButton>(*dialog, u"OkButton"_s)->click();
        });
      }
    };
    Find<QAction>(p.hall, u"FileSeedMenu"_s)->trigger();
    QCOMPARE(catcher.boxes.size(), 1);
    QVERIFY(catcher.boxes[0].text.contains(u"4294967295"_s));
    QCOMPARE(p.hall.files().fixedSeed(), std::optional<std::uint32_t>(4294967295u));

    catcher.onDialog = [](QDialog* dialog) {
      QCOMPARE(Find<QLineEdit>(*dialog, u"SeedEdit"_s)->text(), u"4294967295"_s);
      Find<QRadioButton>(*dialog, u"ClockRadio"_s)->setChecked(true);
      Find<QPushButton>(*dialog, u"OkButton"_s)->click();
    };
    Find<QAction>(p.hall, u"FileSeedMenu"_s)->trigger();
    QVERIFY(!p.hall.files().fixedSeed());
  }

  // A right-click on a chart the user has not zoomed opens its menu; on a
  // zoomed one it zooms back out, as before.
  void chartMenuOpensUnlessZoomed() {
    Program p;
    p.hall.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.hall));
    auto* view = Find<orvel::ZoomChartView>(p.hall, u"SlumpChart"_s);
    QWidget* area = view->viewport();
    QStringList seen;
    const auto readMenu = [&seen] {
      QTimer::singleShot(50, [&seen] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
          for (QAction* action : menu->actions()) seen << action->text();
          menu->close();
        }
      });
    };
    QSignalSpy reset(view, &orvel::ZoomChartView::userResetRange);
    readMenu();
    QTest::mouseClick(area, Qt::RightButton, {}, area->rect().center());
    QCOMPARE(seen, (QStringList{u"画像として保存…"_s, u"コピー"_s}));
    QCOMPARE(reset.count(), 0);

    QTest::mousePress(area, Qt::LeftButton, {}, area->rect().center() - QPoint(100, 40));
    QTest::mouseMove(area, area->rect().center() + QPoint(50, 20));
    QTest::mouseRelease(area, Qt::LeftButton, {}, area->rect().center() + QPoint(50, 20));
    seen.clear();
    readMenu();
    QTest::mouseClick(area, Qt::RightButton, {}, area->rect().center());
    QTest::qWait(100);
    QCOMPARE(reset.count(), 1);
    QVERIFY(seen.isEmpty());
  }

  // A hall opened through a link is saved through it: the link stays and
  // leads to the saved hall. An export onto a device writes into it.
  void savesGoThroughLinksAndIntoDevices() {
    QTemporaryDir dir;
    Program p;
    ModalCatcher catcher;
    QDir(dir.path()).mkdir(u"halls"_s);
    WriteText(dir, u"halls/real.orvelhall"_s, kHall);
    const QString link = dir.filePath(u"link.orvelhall"_s);
    QVERIFY(QFile::link(u"halls/real.orvelhall"_s, link));
    QVERIFY(p.hall.files().Open(link));
    Find<QLineEdit>(p.hall, u"PlayNumEdit"_s)->setText(u"777"_s);
    Find<QAction>(p.hall, u"FileSaveMenu"_s)->trigger();
    QVERIFY2(catcher.boxes.isEmpty(), qPrintable(catcher.texts().join(u'\n')));
    QVERIFY(QFileInfo(link).isSymLink());
    const auto saved =
        orvel::ReadHallFile(QFile::encodeName(dir.filePath(u"halls/real.orvelhall"_s)).toStdString(), 1000);
    QCOMPARE(saved.games, 777);
    QCOMPARE(QDir(dir.filePath(u"halls"_s)).entryList(QDir::Files), QStringList{u"real.orvelhall"_s});

    const QString device = dir.filePath(u"null.csv"_s);
    if (QProcess::execute(u"mknod"_s, {device, u"c"_s, u"1"_s, u"3"_s}) != 0) QSKIP("mknod is not allowed here");
    QCOMPARE(orvel::SaveBytes(device, "x"), QString());
    QVERIFY(!QFileInfo(device).isFile());
    QVERIFY(QFileInfo::exists(device));
  }

  // A settings file holding thousands of recent files (edited by hand, or by
  // another program) gives the menu its six; settings that cannot be saved
  // (a read-only home) are said once, not at every save.
  void recentFilesAreCappedAndUnsavableSettingsSaidOnce() {
    QStringList many;
    for (int i = 0; i < 20000; ++i) many << u"/nowhere/hall%1.orvelhall"_s.arg(i);
    QSettings().setValue(u"recentHallFiles"_s, many);
    {
      Program p;
      QCOMPARE(Find<QMenu>(p.hall, u"FileRecentMenu"_s)->actions().size(), 6);
    }

    QTemporaryDir dir;
    const QString readOnly = dir.filePath(u"config"_s);
    QDir(dir.path()).mkdir(u"config"_s);
    const bool immutable = QProcess::execute(u"chattr"_s, {u"+i"_s, readOnly}) == 0;
    if (!immutable) QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, readOnly);
    const auto restore = qScopeGuard([&] {
      if (immutable) QProcess::execute(u"chattr"_s, {u"-i"_s, readOnly});
      QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
      QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                         QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    });
    if (!immutable && QFileInfo(readOnly).isWritable()) QSKIP("this user writes anywhere, and chattr is not allowed");
    Program p;
    ModalCatcher catcher;
    for (const QString& name : {u"one.orvelhall"_s, u"two.orvelhall"_s}) {
      QVERIFY(p.hall.files().Save(dir.filePath(name)));
    }
    QCOMPARE(catcher.boxes.size(), 1);
    QVERIFY2(catcher.boxes[0].text.startsWith(u"設定を保存できません"_s), qPrintable(catcher.boxes[0].text));
    QVERIFY(QDir(readOnly).isEmpty());
  }

  // Every export read back: CSV to the texts shown, the log folder to the
  // play logs, pictures at the chart's size.
  void exportsReadBack() {
    QTemporaryDir dir;
    Program p;
    ModalCatcher catcher;
    p.hall.CreateSeats(3);
    Find<QLineEdit>(p.hall, u"PlayNumEdit"_s)->setText(u"300"_s);
    QVERIFY(StartAndWait(p.hall));

    catcher.onDialog = Answer(dir.filePath(u"grid.csv"_s));
    Find<QAction>(p.hall, u"ExportGridMenu"_s)->trigger();
    QCOMPARE(ReadCsv(dir.filePath(u"grid.csv"_s)), ModelRows(p.hall.grid()));

    catcher.onDialog = Answer(dir.filePath(u"logs"_s));
    QDir(dir.path()).mkdir(u"logs"_s);
    Find<QAction>(p.hall, u"ExportLogsMenu"_s)->trigger();
    for (int seat = 0; seat < 3; ++seat) {
      std::ostringstream expected;
      orvel::WritePlayLogCsv(expected, p.hall.hall().Log(seat));
      QCOMPARE(ReadBytes(dir.filePath(u"logs/seat_00%1.csv"_s.arg(seat + 1))).toStdString(), expected.str());
    }
    const QStringList hallRows =
        QString::fromLatin1(ReadBytes(dir.filePath(u"logs/hall.csv"_s))).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(hallRows.size(), 301);
    QCOMPARE(hallRows.last(), u"299,%1"_s.arg(p.hall.slump().back()));

    auto* chart = Find<QChartView>(p.hall, u"SlumpChart"_s);
    for (const QString& name : {u"hall.png"_s, u"hall.svg"_s}) {
      catcher.onDialog = Answer(dir.filePath(name));
      Find<QAction>(p.hall, u"ExportChartMenu"_s)->trigger();
    }
    QCOMPARE(QImage(dir.filePath(u"hall.png"_s)).size(), chart->size());
    const QByteArray svg = ReadBytes(dir.filePath(u"hall.svg"_s));
    QVERIFY(svg.contains("<svg"));
    QVERIFY(svg.contains(u"viewBox=\"0 0 %1 %2\""_s.arg(chart->width()).arg(chart->height()).toLatin1()));
    QVERIFY(svg.contains("<path") || svg.contains("<polyline"));

    // An analysis window's list and chart, through their context menus' actions.
    orvel::AnalysisWindow* window = p.hall.analysisWindow(0);
    window->show();
    while (p.hall.displaysPending()) QApplication::processEvents();
    auto* list = Find<QTreeView>(*window, u"KoyakuListView"_s);
    catcher.onDialog = Answer(dir.filePath(u"koyaku.csv"_s));
    Find<QAction>(*window, u"KoyakuListViewCsvMenu"_s)->trigger();
    QCOMPARE(ReadCsv(dir.filePath(u"koyaku.csv"_s)), ModelRows(*list->model()));
    auto* pie = Find<QChartView>(*window, u"KoyakuChart"_s);
    catcher.onDialog = Answer(dir.filePath(u"pie.png"_s));
    Find<QAction>(*window, u"KoyakuChartSaveMenu"_s)->trigger();
    QCOMPARE(QImage(dir.filePath(u"pie.png"_s)).size(), pie->size());
    Find<QAction>(*window, u"KoyakuChartCopyMenu"_s)->trigger();
    QCOMPARE(QApplication::clipboard()->image().size(), pie->size());
    QVERIFY2(catcher.boxes.isEmpty(), qPrintable(catcher.texts().join(u'\n')));

    // A file that cannot be written is named in the message, and nothing is left.
    const QString nowhere = dir.filePath(u"missing/grid.csv"_s);
    QVERIFY(orvel::SaveBytes(nowhere, "x").contains(nowhere));
    QVERIFY(!QFileInfo::exists(dir.filePath(u"missing"_s)));
  }
};

QTEST_MAIN(HallFilesTest)
#include "HallFilesTest.moc"
