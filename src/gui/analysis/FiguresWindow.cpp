#include "gui/analysis/FiguresWindow.h"

#include <QTabWidget>

#include "gui/analysis/FiguresPage.h"
#include "gui/analysis/PlayValuePage.h"
#include "gui/common/WindowLook.h"

using namespace Qt::StringLiterals;

namespace orvel {

FiguresWindow::FiguresWindow(QWidget* owner, std::shared_ptr<const MachineTables> tables)
    : QWidget(owner, Qt::Window), tables_(std::move(tables)) {
  setObjectName(u"FiguresWindow"_s);
  setWindowTitle(tr("解析値"));
  // Before the pages are made: they take the window's font.
  setFont(FormFont());
  auto* pages = new QTabWidget(this);
  pages->setObjectName(u"FiguresTabs"_s);
  auto* figures = new FiguresPage(pages, tables_->figures());
  auto* value = new PlayValuePage(pages, *tables_);
  pages->addTab(figures, tr("解析値"));
  pages->addTab(value, tr("期待値"));
  // Each page says how large its contents are; the window is as large as
  // the larger with the tabs.
  pages->resize(pages->sizeHint());
  setFixedSize(pages->size());
}

}  // namespace orvel
