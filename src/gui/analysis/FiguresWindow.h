#pragma once

#include <QWidget>

namespace orvel {

// The 解析値 window (設定 → 解析値): the frame of the pages on the machine's
// exact figures, computed from its tables, not simulated. Today one page,
// FiguresPage; a further page joins it as a page of its own in the frame.
class FiguresWindow final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(FiguresWindow)

public:
  explicit FiguresWindow(QWidget* owner);
};

}  // namespace orvel
