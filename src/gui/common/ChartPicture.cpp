#include "gui/common/ChartPicture.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QChartView>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPainter>
#include <QSvgGenerator>

#include <filesystem>
#include <string_view>

#include "core/io/OutputFile.h"
#include "core/io/SystemReason.h"
#include "gui/common/ChartLegend.h"
#include "gui/common/CoreTexts.h"
#include "gui/common/ErrorBox.h"
#include "gui/common/FileDialogs.h"
#include "gui/common/GuardedHandler.h"
#include "gui/common/ZoomChartView.h"

using namespace Qt::StringLiterals;

namespace orvel {

namespace {

// The chart's scene and the legends laid over it, which are widgets of
// their own: the scene alone would leave the pies and the markers without
// their legends. The hint on how to zoom is left out: it is about the
// mouse, not the chart.
void PaintChart(QChartView* view, QPainter& painter) {
  // With the view's own smoothing: render() leaves it to the painter, and
  // the legends (which paint without) would inherit it.
  painter.save();
  painter.setRenderHints(view->renderHints());
  view->render(&painter);
  painter.restore();
  for (ChartLegend* legend : view->findChildren<ChartLegend*>(QString(), Qt::FindDirectChildrenOnly)) {
    // Its own background only where it fills one (the markers' legend): on
    // screen the others let the chart show through.
    if (legend->isVisibleTo(view)) legend->render(&painter, legend->pos(), QRegion(), QWidget::DrawChildren);
  }
}

}  // namespace

QImage ChartImage(QChartView* view) {
  QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintChart(view, painter);
  return image;
}

QString SaveBytes(const QString& file, const QByteArray& bytes) {
#ifdef _WIN32
  const std::filesystem::path path(file.toStdWString());
#else
  const std::filesystem::path path(QFile::encodeName(file).toStdString());
#endif
  try {
    // Not QSaveFile: it would replace a device with a plain file.
    WriteFileAtomically(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  } catch (const FileError& error) {
    // The temporary file is gone: the old file stays as it was.
    return QCoreApplication::translate("orvel::ChartPicture", "'%1' に書き込めません（%2）。")
        .arg(file, CoreText(SystemReason(error)));
  }
  return {};
}

QString SaveChartPicture(QChartView* view, const QString& file) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (file.endsWith(u".svg"_s, Qt::CaseInsensitive)) {
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(view->size());
    svg.setViewBox(view->rect());
    svg.setTitle(view->chart() ? view->chart()->title() : QString());
    QPainter painter(&svg);
    PaintChart(view, painter);
  } else {
    ChartImage(view).save(&buffer, "PNG");
  }
  buffer.close();
  return SaveBytes(file, bytes);
}

void CopyChartPicture(QChartView* view) { QApplication::clipboard()->setImage(ChartImage(view)); }

void AddChartMenu(QChartView* view) {
  auto* save = new QAction(QCoreApplication::translate("orvel::ChartPicture", "画像として保存…"), view);
  save->setObjectName(view->objectName() + u"SaveMenu"_s);
  auto* copy = new QAction(QCoreApplication::translate("orvel::ChartPicture", "コピー"), view);
  copy->setObjectName(view->objectName() + u"CopyMenu"_s);
  view->addAction(save);
  view->addAction(copy);
  QObject::connect(save, &QAction::triggered, view, [view] {
    CallGuarded(view->window(), [view] {
      const QString file =
          AskSaveFile(view->window(), QCoreApplication::translate("orvel::ChartPicture", "画像として保存"),
                      QCoreApplication::translate("orvel::ChartPicture", "PNG画像 (*.png);;SVG画像 (*.svg)"),
                      SuggestedFileName(view, u"png"_s), u"png"_s);
      if (file.isEmpty()) return;
      const QString error = SaveChartPicture(view, file);
      if (!error.isEmpty()) ShowErrorDialog(error, view->window());
    });
  });
  QObject::connect(copy, &QAction::triggered, view,
                   [view] { CallGuarded(view->window(), [view] { CopyChartPicture(view); }); });
  // A ZoomChartView opens the menu itself: its right button also scrolls.
  if (qobject_cast<ZoomChartView*>(view) != nullptr) return;
  view->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(view, &QWidget::customContextMenuRequested, view,
                   [view](const QPoint& at) { QMenu::exec(view->actions(), view->mapToGlobal(at), nullptr, view); });
}

}  // namespace orvel
