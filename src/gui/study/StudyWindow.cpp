/*
 * Sets up the study window's controls, histogram and tables, runs a study of plan_ on a
 * std::jthread when 開始 is pressed, and shows its progress and result. The worker thread writes
 * only finished_ or failure_ and emits signals. The queued connections carry progress and the end
 * back to the window's thread, where FinishStudy joins the thread before it reads finished_.
 * Cancelling goes one way only, through the atomic cancel_ that FormObserver::StopRequested polls.
 * ClearOutcome empties the chart and tables before each start, and ShowOutcome fills them from the
 * outcome's statistics.
 */
#include "gui/study/StudyWindow.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QLineSeries>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

#include "core/io/NumberText.h"
#include "core/model/Random.h"
#include "gui/common/CoreTexts.h"
#include "gui/common/ErrorBox.h"
#include "gui/common/GuardedHandler.h"
#include "gui/common/WindowLook.h"

using namespace Qt::StringLiterals;

namespace orvel {

namespace {

// The value the 日数 spin box starts with.
constexpr int kDefaultDays = 1000;
constexpr int kMaxDays = HallSetup::kMaxStudyDays;
// The most bins the histogram is asked for; the statistics pick the actual bin count and width.
constexpr int kMaxBins = 40;

// Hands the study's progress to the window from the study's thread.
class FormObserver final : public StudyObserver {
public:
  // The study's thread builds the observer inside the thread's lambda, so both references point
  // into the window. The destructor's join keeps them valid for as long as the thread runs.
  FormObserver(StudyWindow& form, const std::atomic<bool>& cancel) : form_(form), cancel_(cancel) {}
  // Runs on the study's thread; the queued connection to ShowProgress moves the work onto the
  // window's thread.
  void Progress(std::int64_t daysDone) override { emit form_.studyProgressed(daysDone); }
  bool StopRequested() override { return cancel_.load(); }

private:
  StudyWindow& form_;
  const std::atomic<bool>& cancel_;
};

// Rounds to whole seconds, then splits into minutes and zero-padded seconds: 125.6 becomes 126,
// shown as "2:06". Minutes are not wrapped into hours, so 3700 s shows as "61:40".
QString ClockText(double seconds) {
  const auto total = static_cast<std::int64_t>(seconds + 0.5);
  return u"%1:%2"_s.arg(total / 60).arg(total % 60, 2, 10, QLatin1Char('0'));
}

// Read-only and without scroll bars, so FitTable must size the table to show every cell.
QTableWidget* NewTable(const QString& name, int columns, QWidget* parent) {
  auto* table = new QTableWidget(0, columns, parent);
  table->setObjectName(name);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionMode(QAbstractItemView::NoSelection);
  table->setFocusPolicy(Qt::NoFocus);
  table->verticalHeader()->hide();
  table->verticalHeader()->setDefaultSectionSize(18);
  table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return table;
}

// Every row and column in view: the table is sized to its contents.
void FitTable(QTableWidget* table, int rows) {
  table->resizeColumnsToContents();
  // The width is both frame edges plus every column after resizing them to their contents.
  int width = 2 * table->frameWidth();
  for (int c = 0; c < table->columnCount(); ++c) width += table->columnWidth(c);
  // The height is frames, header and rows times the fixed row height. For example, 3 rows at 18 px
  // add 54 px below the header.
  const int height = 2 * table->frameWidth() + table->horizontalHeader()->sizeHint().height() +
                     rows * table->verticalHeader()->defaultSectionSize();
  table->setFixedSize(width, height);
}

// Makes fresh items each call; setItem replaces any item already in that cell. Columns after the
// first are right-aligned.
void SetRow(QTableWidget* table, int row, const QStringList& texts, Qt::Alignment firstAlignment) {
  for (int c = 0; c < texts.size(); ++c) {
    auto* item = new QTableWidgetItem(texts[c]);
    item->setTextAlignment((c == 0 ? firstAlignment : Qt::AlignRight) | Qt::AlignVCenter);
    table->setItem(row, c, item);
  }
}

// The chart is the series' parent; BuildChart attaches the axes after all the series are added.
QLineSeries* MarkerLine(const QString& name, const QPen& pen, QChart* chart) {
  auto* line = new QLineSeries(chart);
  line->setName(name);
  line->setPen(pen);
  chart->addSeries(line);
  return line;
}

}  // namespace

StudyWindow::StudyWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName(u"StudyWindow"_s);
  setWindowTitle(tr("多日シミュレーション"));
  setFont(FormFont());
  resize(820, 660);

  hallLabel_ = new QLabel(this);
  hallLabel_->setObjectName(u"HallLabel"_s);

  auto* daysLabel = new QLabel(tr("日数(&D)"), this);
  daysLabel->setObjectName(u"DaysLabel"_s);
  daysEdit_ = new QSpinBox(this);
  daysEdit_->setObjectName(u"DaysEdit"_s);
  // 0 can be typed, to be refused with a message at 開始: a spin box would
  // put back its last value unseen when it loses the focus.
  daysEdit_->setRange(0, kMaxDays);
  daysEdit_->setValue(kDefaultDays);
  daysEdit_->setGroupSeparatorShown(false);
  daysEdit_->setMinimumWidth(100);
  daysLabel->setBuddy(daysEdit_);
  startButton_ = new QPushButton(tr("開始(&S)"), this);
  startButton_->setObjectName(u"StartButton"_s);
  cancelButton_ = new QPushButton(tr("中止(&C)"), this);
  cancelButton_->setObjectName(u"CancelButton"_s);
  cancelButton_->setEnabled(false);
  seedLabel_ = new QLabel(this);
  seedLabel_->setObjectName(u"SeedLabel"_s);

  progressBar_ = new QProgressBar(this);
  progressBar_->setObjectName(u"StudyProgressBar"_s);
  // A 0–1 range with value 0 shows an empty bar until StartButtonClick sets the range to the
  // planned days.
  progressBar_->setRange(0, 1);
  progressBar_->setValue(0);
  progressBar_->setTextVisible(false);
  progressLabel_ = new QLabel(this);
  progressLabel_->setObjectName(u"ProgressLabel"_s);
  progressLabel_->setMinimumWidth(260);

  lossLabel_ = new QLabel(this);
  lossLabel_->setObjectName(u"LossLabel"_s);
  QFont bold = font();
  bold.setBold(true);
  bold.setPixelSize(14);
  lossLabel_->setFont(bold);

  histogramView_ = new QChartView(this);
  histogramView_->setObjectName(u"HistogramView"_s);
  histogramView_->setRenderHint(QPainter::Antialiasing);
  // Must come before ShowEmpty, which clears the bars, lines and axes that BuildChart creates.
  BuildChart();

  balanceTable_ = NewTable(u"BalanceTable"_s, 2, this);
  balanceTable_->setHorizontalHeaderLabels({tr("1日のホール収支"), QString()});
  settingTable_ = NewTable(u"SettingTable"_s, 6, this);

  auto* controls = new QHBoxLayout;
  controls->addWidget(daysLabel);
  controls->addWidget(daysEdit_);
  controls->addWidget(startButton_);
  controls->addWidget(cancelButton_);
  controls->addStretch(1);
  controls->addWidget(seedLabel_);
  auto* progress = new QHBoxLayout;
  progress->addWidget(progressBar_, 1);
  progress->addWidget(progressLabel_);
  auto* middle = new QHBoxLayout;
  middle->addWidget(histogramView_, 1);
  auto* tables = new QVBoxLayout;
  tables->addWidget(balanceTable_);
  tables->addStretch(1);
  middle->addLayout(tables);
  auto* root = new QVBoxLayout(this);
  root->addWidget(hallLabel_);
  root->addLayout(controls);
  root->addLayout(progress);
  root->addWidget(lossLabel_);
  root->addLayout(middle, 1);
  root->addWidget(settingTable_);

  connect(startButton_, &QPushButton::clicked, this, Guarded(this, &StudyWindow::StartButtonClick));
  // Enter in 日数 starts, as Enter in the seed dialog is its OK.
  connect(daysEdit_->findChild<QLineEdit*>(), &QLineEdit::returnPressed, this,
          Guarded(this, &StudyWindow::StartButtonClick));
  connect(cancelButton_, &QPushButton::clicked, this, Guarded(this, &StudyWindow::CancelButtonClick));
  // studyProgressed and studyFinished are emitted on the study's thread; queuing makes their slots
  // run on the window's thread.
  connect(this, &StudyWindow::studyProgressed, this, &StudyWindow::ShowProgress, Qt::QueuedConnection);
  connect(this, &StudyWindow::studyFinished, this, &StudyWindow::FinishStudy, Qt::QueuedConnection);
  ShowEmpty();
}

// Sets cancel_ and waits for the thread, so the thread cannot touch the window's members after
// they are gone.
StudyWindow::~StudyWindow() { StopThread(); }

void StudyWindow::BuildChart() {
  chart_ = new QChart();
  StyleChart(chart_, tr("1日のホール収支の分布"));
  chart_->setAnimationOptions(QChart::NoAnimation);
  chart_->legend()->setAlignment(Qt::AlignBottom);
  chart_->legend()->setFont(FormFont());

  // The bars stand at their bin's index on a hidden axis; the medal axis
  // below spans the same width, so the marker lines, drawn in medals, fall
  // on the bars they belong to.
  auto* bars = new QBarSeries(chart_);
  dayBars_ = new QBarSet(tr("日数"), bars);
  dayBars_->setColor(QColor(0x50, 0x80, 0xC0));
  dayBars_->setBorderColor(QColor(0x30, 0x50, 0x90));
  bars->append(dayBars_);
  // A width of 1.0 makes each bar fill its whole bin slot with no gap, matching the medal axis
  // span.
  bars->setBarWidth(1.0);
  chart_->addSeries(bars);
  meanLine_ = MarkerLine(tr("平均"), QPen(QColor(0xD0, 0x20, 0x20), 2), chart_);
  p05Line_ = MarkerLine(u"5%"_s, QPen(QColor(0x20, 0x90, 0x20), 2, Qt::DashLine), chart_);
  p95Line_ = MarkerLine(u"95%"_s, QPen(QColor(0xE0, 0x80, 0x00), 2, Qt::DashLine), chart_);

  binAxis_ = new QValueAxis(chart_);
  chart_->addAxis(binAxis_, Qt::AlignTop);
  binAxis_->setVisible(false);
  // The bars are positioned by bin index on this hidden axis; the marker lines use the medal axis
  // instead.
  bars->attachAxis(binAxis_);
  medalAxis_ = AddIntegerAxis(chart_, tr("ホール収支(枚)"), Qt::AlignBottom);
  countAxis_ = AddIntegerAxis(chart_, tr("日数"), Qt::AlignLeft);
  bars->attachAxis(countAxis_);
  for (QLineSeries* line : {meanLine_, p05Line_, p95Line_}) {
    line->attachAxis(medalAxis_);
    line->attachAxis(countAxis_);
  }
  InstallChart(histogramView_, chart_);
}

void StudyWindow::SetPlan(const StudyPlan& plan) {
  plan_ = plan;
  // Counts seats per setting level; level kMin goes to index 0, and levels outside [kMin, kMax]
  // are not counted. Only levels that have seats appear in the label.
  int counts[Level::kCount] = {};
  for (const auto& [level, rate] : plan.seats) {
    if (level >= Level::kMin && level <= Level::kMax) ++counts[level - Level::kMin];
  }
  QString settings;
  for (int i = 0; i < Level::kCount; ++i) {
    if (counts[i] > 0) settings += tr("　設定%1×%2台").arg(i + Level::kMin).arg(counts[i]);
  }
  hallLabel_->setText(tr("ホール：%1台　1日 %2ゲーム").arg(plan.seats.size()).arg(plan.games) + settings);
}

void StudyWindow::SetFixedSeed(std::optional<std::uint32_t> seed) {
  fixedSeed_ = seed;
  // A study on show keeps its own seed beside it.
  if (!busy() && !outcome_) seedLabel_->setText(NextSeedText());
}

QString StudyWindow::NextSeedText() const {
  return fixedSeed_ ? tr("シード %1").arg(*fixedSeed_) : tr("シード：開始時の時刻");
}

void StudyWindow::StartButtonClick() {
  // Ignores clicks or Enter while a thread is held. This also means thread_ is never joinable when
  // reassigned below; a joinable std::jthread would be stopped and joined by the assignment.
  if (busy()) return;
  // The spin box allows 0 so that it can be refused here with a message.
  if (daysEdit_->value() < 1) {
    // As orvelsim-cli study --days refuses it.
    ShowErrorDialog(tr("日数は、1から%1にしてください。").arg(kMaxDays), this);
    daysEdit_->setFocus();
    daysEdit_->selectAll();
    return;
  }
  ClearOutcome();
  StudyPlan plan = plan_;
  plan.days = daysEdit_->value();
  // The seed is fixed now, so the label and header_ show the seed actually used, even when it
  // comes from the clock.
  plan.seed = fixedSeed_.value_or(ClockSeed());
  header_ = StudyHeader{*plan.seed, plan.days, false};
  // No thread is running at this point, so these writes cannot race the study.
  cancel_ = false;
  finished_.reset();
  failure_.clear();

  startButton_->setEnabled(false);
  daysEdit_->setEnabled(false);
  cancelButton_->setEnabled(true);
  seedLabel_->setText(tr("シード %1").arg(*plan.seed));
  progressBar_->setRange(0, static_cast<int>(plan.days));
  progressBar_->setValue(0);
  progressLabel_->setText(tr("%1 / %2日").arg(0).arg(plan.days));
  lossLabel_->setText(tr("実行中です…"));
  started_ = std::chrono::steady_clock::now();

  // hardware_concurrency may return 0, so the study gets at least one thread.
  const int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  thread_ = std::jthread([this, plan = std::move(plan), threads] {
    FormObserver observer(*this, cancel_);
    try {
      // Every exception is caught here, because one leaving the thread would call std::terminate.
      // failure_ then holds its text, or "?" for an exception that is not a std::exception.
      finished_ = RunStudy(plan, threads, observer);
    } catch (const std::exception& error) {
      failure_ = error.what();
    } catch (...) {
      failure_ = "?";
    }
    // Emitted whether the study succeeded or failed; FinishStudy tells the two apart by finished_.
    emit studyFinished();
  });
}

void StudyWindow::CancelButtonClick() {
  // Only raises the flag; the study stops at its next StopRequested check and still ends through
  // FinishStudy, with a partial outcome.
  cancel_ = true;
  cancelButton_->setEnabled(false);
}

void StudyWindow::ShowProgress(qint64 daysDone) {
  if (!busy()) return;  // a late one, after the end was shown
  progressBar_->setValue(static_cast<int>(daysDone));
  QString text = tr("%1 / %2日").arg(daysDone).arg(header_.daysPlanned);
  // The time left is extrapolated at the average rate so far: 250 of 1000 days in 20 s gives
  // 20·750/250 = 60 s, shown as "1:00".
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
  if (daysDone > 0 && seconds > 0) {
    text += tr("　残り %1")
                .arg(ClockText(seconds * static_cast<double>(header_.daysPlanned - daysDone) /
                               static_cast<double>(daysDone)));
  }
  progressLabel_->setText(text);
}

void StudyWindow::FinishStudy() {
  // Joining makes the thread's writes to finished_ and failure_ visible here, and it leaves
  // thread_ non-joinable, so busy() turns false.
  if (thread_.joinable()) thread_.join();
  startButton_->setEnabled(true);
  daysEdit_->setEnabled(true);
  cancelButton_->setEnabled(false);
  // No outcome means the thread caught an exception; the error box shows failure_, and the earlier
  // outcome was already cleared at start.
  if (!finished_) {
    lossLabel_->setText(QString());
    progressLabel_->setText(QString());
    ShowErrorBox(CoreText(failure_), this);
    emit studyEnded();
    return;
  }
  outcome_ = std::move(finished_);
  finished_.reset();
  header_.partial = outcome_->partial;
  ShowOutcome();
  emit studyEnded();
}

void StudyWindow::ShowOutcome() {
  const StudySummary summary = outcome_->stats.Summary();
  // After a cancel, summary.days can be below header_.daysPlanned.
  progressBar_->setValue(static_cast<int>(summary.days));
  progressLabel_->setText(tr("%1 / %2日").arg(summary.days).arg(header_.daysPlanned) +
                          (header_.partial ? tr("（中止、途中まで）") : tr("　完了")));
  lossLabel_->setText(CoreText(StudyLossText(summary)));

  const auto balance = StudyBalanceRows(summary);
  balanceTable_->setRowCount(static_cast<int>(balance.size()));
  for (std::size_t r = 0; r < balance.size(); ++r) {
    SetRow(balanceTable_, static_cast<int>(r), {CoreText(balance[r].first), CoreText(balance[r].second)},
           Qt::AlignLeft);
  }
  FitTable(balanceTable_, balanceTable_->rowCount());

  const auto settings = StudySettingRows(summary);
  // The first row of settings is the header row, so the table gets one row fewer than the list
  // has.
  settingTable_->setRowCount(static_cast<int>(settings.size()) - 1);
  settingTable_->setHorizontalHeaderLabels(CoreTexts(settings.front()));
  for (std::size_t r = 1; r < settings.size(); ++r) {
    SetRow(settingTable_, static_cast<int>(r) - 1, CoreTexts(settings[r]), Qt::AlignRight);
  }
  // At least one row's height, so an empty table keeps its size.
  FitTable(settingTable_, std::max(1, settingTable_->rowCount()));

  const BalanceHistogram histogram = outcome_->stats.Histogram(kMaxBins);
  QList<qreal> counts;
  std::int64_t most = 0;
  for (const std::int64_t count : histogram.counts) {
    counts.append(static_cast<qreal>(count));
    most = std::max(most, count);
  }
  dayBars_->remove(0, dayBars_->count());
  dayBars_->append(counts);
  // With no bins, the marker lines are cleared and the axes keep the ranges ClearOutcome gave
  // them.
  if (histogram.counts.empty()) {
    for (QLineSeries* line : {meanLine_, p05Line_, p95Line_}) line->clear();
    return;
  }
  const auto bins = static_cast<double>(histogram.counts.size());
  const auto low = static_cast<double>(histogram.low);
  const double high = low + bins * static_cast<double>(histogram.width);
  // Bar i covers [i−0.5, i+0.5), so bins bars span the same width as low…high. For example, low
  // −300, width 100 and 6 bins give high 300, and bar 0 lies over −300…−200.
  binAxis_->setRange(-0.5, bins - 0.5);
  SetRangeWithRoundTicks(medalAxis_, low, high, 5);  // exactly the bins' span, ticks on round numbers
  // Room above the highest bar, so that it does not touch the frame.
  SetRangeWithRoundTicks(countAxis_, 0, static_cast<double>(most) * 1.1, 5);
  // A day of balance v fills [v, v + 1) on the medal axis: its middle is
  // v + 0.5, and so is the marker of a quantile that is v.
  const double top = countAxis_->max();
  // Each marker is a vertical line from 0 up to the top of the count axis.
  auto mark = [top](QLineSeries* line, double value) { line->replace({{value + 0.5, 0}, {value + 0.5, top}}); };
  mark(meanLine_, summary.hallMedals.mean);
  mark(p05Line_, static_cast<double>(summary.hallMedals.p05));
  mark(p95Line_, static_cast<double>(summary.hallMedals.p95));
}

void StudyWindow::ShowEmpty() {
  seedLabel_->setText(NextSeedText());
  progressLabel_->setText(tr("%1日").arg(0));
  lossLabel_->setText(tr("日数を決めて「開始」を押してください。"));
  ClearOutcome();
}

// Uses a default StudySummary to fill the tables with their row labels and headers but no figures
// from an earlier study.
void StudyWindow::ClearOutcome() {
  outcome_.reset();
  dayBars_->remove(0, dayBars_->count());
  for (QLineSeries* line : {meanLine_, p05Line_, p95Line_}) line->clear();
  const StudySummary none;
  const auto balance = StudyBalanceRows(none);
  balanceTable_->setRowCount(static_cast<int>(balance.size()));
  for (std::size_t r = 0; r < balance.size(); ++r) {
    SetRow(balanceTable_, static_cast<int>(r), {CoreText(balance[r].first), CoreText(balance[r].second)},
           Qt::AlignLeft);
  }
  FitTable(balanceTable_, balanceTable_->rowCount());
  settingTable_->setHorizontalHeaderLabels(CoreTexts(StudySettingRows(none).front()));
  settingTable_->setRowCount(0);
  FitTable(settingTable_, 1);
  // Resets both axes to a unit range so the empty chart shows no earlier study's scale.
  SetRangeWithRoundTicks(medalAxis_, 0, 1);
  SetRangeWithRoundTicks(countAxis_, 0, 1);
  binAxis_->setRange(-0.5, 0.5);
}

void StudyWindow::StopThread() {
  // Sets the flag first so the study stops soon, and the join below does not wait for every
  // remaining day.
  cancel_ = true;
  if (thread_.joinable()) thread_.join();
}

void StudyWindow::closeEvent(QCloseEvent* event) {
  // A study left running in a window nobody sees would hold every core for
  // nothing: closing cancels it, keeping what it finished.
  cancel_ = true;
  // The thread keeps running until it sees cancel_; its queued studyFinished still reaches
  // FinishStudy, which shows the partial result.
  QWidget::closeEvent(event);
}

}  // namespace orvel
