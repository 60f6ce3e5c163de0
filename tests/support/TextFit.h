#pragma once

#include <QAbstractBarSeries>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QMenu>
#include <QPieSeries>
#include <QPieSlice>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QTreeView>
#include <QWidget>

#include <cmath>
#include <map>

#include "gui/common/ChartLegend.h"
#include "gui/common/CoreTexts.h"

// Finds what a user cannot read in a window as it is shown now: texts cut
// off or elided, controls clipped by their parent or drawn over each other,
// list cells and headers too narrow, chart texts elided ("…", "...", a
// rotated "⋮"), drawn over each other or outside the chart, repeated tick
// labels on one axis, pie legends that leave out a slice, an axis with fewer
// than two tick labels, a bar drawn without its fill colour or with a text
// over it. Each fault is one line naming the widget, so a failing test says
// what to look at.
namespace textfit {

using namespace Qt::StringLiterals;

inline QString Name(const QObject* object) {
  QStringList path;
  for (const QObject* o = object; o; o = o->parent()) {
    if (!o->objectName().isEmpty()) path.prepend(o->objectName());
    if (o->isWidgetType() && static_cast<const QWidget*>(o)->isWindow()) break;
  }
  return path.join(u'/');
}

inline bool Elided(const QString& text) {
  return text.contains(u'…') || text.contains(QStringLiteral("...")) || text.contains(u'⋮');
}

// What a widget needs across to show its text whole.
inline int NeededWidth(const QWidget* widget) {
  const QFontMetrics metrics(widget->font());
  if (const auto* box = qobject_cast<const QCheckBox*>(widget)) {
    const QStyle* style = box->style();
    return style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
           style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box) +
           metrics.horizontalAdvance(QString(box->text()).remove(u'&'));
  }
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
    return metrics.horizontalAdvance(QString(button->text()).remove(u'&')) + 8;
  }
  // A drop-down list that cannot be typed in draws its current item elided
  // when it has less room than this; an editable one scrolls its text.
  if (const auto* box = qobject_cast<const QComboBox*>(widget); box && !box->isEditable()) {
    QStyleOptionComboBox option;
    option.initFrom(box);
    const QSize text(metrics.horizontalAdvance(box->currentText()), metrics.height());
    return box->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, box).width();
  }
  if (const auto* label = qobject_cast<const QLabel*>(widget)) {
    if (label->metaObject() != &QLabel::staticMetaObject) return label->text().isEmpty() ? 0 : label->sizeHint().width();
    if (label->wordWrap() || label->textFormat() == Qt::RichText || label->text().startsWith(u'<')) return 0;
    // With a buddy the "&" of a mnemonic is not drawn.
    const QString text = label->buddy() ? QString(label->text()).remove(u'&') : label->text();
    int width = 0;
    for (const QString& line : text.split(u'\n')) width = std::max(width, metrics.horizontalAdvance(line));
    const QMargins m = label->contentsMargins();
    return width + m.left() + m.right() + 2 * label->frameWidth() + 2 * label->margin();
  }
  return 0;
}

inline int NeededHeight(const QLabel* label) {
  if (label->text().isEmpty() || label->wordWrap()) return 0;
  const auto lines = label->text().count(u'\n') + 1;
  const QFontMetrics metrics(label->font());
  // The last line needs its glyphs' height only, not the room below them
  // (the CJK fonts' descent leaves a pixel or two unused).
  const int plain = static_cast<int>(lines - 1) * metrics.lineSpacing() + metrics.ascent() +
                    2 * label->frameWidth() + 2 * label->margin();
  // A label that draws its lines itself says in its size hint what it needs.
  if (label->metaObject() != &QLabel::staticMetaObject) return std::min(plain, label->sizeHint().height());
  return plain;
}

// Where the widget's text is drawn, in its parent's coordinates.
inline QRect InkRect(const QWidget* widget) {
  const int needed = NeededWidth(widget);
  QRect ink = widget->geometry();
  // A push button's frame is part of what must show; a label's or a check
  // box's spare room is not.
  if (needed <= 0 || !(qobject_cast<const QLabel*>(widget) || qobject_cast<const QCheckBox*>(widget))) return ink;
  if (const auto* label = qobject_cast<const QLabel*>(widget)) {
    if (label->alignment() & Qt::AlignHCenter) {
      ink.adjust((ink.width() - needed) / 2, 0, 0, 0);
    } else if (label->alignment() & Qt::AlignRight) {
      ink.setLeft(ink.right() - needed + 1);
    }
  }
  ink.setWidth(std::min(ink.width(), needed));
  return ink;
}

inline QRect GroupTitleRect(const QGroupBox* box) {
  QStyleOptionGroupBox option;
  option.initFrom(box);
  option.text = box->title();
  option.lineWidth = 1;
  option.textAlignment = box->alignment();
  option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  return box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
}

inline void CheckWidgetTexts(const QWidget* widget, QStringList& faults) {
  const QString name = Name(widget);
  const int needed = NeededWidth(widget);
  if (needed > widget->width()) {
    faults << u"%1: text needs %2 px, has %3"_s.arg(name).arg(needed).arg(widget->width());
  }
  if (const auto* label = qobject_cast<const QLabel*>(widget)) {
    if (NeededHeight(label) > label->height()) {
      faults << u"%1: text needs %2 px high, has %3"_s.arg(name).arg(NeededHeight(label)).arg(label->height());
    }
    if (Elided(label->text())) faults << u"%1: elided text \"%2\""_s.arg(name, label->text());
  }
  if (const auto* box = qobject_cast<const QGroupBox*>(widget)) {
    const QRect title = GroupTitleRect(box);
    if (title.right() >= box->width()) faults << u"%1: group title cut off"_s.arg(name);
    // The children must stay below the caption and inside the frame.
    for (const QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!child->isVisible()) continue;
      const QRect ink = InkRect(child);
      if (ink.intersects(title)) faults << u"%1: drawn over the caption of %2"_s.arg(Name(child), name);
      if (ink.top() < title.center().y()) faults << u"%1: crosses the top frame of %2"_s.arg(Name(child), name);
    }
  }
  if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
    for (int i = 0; i < tabs->count(); ++i) {
      const int text = QFontMetrics(tabs->font()).horizontalAdvance(tabs->tabText(i));
      if (text > tabs->tabRect(i).width()) faults << u"%1: tab \"%2\" cut off"_s.arg(name, tabs->tabText(i));
    }
  }
}

// A list's column header: a tree's own, a table's horizontal one.
inline const QHeaderView* ColumnHeader(const QAbstractItemView* view) {
  if (const auto* tree = qobject_cast<const QTreeView*>(view)) return tree->header();
  if (const auto* table = qobject_cast<const QTableView*>(view)) return table->horizontalHeader();
  return nullptr;
}

inline void CheckList(const QAbstractItemView* view, QStringList& faults) {
  const QString name = Name(view);
  const QAbstractItemModel* model = view->model();
  const QHeaderView* header = ColumnHeader(view);
  if (!model || !header) return;
  const QFontMetrics headerMetrics(header->font());
  const int headerMargin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
  // A cell's text is laid out in fractions of a pixel and elided when it is
  // wider than the room by any of them.
  const QFontMetricsF cellMetrics(view->font());
  const int cellMargin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
  for (int column = 0; column < model->columnCount(); ++column) {
    const QString title = model->headerData(column, Qt::Horizontal).toString();
    if (headerMetrics.horizontalAdvance(title) + headerMargin > header->sectionSize(column)) {
      faults << u"%1: header \"%2\" cut off"_s.arg(name, title);
    }
    for (int row = 0; row < model->rowCount(); ++row) {
      const QModelIndex index = model->index(row, column);
      const QRect cell = view->visualRect(index);
      if (!cell.isValid() || !view->viewport()->rect().intersects(cell)) continue;
      const QString text = model->data(index).toString();
      if (cellMetrics.horizontalAdvance(text) + cellMargin > header->sectionSize(column)) {
        faults << u"%1: cell %2,%3 \"%4\" cut off"_s.arg(name).arg(row).arg(column).arg(text);
      }
    }
  }
  if (view->horizontalScrollBar()->isVisible()) faults << u"%1: columns wider than the list"_s.arg(name);
}

// The chart's texts as its scene draws them.
inline void CheckChart(const QChartView* view, QStringList& faults) {
  const QString name = Name(view);
  const QChart* chart = view->chart();
  if (!chart || !view->scene()) return;
  struct Text {
    QString text;
    QRectF rect;
    const QGraphicsItem* group;
  };
  std::vector<Text> texts;
  for (const QGraphicsItem* item : view->scene()->items()) {
    if (!item->isVisible() || item->opacity() == 0) continue;
    QString text;
    if (const auto* rich = dynamic_cast<const QGraphicsTextItem*>(item)) {
      text = rich->toPlainText();
    } else if (const auto* simple = dynamic_cast<const QGraphicsSimpleTextItem*>(item)) {
      text = simple->text();
    } else {
      continue;
    }
    if (text.isEmpty()) continue;
    // A text item's box holds a margin and the font's whole line; the
    // glyphs fill about one em of it, centred. Their box is what may not
    // overlap another (rotated titles: the same across).
    const QRectF box = item->sceneBoundingRect();
    const auto* rich = dynamic_cast<const QGraphicsTextItem*>(item);
    const QFont font = rich ? rich->font() : dynamic_cast<const QGraphicsSimpleTextItem*>(item)->font();
    const qreal em = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    const qreal margin = rich ? rich->document()->documentMargin() : 0;
    const bool across = std::fmod(std::abs(item->rotation()), 180.0) < 45;
    const qreal line = across ? box.height() : box.width();
    const qreal room = std::max(0.0, (line - em) / 2);
    const QRectF glyphs = across ? box.adjusted(margin, room, -margin, -room) : box.adjusted(room, margin, -room, -margin);
    texts.push_back({text, glyphs, item->parentItem()});
  }
  const QRectF chartRect = chart->geometry();
  std::map<const QGraphicsItem*, QStringList> groups;
  for (const Text& t : texts) {
    if (Elided(t.text)) faults << u"%1: chart text elided \"%2\""_s.arg(name, t.text);
    if (!chartRect.adjusted(-1, -1, 1, 1).contains(t.rect)) {
      faults << u"%1: chart text \"%2\" outside the chart"_s.arg(name, t.text);
    }
    groups[t.group] << t.text;
  }
  for (std::size_t i = 0; i < texts.size(); ++i) {
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      if (texts[i].rect.intersects(texts[j].rect)) {
        faults << u"%1: \"%2\" drawn over \"%3\""_s.arg(name, texts[i].text, texts[j].text);
      }
    }
  }
  // Tick labels share their axis' label group: none may repeat.
  for (const auto& [group, list] : groups) {
    if (!group || list.size() < 2) continue;
    if (QSet<QString>(list.begin(), list.end()).size() != list.size()) {
      faults << u"%1: repeated labels \"%2\""_s.arg(name, list.join(u' '));
    }
  }
  // A legend of our own shows its entries whole and inside the view.
  for (const auto* legend : view->findChildren<const orvel::ChartLegend*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (!legend->isVisible()) continue;
    const QRect needed(legend->pos(), legend->sizeHint());
    if (!legend->geometry().contains(needed) || !view->rect().contains(needed)) {
      faults << u"%1: legend %2 cut off"_s.arg(name, legend->objectName());
    }
  }
  // A pie's legend lists every slice, whole and inside the view.
  for (QAbstractSeries* series : chart->series()) {
    const auto* pie = qobject_cast<const QPieSeries*>(series);
    if (!pie) continue;
    QStringList slices;
    for (const QPieSlice* slice : pie->slices()) slices << slice->label();
    QStringList listed;
    if (chart->legend()->isVisible()) {
      for (const QLegendMarker* marker : chart->legend()->markers(series)) {
        if (marker->isVisible()) listed << marker->label();
      }
    } else if (const auto* legend = view->findChild<const orvel::ChartLegend*>(QString(), Qt::FindDirectChildrenOnly)) {
      for (const orvel::ChartLegend::Entry& entry : legend->entries()) listed << entry.label;
      const QRect needed(legend->pos(), legend->sizeHint());
      if (!legend->geometry().contains(needed) || !view->rect().contains(needed)) {
        faults << u"%1: legend cut off"_s.arg(name);
      }
      if (!slices.isEmpty() && legend->geometry().intersects(chart->plotArea().toRect().adjusted(0, 0, -1, -1))) {
        faults << u"%1: legend drawn over the pie"_s.arg(name);
      }
    }
    if (listed != slices) faults << u"%1: legend lists \"%2\", the pie \"%3\""_s.arg(name, listed.join(u' '), slices.join(u' '));
  }
}

// The texts the chart's scene draws, with the box of their glyphs in the
// view's coordinates, measured as CheckChart measures them.
struct SceneText {
  QString text;
  QRectF glyphs;
};

inline std::vector<SceneText> SceneTexts(const QChartView* view) {
  std::vector<SceneText> texts;
  for (const QGraphicsItem* item : view->scene()->items()) {
    if (!item->isVisible() || item->opacity() == 0) continue;
    const auto* rich = dynamic_cast<const QGraphicsTextItem*>(item);
    const auto* simple = dynamic_cast<const QGraphicsSimpleTextItem*>(item);
    if (!rich && !simple) continue;
    const QString text = rich ? rich->toPlainText() : simple->text();
    if (text.isEmpty()) continue;
    const QFont font = rich ? rich->font() : simple->font();
    const qreal em = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    const qreal margin = rich ? rich->document()->documentMargin() : 0;
    const QRectF box = view->mapFromScene(item->sceneBoundingRect()).boundingRect();
    const bool across = std::fmod(std::abs(item->rotation()), 180.0) < 45;
    const qreal room = std::max(0.0, ((across ? box.height() : box.width()) - em) / 2);
    texts.push_back(
        {text, across ? box.adjusted(margin, room, -margin, -room) : box.adjusted(room, margin, -room, -margin)});
  }
  return texts;
}

// The plot area in the view's coordinates.
inline QRectF PlotInView(const QChartView* view) {
  const QChart* chart = view->chart();
  return view->mapFromScene(chart->mapToScene(chart->plotArea()).boundingRect()).boundingRect();
}

// Every axis that shows labels shows at least two tick labels beside the
// plot, or the numbers cannot be read off it (a zoom that leaves one label,
// or none). The labels are the texts on the axis' side of the plot, across
// its span, other than its title.
inline void CheckTickLabels(const QChartView* view, QStringList& faults) {
  const QChart* chart = view->chart();
  if (!chart || !view->scene()) return;
  const QRectF plot = PlotInView(view);
  const std::vector<SceneText> texts = SceneTexts(view);
  for (const QAbstractAxis* axis : chart->axes()) {
    if (!axis->isVisible() || !axis->labelsVisible()) continue;
    const Qt::Alignment side = axis->alignment();
    int labels = 0;
    for (const SceneText& t : texts) {
      if (t.text == axis->titleText()) continue;
      const QPointF c = t.glyphs.center();
      const bool across = c.x() >= plot.left() - 1 && c.x() <= plot.right() + 1;
      const bool along = c.y() >= plot.top() - 1 && c.y() <= plot.bottom() + 1;
      if ((side == Qt::AlignBottom && across && t.glyphs.top() >= plot.bottom() - 1) ||
          (side == Qt::AlignTop && across && t.glyphs.bottom() <= plot.top() + 1) ||
          (side == Qt::AlignLeft && along && t.glyphs.right() <= plot.left() + 1) ||
          (side == Qt::AlignRight && along && t.glyphs.left() >= plot.right() - 1)) {
        ++labels;
      }
    }
    if (labels < 2) {
      faults << u"%1: axis \"%2\" shows %3 tick labels"_s.arg(Name(view), axis->titleText()).arg(labels);
    }
  }
}

// The bars of every bar series as drawn: each must show its fill colour
// (an outline that covers a thin bar leaves it white), and no text may be
// drawn over a bar (its value belongs above it).
inline void CheckBars(const QChartView* view, QStringList& faults) {
  // Qt's mapping and colour getters are not const.
  QChart* chart = view->chart();
  if (!chart || !view->scene()) return;
  const QRectF plot = PlotInView(view);
  std::vector<SceneText> texts;
  QImage image;
  for (QAbstractSeries* series : chart->series()) {
    const auto* bars = qobject_cast<const QAbstractBarSeries*>(series);
    if (!bars || !bars->isVisible() || bars->type() != QAbstractSeries::SeriesTypeBar) continue;
    if (image.isNull()) {
      image = const_cast<QChartView*>(view)->grab().toImage();
      texts = SceneTexts(view);
    }
    const QList<QBarSet*> sets = bars->barSets();
    const qreal setWidth = bars->barWidth() / std::max<qsizetype>(1, sets.size());
    int unfilled = 0, covered = 0, drawn = 0;
    QString coveredText;
    for (qsizetype s = 0; s < sets.size(); ++s) {
      QBarSet* set = sets[s];
      for (int j = 0; j < set->count(); ++j) {
        const qreal left = j - bars->barWidth() / 2 + static_cast<qreal>(s) * setWidth;
        const auto at = [&](qreal x, qreal y) {
          return view->mapFromScene(chart->mapToScene(chart->mapToPosition(QPointF(x, y), series)));
        };
        const QRectF whole = QRectF(at(left, set->at(j)), at(left + setWidth, 0)).normalized();
        const QRectF bar = whole & plot;
        // A bar shorter than a few pixels, or out of view, is not drawn; one
        // at the plot's left or right edge may fall to its clip.
        if (bar.height() < 3 || bar.left() < plot.left() + 1 || bar.right() > plot.right() - 1) continue;
        ++drawn;
        const QColor fill = set->isBarSelected(j) ? set->selectedColor() : set->color();
        bool filled = false;
        const int top = static_cast<int>(std::ceil(bar.top())), bottom = static_cast<int>(bar.bottom()) - 1;
        for (int x = static_cast<int>(std::floor(bar.left())); !filled && x <= static_cast<int>(bar.right()); ++x) {
          for (int y = top; !filled && y <= bottom; ++y) {
            if (!image.rect().contains(x, y)) continue;
            const QColor seen = image.pixelColor(x, y);
            filled = std::abs(seen.red() - fill.red()) <= 8 && std::abs(seen.green() - fill.green()) <= 8 &&
                     std::abs(seen.blue() - fill.blue()) <= 8;
          }
        }
        if (!filled) ++unfilled;
        for (const SceneText& t : texts) {
          if (t.glyphs.adjusted(1, 1, -1, -1).intersects(bar)) {
            ++covered;
            coveredText = t.text;
          }
        }
      }
    }
    if (unfilled > 0) {
      faults << u"%1: %2 of %3 bars of %4 drawn without their fill colour"_s.arg(Name(view))
                    .arg(unfilled)
                    .arg(drawn)
                    .arg(series->objectName());
    }
    if (covered > 0) {
      faults << u"%1: \"%2\" drawn over a bar of %3 (%4 times)"_s.arg(Name(view), coveredText, series->objectName())
                    .arg(covered);
    }
  }
}

// A drop-down list highlights, when it opens, its current item, and Enter
// there picks it: that item must read as the text shown, and when no item
// does, none may be current.
inline void CheckListHighlight(const QComboBox* box, QStringList& faults) {
  const QString shown = box->currentText();
  const int current = box->currentIndex();
  if (current >= 0 && box->itemText(current) != shown) {
    faults << u"%1: shows \"%2\" but its list highlights \"%3\""_s.arg(Name(box), shown, box->itemText(current));
  } else if (current < 0 && box->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0) {
    faults << u"%1: shows \"%2\", which its list holds, but highlights nothing"_s.arg(Name(box), shown);
  }
}

// The rows of a list that are not wholly in view.
// Rows outside the list's viewport, or cut off by a widget the list is on
// (a list taller than its page).
inline int HiddenRows(const QAbstractItemView* view) {
  int hidden = 0;
  const QAbstractItemModel* model = view->model();
  const QWidget* viewport = view->viewport();
  for (int row = 0; model && row < model->rowCount(); ++row) {
    const QRect cell = view->visualRect(model->index(row, 0));
    bool shown = viewport->rect().contains(cell);
    for (const QWidget* on = viewport->parentWidget(); shown && on && !on->isWindow(); on = on->parentWidget()) {
      shown = on->rect().contains(QRect(viewport->mapTo(on, cell.topLeft()), cell.size()));
    }
    if (!shown) ++hidden;
  }
  return hidden;
}

// Every fault of `window` as shown now; its hidden parts (other tab pages,
// hidden widgets) are not looked at.
inline QStringList Faults(QWidget& window) {
  QStringList faults;
  for (const QWidget* widget : window.findChildren<QWidget*>()) {
    if (!widget->isVisible()) continue;
    CheckWidgetTexts(widget, faults);
    // A control must lie inside its parent, or part of it is cut off.
    const QWidget* parent = widget->parentWidget();
    const bool control = qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget) ||
                         qobject_cast<const QGroupBox*>(widget) || qobject_cast<const QChartView*>(widget);
    if (control && parent && !qobject_cast<const QAbstractScrollArea*>(parent->parentWidget())) {
      if (!parent->rect().contains(InkRect(widget))) faults << u"%1: cut off by its parent"_s.arg(Name(widget));
      // Texts of siblings may not run into each other.
      for (const QWidget* sibling : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (sibling == widget || !sibling->isVisible() || sibling < widget) continue;
        const bool textual = qobject_cast<const QLabel*>(sibling) || qobject_cast<const QAbstractButton*>(sibling);
        if (textual && !qobject_cast<const QChartView*>(widget) && InkRect(widget).intersects(InkRect(sibling))) {
          faults << u"%1 and %2 overlap"_s.arg(Name(widget), Name(sibling));
        }
      }
    }
    if (const auto* list = qobject_cast<const QAbstractItemView*>(widget)) CheckList(list, faults);
    if (const auto* chart = qobject_cast<const QChartView*>(widget)) {
      CheckChart(chart, faults);
      CheckTickLabels(chart, faults);
      CheckBars(chart, faults);
    }
    if (const auto* box = qobject_cast<const QComboBox*>(widget)) CheckListHighlight(box, faults);
  }
  faults.removeDuplicates();
  return faults;
}

// Every text of `window` left in Japanese, for a window shown in another
// language: its title, the texts of its visible controls, list headers and
// the cells in view, chart texts and legends, tooltips, every menu and
// menu item it holds (shown or not). `keptNames` are Japanese on purpose
// and taken out first.
inline QStringList JapaneseTexts(QWidget& window, const QStringList& keptNames) {
  QStringList faults;
  const auto look = [&](const QObject* where, const QString& what, const QString& text) {
    QString rest = text;
    for (const QString& name : keptNames) rest.remove(name);
    if (orvel::HasJapanese(rest)) faults << u"%1: %2 \"%3\" is Japanese"_s.arg(Name(where), what, text);
  };
  look(&window, u"title"_s, window.windowTitle());
  for (const QWidget* widget : window.findChildren<QWidget*>()) {
    if (const auto* menu = qobject_cast<const QMenu*>(widget)) look(menu, u"menu"_s, menu->title());
    if (!widget->isVisible()) continue;
    look(widget, u"tooltip"_s, widget->toolTip());
    if (const auto* label = qobject_cast<const QLabel*>(widget)) look(label, u"text"_s, label->text());
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) look(button, u"text"_s, button->text());
    if (const auto* box = qobject_cast<const QGroupBox*>(widget)) look(box, u"title"_s, box->title());
    if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
      for (int i = 0; i < tabs->count(); ++i) look(tabs, u"tab"_s, tabs->tabText(i));
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
      for (int i = 0; i < combo->count(); ++i) look(combo, u"item"_s, combo->itemText(i));
    }
    if (const auto* list = qobject_cast<const QAbstractItemView*>(widget); list && list->model()) {
      const QAbstractItemModel* model = list->model();
      for (int column = 0; column < model->columnCount(); ++column) {
        look(list, u"header"_s, model->headerData(column, Qt::Horizontal).toString());
        for (int row = 0; row < model->rowCount(); ++row) {
          const QModelIndex index = model->index(row, column);
          const QRect cell = list->visualRect(index);
          if (cell.isValid() && list->viewport()->rect().intersects(cell))
            look(list, u"cell"_s, index.data().toString());
        }
      }
    }
    if (const auto* chart = qobject_cast<const QChartView*>(widget); chart && chart->scene()) {
      for (const SceneText& text : SceneTexts(chart)) look(chart, u"chart text"_s, text.text);
    }
    if (const auto* legend = qobject_cast<const orvel::ChartLegend*>(widget)) {
      for (const orvel::ChartLegend::Entry& entry : legend->entries()) look(legend, u"legend"_s, entry.label);
    }
  }
  for (const QAction* action : window.findChildren<QAction*>()) {
    look(action, u"menu item"_s, action->text());
    look(action, u"tooltip"_s, action->toolTip());
  }
  faults.removeDuplicates();
  return faults;
}

}  // namespace textfit
