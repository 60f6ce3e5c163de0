/*
 * A fixed-size about box built from its form: the program icon at 32 pixels, OK accepting the
 * dialog, and two link labels that open the home page and the mail link through the desktop's own
 * handlers. The box is centred on its screen each time it is shown.
 */
#include "gui/dialogs/AboutDialog.h"

#include <QDesktopServices>
#include <QUrl>

#include "gui/common/AppIcon.h"
#include "gui/common/GuardedHandler.h"
#include "gui/common/Links.h"
#include "gui/common/WindowLook.h"
#include "ui_AboutDialog.h"

namespace orvel {

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::AboutDialog>()) {
  ui_->setupUi(this);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFont(FormFont());
  setFixedSize(298, 213);
  ui_->ProgramIcon->setPixmap(AppIcon().pixmap(32, 32));
  connect(ui_->OKButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui_->Label1, &LinkLabel::clicked, this, Guarded(this, &AboutDialog::Label1Click));
  connect(ui_->Label2, &LinkLabel::clicked, this, Guarded(this, &AboutDialog::Label2Click));
}

AboutDialog::~AboutDialog() = default;

void AboutDialog::showEvent(QShowEvent* event) {
  CentreOnScreen(this);
  QDialog::showEvent(event);
}

// The link opens in whatever the desktop has registered for its scheme.
void AboutDialog::Label1Click() { QDesktopServices::openUrl(QUrl(links::HomePage())); }

void AboutDialog::Label2Click() { QDesktopServices::openUrl(QUrl(links::Mail())); }

}  // namespace orvel
