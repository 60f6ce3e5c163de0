#include "gui/analysis/BonusBarChart.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

#include "core/analysis/ResultAnalysis.h"
#include "gui/common/WindowLook.h"
#include "gui/common/ZoomChartView.h"

using namespace Qt::StringLiterals;

namespace orvel {

namespace {

// The chart shows at least this many places: a run's first bonuses stand
// at the left under labels 1 … 10 rather than as one wide block.
constexpr int kMinBarPlaces = 10;
// Bars narrower than this (pixels) get no white outline: it would cover
// their fill.
constexpr double kOutlinedBarWidth = 6;
// The height a value mark takes above its bar (pixels).
constexpr double kBarValueRoom = 12;

}  // namespace

BonusBarChart::BonusBarChart(ZoomChartView* view, const ResultAnalysis& analysis, QObject* parent)
    : QObject(parent), view_(view), analysis_(analysis) {
  auto* chart = new QChart();
  StyleChart(chart, tr("スランプグラフ"));
  chart->legend()->hide();
  bars_ = new QBarSeries(chart);
  bars_->setObjectName(u"SlumpBSeries"_s);
  barSet_ = new QBarSet(QString(), bars_);
  barSet_->setColor(QColor(0xFF8E8E));
  barSet_->setBorderColor(Qt::white);
  bars_->append(barSet_);
  // The values are marks of the chart's own (ShowBarValues): the series'
  // labels show for all bars or none, and one that finds no room above its
  // bar is drawn inside it.
  bars_->setLabelsVisible(false);
  bars_->setBarWidth(0.7);
  chart->addSeries(bars_);
  // Bar j stands at x = j; its label reads j + 1 (ボーナス回数 counts from 1).
  bonusAxis_ = new QCategoryAxis(chart);
  bonusAxis_->setTitleText(tr("ボーナス回数"));
  bonusAxis_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  bonusAxis_->setStartValue(-0.5);
  bonusAxis_->setGridLineVisible(false);
  chart->addAxis(bonusAxis_, Qt::AlignBottom);
  playAxis_ = AddIntegerAxis(chart, tr("Play数"), Qt::AlignLeft);
  bars_->attachAxis(bonusAxis_);
  bars_->attachAxis(playAxis_);
  InstallChart(view_, chart);
  view_->AddHint(u"Label5"_s, 8);
  // The plot is some sixty pixels high: three labels fit.
  view_->KeepRoundTicks(playAxis_, 3);
  connect(bonusAxis_, &QValueAxis::rangeChanged, this, [this](qreal min, qreal max) {
    // There is no place before the first bonus: a drag to the left stops
    // at place 1, keeping the zoom.
    if (min < -0.5) {
      bonusAxis_->setRange(-0.5, max - min - 0.5);
      return;
    }
    if (!KeepTwoWholeNumbers(bonusAxis_)) ShowBarsInView();
  });
  connect(playAxis_, &QValueAxis::rangeChanged, this, &BonusBarChart::ShowBarsInView);
  connect(chart, &QChart::plotAreaChanged, this, &BonusBarChart::ShowBarsInView);
}

void BonusBarChart::TakeRows() {
  const std::size_t bars = analysis_.bonusRows().size();
  if (bars <= barsShown_) return;
  QList<qreal> values;
  for (std::size_t j = barsShown_; j < bars; ++j) {
    const ChartPoint bar = analysis_.BarPoint(j);
    values.append(bar.y);
    maxBar_ = std::max(maxBar_, bar.y);
  }
  barSet_->append(values);
  barsShown_ = bars;
  // Room above the tallest bar for its value (ShowBarValues): the plot is
  // some sixty pixels high before its first layout.
  const QRectF plot = view_->chart()->plotArea();
  const double height = plot.height() > 2 * kBarValueRoom ? plot.height() : 60.0;
  SetRangeWithRoundTicks(playAxis_, 0, std::max(1, maxBar_) * height / (height - kBarValueRoom), 3);
  ShowAllBars();
}

void BonusBarChart::Clear() {
  barSet_->remove(0, barSet_->count());
  barsShown_ = 0;
  maxBar_ = 0;
  // Without a bar the chart has no range of its own and lays out nothing.
  SetRangeWithRoundTicks(playAxis_, 0, 1, 3);
  ShowAllBars();
}

void BonusBarChart::ShowAllBars() {
  const double places = std::max<double>(static_cast<double>(barsShown_), kMinBarPlaces);
  if (bonusAxis_->min() != -0.5 || bonusAxis_->max() != places - 0.5) {
    bonusAxis_->setRange(-0.5, places - 0.5);  // ShowBarsInView through rangeChanged
  } else {
    ShowBarsInView();
  }
}

void BonusBarChart::ShowBarsInView() {
  const QRectF plot = view_->chart()->plotArea();
  // Before its first layout the plot has no size: the view's, fixed by
  // the design, stands in for it.
  const double width = plot.width() > 0 ? plot.width() : view_->width() - 60.0;
  LabelBars(width);
  // A white outline on a bar narrower than a few pixels covers its fill:
  // thin bars are outlined in their own colour.
  const double barWidth = width / (bonusAxis_->max() - bonusAxis_->min()) * bars_->barWidth();
  const QColor outline = barWidth >= kOutlinedBarWidth ? QColor(Qt::white) : barSet_->color();
  if (barSet_->borderColor() != outline) barSet_->setBorderColor(outline);
  ShowBarValues(plot);
}

void BonusBarChart::LabelBars(double width) {
  constexpr double kFuzz = 1e-6;  // a zoom's 2.9999999 is place 3
  const int first = std::max(0, static_cast<int>(std::ceil(bonusAxis_->min() - kFuzz)));
  const int last = static_cast<int>(std::floor(bonusAxis_->max() + kFuzz));
  // The spacing follows the places the axis spans, not only those holding
  // a label: labels at the places in view must not pile up.
  const int places = std::max(1, static_cast<int>(std::ceil(bonusAxis_->max() - bonusAxis_->min() - kFuzz)));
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

void BonusBarChart::ShowBarValues(const QRectF& plot) {
  std::size_t shown = 0;
  const double min = bonusAxis_->min(), max = bonusAxis_->max();
  const double bottom = playAxis_->min(), top = playAxis_->max();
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
      if (shown == marks_.size()) {
        auto* box = new QGraphicsRectItem(view_->chart());
        box->setBrush(Qt::white);
        box->setPen(Qt::NoPen);
        // Above the bars and the grid.
        box->setZValue(100);
        auto* label = new QGraphicsSimpleTextItem(box);
        label->setFont(font);
        marks_.push_back(box);
      }
      QGraphicsRectItem* box = marks_[shown++];
      auto* label = static_cast<QGraphicsSimpleTextItem*>(box->childItems().first());
      box->setRect(QRectF(QPointF(0, 0), mark.size()));
      box->setPos(mark.topLeft());
      label->setText(text);
      // The digits' ink, not the font's line, stands in the mark.
      label->setPos(1 - ink.left(), 1 - (metrics.ascent() + ink.top()));
      box->show();
    }
  }
  for (std::size_t i = shown; i < marks_.size(); ++i) marks_[i]->hide();
}

}  // namespace orvel
