/*
 * Asks for the simulation's random seed, with its controls built in code rather than from a form:
 * a pair of radio buttons picks the clock or a fixed seed typed into an edit. `seed` drives the
 * dialog both ways. Each show sets the radios and the edit from it, and OK writes it back, empty
 * for the clock or the parsed 32-bit value, setting `accepted` only then.
 */
#include "gui/dialogs/SeedDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/io/TextToNumber.h"
#include "gui/common/ErrorBox.h"
#include "gui/common/GuardedHandler.h"
#include "gui/common/WindowLook.h"

using namespace Qt::StringLiterals;

namespace orvel {

SeedDialog::SeedDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(u"SeedDialog"_s);
  setWindowTitle(tr("乱数シード"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setFont(FormFont());

  auto* label = new QLabel(tr("シミュレーションの乱数の始まりを選んでください。"), this);
  label->setObjectName(u"Label1"_s);
  clockRadio_ = new QRadioButton(tr("時計から（開始のたびに違う結果）(&C)"), this);
  clockRadio_->setObjectName(u"ClockRadio"_s);
  fixedRadio_ = new QRadioButton(tr("シードを固定（同じ結果をもう一度）(&F)"), this);
  fixedRadio_->setObjectName(u"FixedRadio"_s);
  seedEdit_ = new QLineEdit(this);
  seedEdit_->setObjectName(u"SeedEdit"_s);
  // 4294967295 has ten digits. A ten-digit number above it still gets past this limit, and the
  // parse on OK refuses it.
  seedEdit_->setMaxLength(10);
  auto* range = new QLabel(tr("0～4294967295。orvelsim-cli の --seed と同じ結果になります。"), this);
  range->setObjectName(u"Label2"_s);
  auto* ok = new QPushButton(tr("OK"), this);
  ok->setObjectName(u"OkButton"_s);
  ok->setDefault(true);
  auto* cancel = new QPushButton(tr("Cancel"), this);
  cancel->setObjectName(u"CancelButton"_s);

  auto* layout = new QGridLayout(this);
  layout->addWidget(label, 0, 0, 1, 2);
  layout->addWidget(clockRadio_, 1, 0, 1, 2);
  layout->addWidget(fixedRadio_, 2, 0);
  layout->addWidget(seedEdit_, 2, 1);
  layout->addWidget(range, 3, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons, 4, 0, 1, 2);
  // The dialog takes the layout's size and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The seed edit is usable only while a fixed seed is chosen.
  connect(fixedRadio_, &QRadioButton::toggled, seedEdit_, &QLineEdit::setEnabled);
  connect(ok, &QPushButton::clicked, this, Guarded(this, &SeedDialog::OkButtonClick));
  connect(cancel, &QPushButton::clicked, this, Guarded(this, &SeedDialog::CancelButtonClick));
}

void SeedDialog::showEvent(QShowEvent* event) {
  accepted = false;
  (seed ? fixedRadio_ : clockRadio_)->setChecked(true);
  // Set here as well: checking the clock radio emits no toggled from the fixed one, so without
  // this line the edit would keep its earlier state.
  seedEdit_->setEnabled(seed.has_value());
  seedEdit_->setText(seed ? QString::number(*seed) : QString());
  QDialog::showEvent(event);
}

void SeedDialog::OkButtonClick() {
  if (fixedRadio_->isChecked()) {
    const auto typed = TryStrToUInt32(seedEdit_->text().toStdString());
    if (!typed) {
      ShowErrorDialog(tr("シードは、0から4294967295の整数にしてください。"), this);
      // The seed and `accepted` stay unchanged and the dialog stays open, with the edit ready for
      // another try.
      seedEdit_->setFocus();
      return;
    }
    seed = typed;
  } else {
    // Choosing the clock clears any seed stored before.
    seed.reset();
  }
  accepted = true;
  accept();
}

void SeedDialog::CancelButtonClick() { reject(); }

}  // namespace orvel
