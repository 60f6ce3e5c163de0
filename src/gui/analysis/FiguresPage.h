#pragma once

#include <QWidget>

#include <array>
#include <memory>

#include "core/analysis/ExactFigures.h"

class QComboBox;

namespace orvel {

class PieWithLegend;

// The 解析値 window's page of the machine's exact long-run figures: a
// table for settings 1 … 6 (rates as 1/x.x, 機械割 and the shares in
// percent) and a pie of the mode shares of the setting chosen in its combo
// box: the shared tables' figures. The page is as large as its contents.
class FiguresPage final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(FiguresPage)

public:
  FiguresPage(QWidget* parent, const std::array<ExactFigures, Level::kCount>& figures);
  ~FiguresPage() override;

  // The size of its contents.
  QSize sizeHint() const override { return contents_; }

private slots:
  void LevelComboBoxChange(int index);

private:
  std::array<ExactFigures, Level::kCount> figures_;
  QComboBox* levelBox_ = nullptr;
  std::unique_ptr<PieWithLegend> pie_;
  QSize contents_;
};

}  // namespace orvel
