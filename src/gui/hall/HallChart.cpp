#include "gui/hall/HallChart.h"

#include <QChart>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>

#include "core/hall/HallSlump.h"
#include "gui/common/ChartPicture.h"
#include "gui/common/DisplayScheduler.h"
#include "gui/common/GuardedHandler.h"
#include "gui/common/TimeSlice.h"
#include "gui/common/WindowLook.h"
#include "gui/common/ZoomChartView.h"

using namespace Qt::StringLiterals;

namespace orvel {

HallChart::HallChart(ZoomChartView* view, const HallSlump& slump, DisplayScheduler& displays)
    : view_(view), slump_(slump), displays_(displays) {
  chart_ = new QChart();
  StyleChart(chart_, tr("ホール収支"));
  chart_->legend()->hide();
  chart_->setAnimationOptions(QChart::NoAnimation);
  gameAxis_ = AddIntegerAxis(chart_, tr("play"), Qt::AlignBottom);
  balanceAxis_ = AddIntegerAxis(chart_, tr("Medal"), Qt::AlignLeft);
  series_ = new QLineSeries(chart_);
  series_->setObjectName(u"SlumpSeries"_s);
  series_->setPen(SlumpPen());
  chart_->addSeries(series_);
  series_->attachAxis(gameAxis_);
  series_->attachAxis(balanceAxis_);
  ShowEmpty();
  InstallChart(view_, chart_);
  displays_.Add(this, [this](const TimeSlice&) {
    CatchUp();
    return true;
  });
  view_->AddHint(u"Label4"_s, 4);
  // Readable numbers on both axes however far the user zooms in.
  view_->KeepRoundTicks(gameAxis_, 6);
  view_->KeepRoundTicks(balanceAxis_, 6);

  // Zoomed, it stays zoomed until the user zooms back out (a right-click
  // without dragging).
  connect(view_, &ZoomChartView::userChangedRange, this, [this] {
    CallGuarded(view_, [this] {
      zoomed_ = true;
      DrawRange(gameAxis_->min(), gameAxis_->max());
    });
  });
  connect(view_, &ZoomChartView::userResetRange, this, [this] {
    CallGuarded(view_, [this] {
      zoomed_ = false;
      CatchUp();
    });
  });
  AddChartMenu(view_);
}

HallChart::~HallChart() { displays_.Remove(this); }

void HallChart::MarkStale() { displays_.MarkStale(this); }

void HallChart::Clear() {
  // A zoom into the cleared run means nothing for the next one.
  zoomed_ = false;
  ShowEmpty();
}

void HallChart::ShowEmpty() {
  series_->clear();
  SetRangeWithRoundTicks(gameAxis_, 0, 1);
  SetRangeWithRoundTicks(balanceAxis_, 0, 1);
}

void HallChart::CatchUp() {
  if (slump_.empty()) {
    ShowEmpty();
    return;
  }
  if (zoomed_) {
    DrawRange(gameAxis_->min(), gameAxis_->max());
    return;
  }
  // Both axes scaled to the points.
  const double first = slump_.firstGame(), last = slump_.lastGame();
  SetRangeWithRoundTicks(gameAxis_, first, last);
  SetRangeWithRoundTicks(balanceAxis_, static_cast<double>(slump_.lowest()), static_cast<double>(slump_.highest()));
  DrawRange(first, last);
}

void HallChart::DrawRange(double from, double to) {
  // One lowest and one highest point per two pixel columns: the line is
  // two pixels wide.
  const auto buckets = static_cast<std::size_t>(std::max(100, view_->width() / 2));
  QList<QPointF> line;
  for (const std::size_t i : slump_.Visible(from, to, buckets)) {
    line.append(QPointF(slump_.firstGame() + static_cast<double>(i), static_cast<double>(slump_[i])));
  }
  series_->replace(line);
}

}  // namespace orvel
