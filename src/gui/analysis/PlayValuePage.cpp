/*
 * Builds the 期待値 page once, from the machine's value tables, and never updates it afterwards. The
 * constructor stacks three parts top-down at fixed positions: the quit-rule label, a zoomable
 * chart with one line per setting plus a dashed vertical ceiling line, and the ヤメ時 table. While it
 * adds the points, the constructor records the lowest and highest expected medals of all settings.
 * ShowWholeRange reuses them on every reset, and they also size the ceiling line. PlaceLegend runs
 * whenever the plot area moves, keeping the legend in the right margin reserved for it. contents_
 * keeps the final extent for sizeHint.
 */
#include "gui/analysis/PlayValuePage.h"

#include <QChart>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QTableView>
#include <QValueAxis>

#include <algorithm>
#include <string>
#include <vector>

#include "core/analysis/MachineTables.h"
#include "core/analysis/ValueTexts.h"
#include "core/model/Orvel.h"
#include "gui/common/ChartLegend.h"
#include "gui/common/ChartPicture.h"
#include "gui/common/CoreTexts.h"
#include "gui/common/FileDialogs.h"
#include "gui/common/ListColumns.h"
#include "gui/common/ListCsv.h"
#include "gui/common/TextRowsModel.h"
#include "gui/common/WindowLook.h"
#include "gui/common/ZoomChartView.h"

using namespace Qt::StringLiterals;

namespace orvel {

namespace {

// Settings 1 … 6 from cool to warm, the best in red.
const std::array<QColor, Level::kCount> kLevelColors{QColor(0x0000FF), QColor(0x0090E0), QColor(0x00A000),
                                                     QColor(0xD09000), QColor(0xE000E0), QColor(0xFF0000)};
const QColor kCeilingColor(0x606060);

constexpr int kMargin = 8;
constexpr int kChartHeight = 300;
constexpr int kTableRows = 10;  // in view at once; the table scrolls to N = 40

}  // namespace

PlayValuePage::PlayValuePage(QWidget* parent, const MachineTables& tables) : QWidget(parent) {
  setObjectName(u"PlayValuePage"_s);
  // One PlayValue per setting; the index s below picks both a setting's values and its colour from
  // kLevelColors.
  const std::array<PlayValue, Level::kCount>& values = tables.values();

  auto* rule = new QLabel(tr("ヤメ時ルール：%1。").arg(CoreText(QuitRuleText())), this);
  rule->setObjectName(u"QuitRuleLabel"_s);
  rule->adjustSize();
  rule->move(kMargin, kMargin);
  // The chart is at least 760 pixels wide, and wider when the rule's text is; the table keeps its
  // own width.
  const int width = std::max(rule->width(), 760);

  // The chart by start game.
  view_ = new ZoomChartView(this);
  view_->setObjectName(u"ValueChart"_s);
  view_->setGeometry(kMargin, rule->geometry().bottom() + 6, width, kChartHeight);
  chart_ = new QChart();
  StyleChart(chart_, tr("天井期待値"));
  chart_->legend()->hide();
  chart_->setAnimationOptions(QChart::NoAnimation);
  gameAxis_ = AddIntegerAxis(chart_, tr("ゲーム数（前の連チャンからのPlay数）"), Qt::AlignBottom);
  medalAxis_ = AddIntegerAxis(chart_, tr("期待差枚"), Qt::AlignLeft);
  QList<ChartLegend::Entry> entries;
  // The first point of any setting seeds lowest_ and highest_, and every later point only widens
  // them. For example, medals −30, 12 and 5 leave lowest_ at −30 and highest_ at 12.
  bool first = true;
  for (std::size_t s = 0; s < values.size(); ++s) {
    const PlayValue& value = values[s];
    auto* line = new QLineSeries(chart_);
    line->setObjectName(u"ValueSeries%1"_s.arg(value.level));
    QPen pen(kLevelColors[s]);
    pen.setWidth(2);
    line->setPen(pen);
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(value.byStartGame.size()));
    for (std::size_t g = 0; g < value.byStartGame.size(); ++g) {
      const double medals = value.byStartGame[g].medals;
      // x is the index g, so point g is the value for start game g, counted back from the last
      // chain.
      points.append(QPointF(static_cast<double>(g), medals));
      lowest_ = first ? medals : std::min(lowest_, medals);
      highest_ = first ? medals : std::max(highest_, medals);
      first = false;
    }
    line->replace(points);
    chart_->addSeries(line);
    line->attachAxis(gameAxis_);
    line->attachAxis(medalAxis_);
    entries.append({tr("設定%1").arg(value.level), kLevelColors[s]});
  }
  // The ceiling: the Play at sinceBB 1999 runs a precursor whatever the
  // mode, so no line goes past 1998.
  auto* ceiling = new QLineSeries(chart_);
  ceiling->setObjectName(u"CeilingSeries"_s);
  QPen dashed(kCeilingColor);
  dashed.setWidth(2);
  dashed.setStyle(Qt::DashLine);
  ceiling->setPen(dashed);
  // Far beyond the values, so that it crosses the plot at every zoom.
  const double reach = 100 * std::max({1.0, std::abs(lowest_), std::abs(highest_)});
  ceiling->replace({QPointF(Orvel::kCeiling, -reach), QPointF(Orvel::kCeiling, reach)});
  chart_->addSeries(ceiling);
  ceiling->attachAxis(gameAxis_);
  ceiling->attachAxis(medalAxis_);
  entries.append({tr("天井（%1ゲーム）").arg(Orvel::kCeiling), kCeilingColor});

  // Must follow the loop, because the medal range comes from lowest_ and highest_.
  ShowWholeRange();
  InstallChart(view_, chart_);
  legend_ = new ChartLegend(view_);
  legend_->setObjectName(u"ValueLegend"_s);
  legend_->setContentsMargins(4, 2, 4, 2);
  legend_->SetEntries(entries);
  // Beside the plot, so that it covers no line at any zoom.
  QMargins margins = chart_->margins();
  // The plot leaves room on its right for the legend's width plus 8 pixels, and PlaceLegend puts
  // the legend into that room.
  margins.setRight(legend_->sizeHint().width() + 8);
  chart_->setMargins(margins);
  connect(chart_, &QChart::plotAreaChanged, this, &PlayValuePage::PlaceLegend);
  // Places the legend once now, because the first placement must not wait for a plotAreaChanged
  // signal.
  PlaceLegend();
  view_->AddHint(u"ValueChartHint"_s, 3);
  // Readable numbers on both axes however far the user zooms in; a
  // right-click without a drag shows every start game again.
  view_->KeepRoundTicks(gameAxis_, 8);
  view_->KeepRoundTicks(medalAxis_, 6);
  connect(view_, &ZoomChartView::userResetRange, this, &PlayValuePage::ShowWholeRange);
  AddChartMenu(view_);
  SetFileNameHint(view_, tr("天井期待値"));

  // The ヤメ時 table.
  auto* caption =
      new QLabel(tr("ヤメ時：連チャン後、連チャンのないPlayを1回打ってから、さらにPlay数だけ打ったときの期待差枚\n"
                    "（その間に連チャンが来たらヤメ時ルールどおり）"),
                 this);
  caption->setObjectName(u"AfterChainLabel"_s);
  caption->adjustSize();
  caption->move(kMargin, view_->geometry().bottom() + 8);

  QStringList headers;
  headers = CoreTexts(AfterChainHeaders(values));
  // Computed once and shared with the lambda, so the rows live as long as the model that reads
  // them.
  auto rows = std::make_shared<const std::vector<std::vector<std::string>>>(AfterChainRows(values));
  auto* model = new TextRowsModel(
      headers,
      [rows](int row) {
        QStringList texts;
        // A row outside the table gives empty texts instead of an out-of-range read.
        if (row < 0 || static_cast<std::size_t>(row) >= rows->size()) return texts;
        texts = CoreTexts((*rows)[static_cast<std::size_t>(row)]);
        return texts;
      },
      this);
  auto* table = new QTableView(this);
  table->setObjectName(u"AfterChainListView"_s);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setShowGrid(false);
  table->setWordWrap(false);
  table->move(kMargin, caption->geometry().bottom() + 4);
  const ColumnLook medals{80, {CoreText(u"-9999.99枚"_s)}};
  // Seven columns: the Play count N, sized for "40", then the same medal look once for each of the
  // six settings.
  SetColumns(table, model, {{60, {u"40"_s}}, medals, medals, medals, medals, medals, medals});
  // The only refresh: the table's rows never change after construction.
  model->RefreshAll(static_cast<int>(rows->size()));
  // Header, ten default-height rows and both frame edges, so that exactly kTableRows rows are in
  // view.
  table->resize(table->width(), table->horizontalHeader()->sizeHint().height() +
                                    kTableRows * table->verticalHeader()->defaultSectionSize() +
                                    2 * table->frameWidth());
  AddListCsvMenu(table);
  SetFileNameHint(table, tr("ヤメ時"));

  // QRect's right() and bottom() are inclusive (left + width − 1), hence the +1 after the margin.
  contents_ = QSize(std::max(view_->geometry().right(), table->geometry().right()) + kMargin + 1,
                    table->geometry().bottom() + kMargin + 1);
  resize(contents_);
}

void PlayValuePage::ShowWholeRange() {
  // Past the ceiling a little, so that its mark stands clear of the frame.
  SetRangeWithRoundTicks(gameAxis_, 0, Orvel::kCeiling + 100, 8);
  // One range for every setting, so all lines fit; the game axis above runs 0 … kCeiling + 100.
  SetRangeWithRoundTicks(medalAxis_, lowest_, highest_);
}

void PlayValuePage::PlaceLegend() {
  // In the room the chart leaves right of the plot, at its top.
  const QRect plot = chart_->plotArea().toRect();
  const QSize size = legend_->sizeHint();
  // Measured from the view's right edge, not the plot's, so the legend sits in the chart's right
  // margin rather than over the lines.
  legend_->setGeometry(view_->width() - size.width() - 4, plot.top(), size.width(), size.height());
}

}  // namespace orvel
