/*
 * Writes a model's header captions and the shown text of its cells as CSV, and gives a list view a
 * context-menu action that asks for a file and saves the list to it. The bytes come from CsvText
 * over one header row followed by the model's rows.
 */
#include "gui/common/ListCsv.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCoreApplication>
#include <QMenu>

#include <string>
#include <vector>

#include "core/io/CsvText.h"
#include "gui/common/ChartPicture.h"
#include "gui/common/ErrorBox.h"
#include "gui/common/FileDialogs.h"
#include "gui/common/GuardedHandler.h"

using namespace Qt::StringLiterals;

namespace orvel {

QByteArray ModelCsv(const QAbstractItemModel& model) {
  std::vector<std::vector<std::string>> rows;
  // Space is reserved for one row more than the model holds, for the captions.
  rows.reserve(static_cast<std::size_t>(model.rowCount()) + 1);
  const int columns = model.columnCount();
  auto& captions = rows.emplace_back();
  for (int c = 0; c < columns; ++c) captions.push_back(model.headerData(c, Qt::Horizontal).toString().toStdString());
  for (int r = 0; r < model.rowCount(); ++r) {
    auto& row = rows.emplace_back();
    row.reserve(static_cast<std::size_t>(columns));
    // data() without a role returns the display text, so the file holds what the list shows.
    for (int c = 0; c < columns; ++c) row.push_back(model.index(r, c).data().toString().toStdString());
  }
  const std::string text = CsvText(rows);
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

void AddListCsvMenu(QAbstractItemView* view) {
  // The action is parented to the view and deleted with it. Its objectName is built from the
  // view's name so that each list's action can be told apart.
  auto* save = new QAction(QCoreApplication::translate("orvel::ListCsv", "CSVで保存…"), view);
  save->setObjectName(view->objectName() + u"CsvMenu"_s);
  view->addAction(save);
  QObject::connect(save, &QAction::triggered, view, [view] {
    CallGuarded(view->window(), [view] {
      // The model is checked when the action fires, since the view may have none at that moment.
      if (view->model() == nullptr) return;
      const QString file = AskSaveFile(view->window(), QCoreApplication::translate("orvel::ListCsv", "CSVで保存"),
                                       QCoreApplication::translate("orvel::ListCsv", "CSVファイル (*.csv)"),
                                       SuggestedFileName(view, u"csv"_s), u"csv"_s);
      if (file.isEmpty()) return;
      // SaveBytes returns an error text that is empty on success. Exceptions from the dialog or
      // the save are caught by CallGuarded.
      const QString error = SaveBytes(file, ModelCsv(*view->model()));
      if (!error.isEmpty()) ShowErrorDialog(error, view->window());
    });
  });
  view->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(view, &QWidget::customContextMenuRequested, view, [view](const QPoint& at) {
    // The position arrives in viewport coordinates, hence the mapping from the viewport rather
    // than from the view.
    QMenu::exec(view->actions(), view->viewport()->mapToGlobal(at), nullptr, view);
  });
}

}  // namespace orvel
