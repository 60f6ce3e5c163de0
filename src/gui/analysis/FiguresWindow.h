#pragma once

#include <QWidget>

#include <memory>

#include "core/analysis/MachineTables.h"

namespace orvel {

// The 解析値 window (設定 → 解析値): the frame of the pages on what the
// machine's tables give, computed from them, not simulated: the long-run
// figures (FiguresPage, tab 解析値) and the value of play by the quit rule
// (PlayValuePage, tab 期待値). `tables` are the hall's shared ones.
class FiguresWindow final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(FiguresWindow)

public:
  explicit FiguresWindow(QWidget* owner,
                         std::shared_ptr<const MachineTables> tables = std::make_shared<const MachineTables>());

private:
  std::shared_ptr<const MachineTables> tables_;
};

}  // namespace orvel
