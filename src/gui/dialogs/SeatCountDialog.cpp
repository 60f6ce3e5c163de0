/*
 * Asks for a machine count. Each show refills the edit from `machineCount`, selects that text and
 * resets `accepted`, so a dialog shown again reports only its latest answer. OK stores the count
 * and sets `accepted` only once the text passes the range check. Cancel rejects, and Enter and
 * Escape are swallowed rather than pressing either button.
 */
#include "gui/dialogs/SeatCountDialog.h"

#include <QKeyEvent>

#include "gui/common/ErrorBox.h"
#include "gui/common/GuardedHandler.h"
#include "gui/common/WindowLook.h"
#include "ui_SeatCountDialog.h"

using namespace Qt::StringLiterals;

namespace orvel {

SeatCountDialog::SeatCountDialog(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::SeatCountDialog>()) {
  ui_->setupUi(this);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFont(FormFont());
  setFixedSize(303, 131);
  connect(ui_->OkButton, &QPushButton::clicked, this, Guarded(this, &SeatCountDialog::OkButtonClick));
  connect(ui_->CancelButton, &QPushButton::clicked, this, Guarded(this, &SeatCountDialog::CancelButtonClick));
}

SeatCountDialog::~SeatCountDialog() = default;

void SeatCountDialog::showEvent(QShowEvent* event) {
  // Reset on every show, so an earlier OK is not read as this one's.
  accepted = false;
  ui_->NumEdit->setText(QString::number(machineCount));
  // Selected, so that typing replaces it.
  ui_->NumEdit->setFocus();
  ui_->NumEdit->selectAll();
  move(387, 523);  // the design's place, not centred
  QDialog::showEvent(event);
}

void SeatCountDialog::OkButtonClick() {
  const auto count =
      IntegerInRangeOrErrorBox(ui_->NumEdit->text(), 0, kMaxMachines, tr("台数は、0から1000にしてください。"), this);
  // A text that fails the check leaves `machineCount` and `accepted` untouched and the dialog
  // open.
  if (!count || !count->inRange) return;
  machineCount = count->value;
  accepted = true;
  accept();
}

void SeatCountDialog::CancelButtonClick() { reject(); }

void SeatCountDialog::keyPressEvent(QKeyEvent* event) {
  // Other keys, such as Tab, keep the dialog's usual handling.
  if (!SwallowButtonKeys(event)) QDialog::keyPressEvent(event);
}

}  // namespace orvel
