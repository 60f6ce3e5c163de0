#include "gui/analysis/SlumpChart.h"

#include <QChart>
#include <QLegend>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

#include <utility>

#include "core/model/Codes.h"
#include "gui/common/ChartLegend.h"
#include "gui/common/CoreTexts.h"
#include "gui/common/VisibleLine.h"
#include "gui/common/WindowLook.h"
#include "gui/common/ZoomChartView.h"

using namespace Qt::StringLiterals;

namespace orvel {

namespace {

struct MarkerLook {
  const char* name;
  const char* title;  // the minor prize as the core names it
  QScatterSeries::MarkerShape shape;
  QColor color;
  ChartLegend::Shape legendShape;
};

// In drawing order: Cherry4, Suika_A, Suika_B, Chance, Cherry2.
const std::array<std::pair<Marker, MarkerLook>, 5> kMarkerLooks{{
    {Marker::Cherry4,
     {"Cherry4", "4枚チェリー", QScatterSeries::MarkerShapeCircle, QColor(0xFF00FF), ChartLegend::Shape::Circle}},
    {Marker::SuikaA,
     {"Suika_A", "スイカA", QScatterSeries::MarkerShapeTriangle, QColor(0x00FF00), ChartLegend::Shape::Triangle}},
    {Marker::SuikaB,
     {"Suika_B", "スイカB", QScatterSeries::MarkerShapeTriangle, QColor(0x008000), ChartLegend::Shape::Triangle}},
    {Marker::Chance,
     {"Chance", "チャンス目", QScatterSeries::MarkerShapeRotatedRectangle, QColor(0xFFFFFF),
      ChartLegend::Shape::Diamond}},
    {Marker::Cherry2,
     {"Cherry2", "2枚チェリー", QScatterSeries::MarkerShapeCircle, QColor(0xFF0000), ChartLegend::Shape::Circle}},
}};

}  // namespace

SlumpChart::SlumpChart(ZoomChartView* view, const ResultAnalysis& analysis, QObject* parent)
    : QObject(parent), view_(view), analysis_(analysis) {
  chart_ = new QChart();
  chart_->setObjectName(u"SlumpChartChart"_s);
  StyleChart(chart_, tr("スランプグラフ"));
  chart_->setAnimationOptions(QChart::NoAnimation);

  playAxis_ = AddIntegerAxis(chart_, tr("play"), Qt::AlignBottom);
  medalAxis_ = AddIntegerAxis(chart_, tr("Medal"), Qt::AlignLeft);
  modeAxis_ = AddIntegerAxis(chart_, tr("滞在モード"), Qt::AlignRight);
  modeAxis_->setTickCount(Mode::kCount);
  ShowEmptyRange();

  modeSeries_ = new QLineSeries(chart_);
  modeSeries_->setObjectName(u"ModeSeries"_s);
  modeSeries_->setColor(QColor(0x0080FF));
  slumpSeries_ = new QLineSeries(chart_);
  slumpSeries_->setObjectName(u"SlumpSeries"_s);
  slumpSeries_->setPen(SlumpPen());
  chart_->addSeries(modeSeries_);
  chart_->addSeries(slumpSeries_);
  modeSeries_->attachAxis(playAxis_);
  modeSeries_->attachAxis(modeAxis_);
  slumpSeries_->attachAxis(playAxis_);
  slumpSeries_->attachAxis(medalAxis_);

  for (const auto& [marker, look] : kMarkerLooks) {
    auto* series = new QScatterSeries(chart_);
    series->setObjectName(QString::fromLatin1(look.name));
    series->setName(CoreText(look.title));
    series->setMarkerShape(look.shape);
    series->setMarkerSize(7);
    series->setColor(look.color);
    series->setBorderColor(Qt::black);
    chart_->addSeries(series);
    series->attachAxis(playAxis_);
    series->attachAxis(medalAxis_);
    series->setVisible(false);
    markerSeries_[static_cast<std::size_t>(marker)] = series;
  }

  // The markers on show are listed at the plot's top right, over the plot:
  // ticking one never narrows the plot. The two lines stay out of it.
  chart_->legend()->hide();
  markerLegend_ = new ChartLegend(view_);
  markerLegend_->setObjectName(u"MarkerLegend"_s);
  markerLegend_->setContentsMargins(4, 2, 4, 2);
  QPalette translucent = markerLegend_->palette();
  translucent.setColor(QPalette::Window, QColor(255, 255, 255, 220));
  markerLegend_->setPalette(translucent);
  markerLegend_->setAutoFillBackground(true);
  markerLegend_->hide();  // no marker is on show yet
  connect(chart_, &QChart::plotAreaChanged, this, &SlumpChart::PlaceMarkerLegend);

  InstallChart(view_, chart_);
  view_->AddHint(u"Label4"_s, 12);
  // Readable numbers on both axes however far the user zooms in.
  view_->KeepRoundTicks(playAxis_, 6);
  view_->KeepRoundTicks(medalAxis_, 6);
  // A zoom or scroll moves every axis; the mode axis stays 0 … 5. A
  // right-click without a drag shows the whole run again, not the ranges
  // from before the first zoom.
  connect(view_, &ZoomChartView::userChangedRange, this, [this] {
    modeAxis_->setRange(Mode::Hamari, Mode::BonusOrvel);
    DrawRange(playAxis_->min(), playAxis_->max());
  });
  connect(view_, &ZoomChartView::userResetRange, this, &SlumpChart::ShowWholeRange);
}

void SlumpChart::TakeRows() {
  const auto& rows = analysis_.playRows();
  for (; medalRowsSeen_ < rows.size(); ++medalRowsSeen_) {
    const std::int32_t medal = rows[medalRowsSeen_].medal;
    if (medalRowsSeen_ == 0 || medal < minMedal_) minMedal_ = medal;
    if (medalRowsSeen_ == 0 || medal > maxMedal_) maxMedal_ = medal;
  }
}

void SlumpChart::ShowWholeRun() {
  if (analysis_.N() == 0) return;
  // Every refresh shows the whole run again, also after a zoom.
  const double n = analysis_.N();
  SetRangeWithRoundTicks(playAxis_, 1, n);
  SetRangeWithRoundTicks(medalAxis_, minMedal_, maxMedal_);
  DrawRange(1, n);
}

void SlumpChart::ShowEmptyRange() {
  modeAxis_->setRange(Mode::Hamari, Mode::BonusOrvel);
  SetRangeWithRoundTicks(playAxis_, 0, 24);
  SetRangeWithRoundTicks(medalAxis_, 0, 1);
}

void SlumpChart::ShowWholeRange() {
  if (analysis_.N() == 0) {
    ShowEmptyRange();
    return;
  }
  modeAxis_->setRange(Mode::Hamari, Mode::BonusOrvel);
  ShowWholeRun();
}

void SlumpChart::DrawRange(double from, double to) {
  const auto& rows = analysis_.playRows();
  // A lowest and a highest point per two pixel columns of the view (its
  // width is fixed by the design; the plot area is not laid out yet when a
  // window is first shown).
  const auto buckets = static_cast<std::size_t>(view_->width() / 2);
  const auto playCount = [](const PlayRow& row) { return row.playCount; };
  slumpSeries_->replace(VisibleLine(rows, from, to, buckets, playCount, [](const PlayRow& row) { return row.medal; }));
  modeSeries_->replace(VisibleLine(rows, from, to, buckets, playCount, [](const PlayRow& row) { return row.mode; }));
  // A marker series holds points only while it is on show: a hidden one
  // would be handed every point of a long run for nothing.
  for (const auto& [marker, look] : kMarkerLooks) {
    QScatterSeries* series = markerSeries_[static_cast<std::size_t>(marker)];
    if (!series->isVisible()) continue;
    series->replace(VisibleLine(
        analysis_.markerPoints(marker), from, to, buckets, [](const ChartPoint& p) { return p.x; },
        [](const ChartPoint& p) { return p.y; }));
  }
}

void SlumpChart::ShowMarker(Marker marker, bool shown) {
  QScatterSeries* series = markerSeries_[static_cast<std::size_t>(marker)];
  series->setVisible(shown);
  if (shown) {
    DrawRange(playAxis_->min(), playAxis_->max());
  } else {
    series->clear();
  }
  // The legend lists the markers on show, and disappears with the last.
  QList<ChartLegend::Entry> entries;
  for (const auto& [each, look] : kMarkerLooks) {
    if (markerSeries_[static_cast<std::size_t>(each)]->isVisible()) {
      entries.append({CoreText(look.title), look.color, look.legendShape});
    }
  }
  markerLegend_->SetEntries(entries);
  markerLegend_->setVisible(!entries.isEmpty());
  PlaceMarkerLegend();
}

void SlumpChart::PlaceMarkerLegend() {
  const QRect plot = chart_->plotArea().toRect();
  const QSize size = markerLegend_->sizeHint();
  markerLegend_->setGeometry(plot.right() - size.width() - 4, plot.top() + 4, size.width(), size.height());
}

void SlumpChart::Clear() {
  slumpSeries_->clear();
  modeSeries_->clear();
  for (QScatterSeries* series : markerSeries_) series->clear();
  minMedal_ = maxMedal_ = 0;
  medalRowsSeen_ = 0;
}

}  // namespace orvel
