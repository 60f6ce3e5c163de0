/*
 * Feeds three lists (plays, bonuses, mode changes) from a ResultAnalysis through TextRowsModel
 * objects. Each model keeps only a row count and asks the analysis for a row's texts when the row
 * is drawn, so the analysis must stay alive and current while the lists show. ShowRows raises the
 * counts to what the analysis now holds, and Clear sets them to zero.
 */
#include "gui/analysis/PlayLists.h"

#include <QTableView>
#include <QTreeView>

#include "core/analysis/ResultAnalysis.h"
#include "gui/analysis/AnalysisLook.h"
#include "gui/common/CoreTexts.h"
#include "gui/common/ListColumns.h"
#include "gui/common/TextRowsModel.h"

using namespace Qt::StringLiterals;

namespace orvel {

PlayLists::PlayLists(const Views& views, const ResultAnalysis& analysis, QObject* parent)
    : QObject(parent), analysis_(analysis), views_(views) {
  playModel_ = new TextRowsModel(
      {tr("PLAY数"), tr("PLAY数2"), tr("絵柄"), tr("モード"), tr("メダル数")},
      [this](int row) { return PlayRowTexts(analysis_, row); }, this);
  bonusModel_ = new TextRowsModel(
      {tr("PLAY数"), tr("PLAY数2"), tr("絵柄"), tr("モード"), tr("終了移行"), tr("獲得メダル")},
      [this](int row) { return CoreTexts(analysis_.BonusRowTexts(static_cast<std::size_t>(row))); }, this);
  modeChangeModel_ = new TextRowsModel(
      {tr("PLAY数"), tr("PLAY数2"), tr("絵柄"), tr("モード")},
      [this](int row) { return CoreTexts(analysis_.ModeChangeRowTexts(static_cast<std::size_t>(row))); }, this);

  // Both PLAY数 columns share one column look.
  const ColumnLook count{70, {kWidestCount}};
  const QStringList patterns = WidestPatterns();
  const QStringList modes = WidestModes();
  SetColumns(views_.plays, playModel_, {count, count, {70, patterns}, {70, modes}, {70, {u"-9999999"_s}}});
  SetColumns(views_.bonuses, bonusModel_, {count, count, {80, patterns}, {70, modes}, {60, modes}, {70, {u"99999"_s}}});
  SetColumns(views_.modeChanges, modeChangeModel_, {count, count, {80, patterns}, {70, modes}});
  for (QTreeView* list : {views_.bonuses, views_.modeChanges}) {
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  }
}

QStringList PlayLists::PlayRowTexts(const ResultAnalysis& analysis, int row) {
  // A row outside 0 … rowsEnd() gives blank texts.
  if (row < 0 || row >= analysis.rowsEnd()) return {};
  return CoreTexts(analysis.PlayRowTexts(static_cast<std::size_t>(row)));
}

void PlayLists::ShowRows() {
  // The play list only grows; it is not scrolled.
  playModel_->SetRowCount(analysis_.rowsEnd());

  // The bonus and mode-change lists scroll down as rows come in, so the
  // newest rows are in view. scrollToBottom lays the list out first: a
  // scroll value set before that meets the old, shorter range and stops
  // short.
  const auto grow = [](TextRowsModel* model, QTreeView* view, std::size_t rows) {
    // The difference is taken before SetRowCount, which changes rowCount. With 5 rows shown and 8
    // available, added is 3 and the list scrolls. With no new rows it does not scroll, so the
    // user's scroll position stays.
    const int added = static_cast<int>(rows) - model->rowCount();
    model->SetRowCount(static_cast<int>(rows));
    if (added > 0) view->scrollToBottom();
  };
  grow(bonusModel_, views_.bonuses, analysis_.bonusRows().size());
  grow(modeChangeModel_, views_.modeChanges, analysis_.modeChanges().size());
}

void PlayLists::Clear() {
  // Only the counts go to zero; the columns set up in the constructor stay.
  for (TextRowsModel* model : {playModel_, bonusModel_, modeChangeModel_}) model->SetRowCount(0);
}

}  // namespace orvel
