#include "gui/dialogs/SeatDialog.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

#include "core/io/TextToNumber.h"
#include "core/model/Codes.h"
#include "gui/common/CoreTexts.h"
#include "gui/common/ErrorBox.h"
#include "gui/common/GuardedHandler.h"
#include "gui/common/WindowLook.h"
#include "ui_SeatDialog.h"

using namespace Qt::StringLiterals;

namespace orvel {

namespace {

// The list's current item is the one it highlights when it opens, and the
// one Enter there picks: it must be the item that reads as the text shown,
// or none when no item does. An editable combo box's setCurrentText only
// sets the text and leaves the highlight where it was.
void ShowText(QComboBox* box, const QString& text) {
  const int item = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  box->setCurrentIndex(item);
  if (item < 0) box->setEditText(text);
}

// The same while the user types: the highlight follows the text, which
// stays as typed, cursor and all.
void FollowTyping(QComboBox* box) {
  QObject::connect(box->lineEdit(), &QLineEdit::textEdited, box, [box](const QString& text) {
    const int item = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (item == box->currentIndex()) return;
    QLineEdit* edit = box->lineEdit();
    const int cursor = edit->cursorPosition();
    ShowText(box, text);
    edit->setCursorPosition(cursor);
  });
}

}  // namespace

SeatDialog::SeatDialog(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::SeatDialog>()) {
  ui_->setupUi(this);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFont(FormFont());
  // Room for texts longer than the design's (a translation's).
  const int right = FitRow({ui_->Label2, ui_->LevelComboBox, ui_->Label3, ui_->WorkComboBox}, 4);
  const int width = std::max(280, right + 17);
  setFixedSize(width, 132);
  for (QWidget* button : {ui_->OkButton, ui_->CancelButton}) button->move(button->x() + (width - 280) / 2, button->y());
  ShowText(ui_->LevelComboBox, u"1"_s);
  ShowText(ui_->WorkComboBox, u"0"_s);
  FollowTyping(ui_->LevelComboBox);
  FollowTyping(ui_->WorkComboBox);
  // Before the combo box's own filter, which takes Enter as a choice.
  ui_->LevelComboBox->view()->installEventFilter(this);
  ui_->WorkComboBox->view()->installEventFilter(this);
  connect(ui_->OkButton, &QPushButton::clicked, this, Guarded(this, &SeatDialog::OkButtonClick));
  connect(ui_->CancelButton, &QPushButton::clicked, this, Guarded(this, &SeatDialog::CancelButtonClick));
}

SeatDialog::~SeatDialog() = default;

QString SeatDialog::levelText() const { return ui_->LevelComboBox->currentText(); }
QString SeatDialog::workText() const { return ui_->WorkComboBox->currentText(); }

void SeatDialog::setTexts(const QString& level, const QString& work) {
  ShowText(ui_->LevelComboBox, level);
  ShowText(ui_->WorkComboBox, work);
}

void SeatDialog::showEvent(QShowEvent* event) {
  accepted = false;
  CentreOnScreen(this);
  QDialog::showEvent(event);
}

void SeatDialog::OkButtonClick() {
  const auto level =
      IntegerInRangeOrErrorBox(levelText(), Level::kMin, Level::kMax, tr("設定は、1から6にしてください。"), this);
  if (!level || !level->inRange) return;
  const std::string work = workText().toStdString();
  if (!TryParseDecimal(work)) {
    ShowErrorBox(CoreText(NotADecimalMessage(work)), this);
    return;
  }
  accepted = true;
  accept();
}

void SeatDialog::CancelButtonClick() { reject(); }

bool SeatDialog::eventFilter(QObject* watched, QEvent* event) {
  // The combo box takes Enter already as the shortcut is looked up.
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
    const int key = static_cast<QKeyEvent*>(event)->key();  // both are always QKeyEvents
    for (QComboBox* box : {ui_->LevelComboBox, ui_->WorkComboBox}) {
      QAbstractItemView* list = box->view();
      if (watched != list || (key != Qt::Key_Return && key != Qt::Key_Enter)) continue;
      // A list opened on a text it does not hold highlights nothing, yet
      // its view makes the first item current when it takes the focus:
      // Enter would pick "0" although the user never chose it. Only a
      // highlighted (selected) item is a choice; otherwise Enter just closes.
      if (!list->selectionModel()->isSelected(list->currentIndex())) {
        box->hidePopup();
        event->accept();
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

void SeatDialog::keyPressEvent(QKeyEvent* event) {
  if (!SwallowButtonKeys(event)) QDialog::keyPressEvent(event);
}

}  // namespace orvel
