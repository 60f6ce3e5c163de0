#pragma once

#include <QDialog>

#include <memory>

#include "core/hall/HallSetup.h"

namespace Ui {
class SeatCountDialog;
}

namespace orvel {

// The machine-count dialog. Shows `machineCount` when it opens; OK reads
// the count back into it. A count that is no integer or outside 0 … 1000
// is refused with its message and the dialog stays open.
class SeatCountDialog final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(SeatCountDialog)

public:
  static constexpr int kMaxMachines = HallSetup::kMaxWindowSeats;

  explicit SeatCountDialog(QWidget* parent = nullptr);
  ~SeatCountDialog() override;

  bool accepted = false;
  int machineCount = HallSetup::kDefaultSeats;

  void OkButtonClick();
  void CancelButtonClick();

protected:
  void showEvent(QShowEvent* event) override;  // FormShow
  void keyPressEvent(QKeyEvent* event) override;

private:
  std::unique_ptr<Ui::SeatCountDialog> ui_;
};

}  // namespace orvel
