#pragma once

#include <QObject>
#include <QStringList>

class QTableView;
class QTreeView;

namespace orvel {

class ResultAnalysis;
class TextRowsModel;

// The PLAY情報, BB情報 and モード移行契機 pages: the lists of every game,
// every bonus and every mode change of the rows taken in. Their models make
// a row's texts only when a view asks for it, so a refresh costs the rows
// added, not the rows there.
class PlayLists final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(PlayLists)

public:
  struct Views {
    QTableView* plays;       // ResultListView
    QTreeView* bonuses;      // BBListView
    QTreeView* modeChanges;  // ModeChangeListView
  };

  // Reads the rows of `analysis`, which outlives this object.
  PlayLists(const Views& views, const ResultAnalysis& analysis, QObject* parent);

  // The texts of play-list row `row`; blank before the rows are there.
  static QStringList PlayRowTexts(const ResultAnalysis& analysis, int row);

  // The lists grown to the rows taken in; the bonus and mode-change lists
  // scrolled to their newest row when rows came.
  void ShowRows();
  void Clear();

private:
  const ResultAnalysis& analysis_;
  Views views_;
  TextRowsModel* playModel_ = nullptr;
  TextRowsModel* bonusModel_ = nullptr;
  TextRowsModel* modeChangeModel_ = nullptr;
};

}  // namespace orvel
