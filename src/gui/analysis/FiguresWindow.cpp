#include "gui/analysis/FiguresWindow.h"

#include "gui/analysis/FiguresPage.h"
#include "gui/common/WindowLook.h"

using namespace Qt::StringLiterals;

namespace orvel {

FiguresWindow::FiguresWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName(u"FiguresWindow"_s);
  setWindowTitle(u"解析値"_s);
  // Before the page is made: it takes the window's font.
  setFont(FormFont());
  auto* figures = new FiguresPage(this);
  setFixedSize(figures->size());
}

}  // namespace orvel
