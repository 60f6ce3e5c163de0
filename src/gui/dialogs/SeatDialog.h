#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class SeatDialog;
}

namespace orvel {

// The seat setting dialog: a seat's setting and operating rate. Created
// once and reused; the hall window fills it, shows it modally and reads
// `accepted` afterwards.
//
// OK checks both texts before it closes: a setting that is no integer or
// outside 1 … 6, or a rate that is no decimal number, is refused with its
// message and the dialog stays open, so the hall never stores half a seat.
class SeatDialog final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(SeatDialog)

public:
  explicit SeatDialog(QWidget* parent = nullptr);
  ~SeatDialog() override;

  bool accepted = false;

  void OkButtonClick();
  void CancelButtonClick();

  // The texts the user chose or typed.
  QString levelText() const;
  QString workText() const;
  void setTexts(const QString& level, const QString& work);

protected:
  void showEvent(QShowEvent* event) override;  // FormShow
  void keyPressEvent(QKeyEvent* event) override;
  // Enter in an open list picks an item only when it is highlighted.
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  std::unique_ptr<Ui::SeatDialog> ui_;
};

}  // namespace orvel
