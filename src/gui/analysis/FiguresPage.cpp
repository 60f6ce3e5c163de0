/*
 * Builds a page of exact per-setting figures: a read-only table with one row per FigureRows entry
 * and one column per setting, and beside it a combo box of settings that picks which setting's
 * mode shares a pie shows. The table's column widths and height come from measuring every text, so
 * with both scroll bars off the whole table is in view. The constructor places each widget at a
 * fixed position, keeps the resulting extent as the page's size hint, and only then connects the
 * combo box and fills the pie once itself.
 */
#include "gui/analysis/FiguresPage.h"

#include <QChartView>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>

#include <algorithm>
#include <vector>

#include "core/analysis/FigureTexts.h"
#include "core/analysis/ResultTexts.h"
#include "gui/analysis/AnalysisLook.h"
#include "gui/common/CoreTexts.h"
#include "gui/common/ListColumns.h"
#include "gui/common/PieWithLegend.h"
#include "gui/common/TextRowsModel.h"
#include "gui/common/WindowLook.h"

using namespace Qt::StringLiterals;

namespace orvel {

FiguresPage::FiguresPage(QWidget* parent, const std::array<ExactFigures, Level::kCount>& figures)
    : QWidget(parent), figures_(figures) {
  setObjectName(u"FiguresPage"_s);
  const std::vector<FigureRow> rows = FigureRows(figures_);
  // The first column holds each row's caption, so its header is blank.
  QStringList headers{QString()};
  for (std::int32_t level = Level::kMin; level <= Level::kMax; ++level) headers << tr("設定%1").arg(level);
  // The lambda captures its own copy of the rows, so the model does not depend on this
  // constructor's local.
  auto* model = new TextRowsModel(
      headers,
      [rows](int row) {
        QStringList texts;
        // A row outside the figures gives an empty list rather than reading past the end.
        if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) return texts;
        const FigureRow& r = rows[static_cast<std::size_t>(row)];
        texts << CoreText(r.caption) << CoreTexts(r.texts);
        return texts;
      },
      this);
  model->RefreshAll(static_cast<int>(rows.size()));

  auto* table = new QTableView(this);
  table->setObjectName(u"FiguresListView"_s);
  table->setModel(model);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setShowGrid(false);
  table->setWordWrap(false);
  table->verticalHeader()->setMinimumSectionSize(1);
  SetUpTextTable(table);
  table->horizontalHeader()->setSectionsMovable(false);
  table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Every column as wide as its widest text, every row in view.
  const QFontMetrics cells(font());
  int width = 0;
  for (int c = 0; c < model->columnCount(); ++c) {
    // Headers get 20 pixels of padding and cells 14.
    int column = cells.horizontalAdvance(model->headerData(c, Qt::Horizontal).toString()) + 20;
    for (int r = 0; r < model->rowCount(); ++r) {
      column = std::max(column, cells.horizontalAdvance(model->index(r, c).data().toString()) + 14);
    }
    table->horizontalHeader()->resizeSection(c, column);
    width += column;
  }
  const int frame = 2 * table->frameWidth();
  // Header plus one default-height section per row plus both frame edges gives a height that shows
  // every row.
  const int height = table->horizontalHeader()->sizeHint().height() +
                     model->rowCount() * table->verticalHeader()->defaultSectionSize() + frame;
  table->setGeometry(8, 8, width + frame, height);

  auto* label = new QLabel(tr("モード別滞在率：設定(&L)"), this);
  label->setObjectName(u"LevelLabel"_s);
  levelBox_ = new QComboBox(this);
  levelBox_->setObjectName(u"LevelComboBox"_s);
  label->setBuddy(levelBox_);
  for (std::int32_t level = Level::kMin; level <= Level::kMax; ++level) levelBox_->addItem(QString::number(level));
  const int right = table->geometry().right() + 12;
  label->setGeometry(right, 8, label->sizeHint().width(), 24);
  levelBox_->setGeometry(right + label->width() + 4, 8, 56, 24);

  auto* view = new QChartView(this);
  view->setObjectName(u"FiguresChart"_s);
  view->setGeometry(right, 40, 300, 200);
  pie_ = std::make_unique<PieWithLegend>(view, u"ModeShareSeries"_s, u"ModeShareLegend"_s);

  // QRect's right() and bottom() are the last pixel inside, so +9 leaves an 8-pixel margin,
  // matching the 8 at the top and left.
  contents_ = QSize(view->geometry().right() + 9, std::max(table->geometry().bottom(), view->geometry().bottom()) + 9);
  resize(contents_);
  connect(levelBox_, &QComboBox::currentIndexChanged, this, &FiguresPage::LevelComboBoxChange);
  // The combo box reached index 0 before the connection existed, so no signal fills the pie for
  // the first setting.
  LevelComboBoxChange(0);
}

FiguresPage::~FiguresPage() = default;

void FiguresPage::LevelComboBoxChange(int index) {
  // An index of -1 (no current item) or one beyond the settings is ignored; index 0 is
  // Level::kMin.
  if (index < 0 || index >= Level::kCount) return;
  const ExactFigures& f = figures_[static_cast<std::size_t>(index)];
  QList<PieWithLegend::Slice> slices;
  for (std::int32_t m = 0; m < Mode::kCount; ++m) {
    const auto mode = static_cast<std::size_t>(m);
    slices.append({CoreText(ModeName(m)), f.modeShares[mode], kModeColors[mode]});
  }
  pie_->SetSlices(slices);
}

}  // namespace orvel
