#pragma once

#include <QWidget>

#include <array>
#include <memory>

#include "core/analysis/ExactFigures.h"

class QComboBox;
class QTableView;

namespace orvel {

class PieWithLegend;
class TextRowsModel;

// The 解析値 window: the machine's exact long-run figures for settings
// 1 … 6 as a table (rates as 1/x.x, 機械割 and the shares in percent), and
// a pie of the mode shares of the setting chosen in its combo box. The
// figures are computed from the tables once, when the window is made.
class FiguresWindow final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(FiguresWindow)

public:
  explicit FiguresWindow(QWidget* owner);
  ~FiguresWindow() override;

  void LevelComboBoxChange(int index);

private:
  std::array<ExactFigures, Level::kCount> figures_;
  TextRowsModel* model_ = nullptr;
  QTableView* table_ = nullptr;
  QComboBox* levelBox_ = nullptr;
  std::unique_ptr<PieWithLegend> pie_;
};

}  // namespace orvel
