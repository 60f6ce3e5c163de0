#include "gui/common/WindowLook.h"

#include <QAbstractButton>
#include <QChart>
#include <QChartView>
#include <QGraphicsSimpleTextItem>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QValueAxis>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace orvel {

QFont FormFont() {
  QFont font;
  font.setFamilies({u"ＭＳ Ｐゴシック"_s, u"MS PGothic"_s, u"Noto Sans CJK JP"_s, u"Noto Sans JP"_s});
  font.setPixelSize(12);
  return font;
}

void StyleChart(QChart* chart, const QString& title) {
  QLinearGradient background(0, 0, 0, 1);
  background.setCoordinateMode(QGradient::ObjectBoundingMode);
  background.setColorAt(0, QColor(0xC0, 0xC0, 0xC0));
  background.setColorAt(1, Qt::white);
  chart->setBackgroundBrush(background);
  chart->setBackgroundRoundness(0);
  chart->setDropShadowEnabled(false);
  chart->setMargins(QMargins(2, title.isEmpty() ? 2 : 16, 2, 2));
  if (!title.isEmpty()) {
    // QChart centres its own title; this one stands at the left.
    auto* item = new QGraphicsSimpleTextItem(title, chart);
    QFont font = FormFont();
    font.setBold(true);
    item->setFont(font);
    item->setPos(6, 3);
  }
}

void SetAxisFonts(QAbstractAxis* axis) {
  // The chart's default font has no Japanese glyphs: the fallback font
  // draws them taller than the chart measured, and the chart then elides a
  // vertical title such as 滞在モード to "⋮". A Japanese font from the start
  // is measured as it is drawn.
  QFont titleFont = FormFont();
  titleFont.setBold(true);
  axis->setTitleFont(titleFont);
  axis->setLabelsFont(FormFont());
}

QValueAxis* AddIntegerAxis(QChart* chart, const QString& title, Qt::Alignment alignment) {
  auto* axis = new QValueAxis(chart);
  axis->setTitleText(title);
  axis->setLabelFormat(u"%d"_s);
  SetAxisFonts(axis);
  chart->addAxis(axis, alignment);
  return axis;
}

QPen SlumpPen() {
  QPen red(QColor(0xFF0000));
  red.setWidth(2);
  return red;
}

void InstallChart(QChartView* view, QChart* chart) {
  const std::unique_ptr<QChart> previous(view->chart());
  view->setChart(chart);
}

QLabel* AddStatusPanel(QStatusBar* bar, const QString& name, int width, Qt::Alignment alignment) {
  auto* panel = new QLabel(bar);
  panel->setObjectName(name);
  panel->setFixedWidth(width);
  panel->setAlignment(alignment);
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Sunken);
  bar->addWidget(panel);
  return panel;
}

void SetRangeWithRoundTicks(QValueAxis* axis, double min, double max, int ticks) {
  // A chart ignores an empty range: one value, or a run whose points are
  // all equal, gets one unit of room on each side so its point shows.
  if (max - min < 1) {
    min -= 1;
    max += 1;
  }
  const double rough = (max - min) / ticks;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  double step = power;
  for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
    step = factor * power;
    if (step >= rough) break;
  }
  // The labels are integers: a step below one would print one number twice.
  step = std::max(step, 1.0);
  // Rounding the step up can leave a single tick in range (300 … 700 by
  // 500): the next smaller round step shows two at least.
  const auto ticksInRange = [min, max](double by) { return std::floor(max / by) - std::ceil(min / by) + 1; };
  while (step > 1 && ticksInRange(step) < 2) {
    const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    step /= mantissa < 3 ? 2.0 : 2.5;  // 1 → 0.5, 2 → 1, 5 → 2 (times 10^k)
  }
  // Every change lays the chart out again: change only what differs.
  if (axis->tickType() != QValueAxis::TicksDynamic) axis->setTickType(QValueAxis::TicksDynamic);
  if (axis->tickAnchor() != 0) axis->setTickAnchor(0);
  if (axis->tickInterval() != step) axis->setTickInterval(step);
  if (axis->min() != min || axis->max() != max) axis->setRange(min, max);
}

bool SwallowButtonKeys(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter: event->accept(); return true;
    default: return false;
  }
}

void CentreOnScreen(QWidget* window) {
  const QScreen* screen = window->screen();
  if (!screen) return;
  QRect frame = window->frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window->move(frame.topLeft());
}

int TextWidth(const QWidget* control) {
  const QFontMetrics metrics(control->font());
  if (const auto* label = qobject_cast<const QLabel*>(control)) {
    int width = 0;
    for (const QString& line : label->text().split(u'\n')) width = std::max(width, metrics.horizontalAdvance(line));
    const QMargins m = label->contentsMargins();
    return width + m.left() + m.right() + 2 * label->margin() + 2 * label->frameWidth();
  }
  if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
    // Not the sizeHint: a push button's is never below the style's least
    // width, which the designs' small buttons are.
    const int text = metrics.horizontalAdvance(QString(button->text()).remove(u'&'));
    const QStyle* style = control->style();
    if (control->inherits("QCheckBox")) {
      return style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, control) +
             style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, control) + text;
    }
    if (control->inherits("QRadioButton")) {
      return style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, control) +
             style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, control) + text;
    }
    return text + 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, control) + 4;
  }
  return control->width();
}

void WidenToText(QWidget* control, Qt::Edge kept) {
  const int needed = TextWidth(control);
  if (needed <= control->width()) return;
  QRect place = control->geometry();
  if (kept == Qt::RightEdge) {
    place.setLeft(place.right() + 1 - needed);
  } else {
    place.setWidth(needed);
  }
  control->setGeometry(place);
}

int FitRow(const QList<QWidget*>& row, int gap) {
  if (row.isEmpty()) return 0;
  const bool fits = std::all_of(row.begin(), row.end(), [](const QWidget* c) { return TextWidth(c) <= c->width(); });
  if (fits) return row.back()->geometry().right();
  // The design's gaps, before anything moves; negative where it overlaps.
  QList<int> gaps;
  for (qsizetype i = 0; i + 1 < row.size(); ++i) gaps << row[i + 1]->x() - row[i]->geometry().right() - 1;
  int x = row.front()->x();
  for (qsizetype i = 0; i < row.size(); ++i) {
    QWidget* control = row[i];
    const bool overlapsNext = i < gaps.size() && gaps[i] < 0;
    const int width = overlapsNext ? TextWidth(control) : std::max(control->width(), TextWidth(control));
    control->setGeometry(x, control->y(), width, control->height());
    x += width + (i < gaps.size() ? std::max(gaps[i], gap) : 0);
  }
  return row.back()->geometry().right();
}

}  // namespace orvel
