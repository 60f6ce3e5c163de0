// A chart's picture (画像として保存…, コピー) shows what the window shows:
// the chart with the legends laid over it, pixel for pixel on a white
// ground, and in SVG with the legends' texts. Only the hint on how to
// zoom, which is about the mouse, is left out.
#include <QChartView>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include "FindChild.h"
#include "LogBuilder.h"
#include "WaitForDisplays.h"
#include "core/analysis/PlayLog.h"
#include "gui/analysis/AnalysisWindow.h"
#include "gui/common/ChartLegend.h"
#include "gui/common/ChartPicture.h"
#include "gui/common/DisplayScheduler.h"

using namespace Qt::StringLiterals;

class ChartPictureTest : public QObject {
  Q_OBJECT

private slots:
  void picturesShowTheLegends_data();
  void picturesShowTheLegends();
};

void ChartPictureTest::picturesShowTheLegends_data() {
  QTest::addColumn<QString>("chart");
  QTest::addColumn<QString>("legend");
  QTest::addColumn<int>("page");
  QTest::newRow("slump chart, two markers ticked") << u"SlumpChart"_s << u"MarkerLegend"_s << 0;
  QTest::newRow("minor prize pie") << u"KoyakuChart"_s << u"KoyakuLegend"_s << 3;
  QTest::newRow("mode pie") << u"ModeStayChart"_s << u"ModeStayLegend"_s << 4;
  QTest::newRow("continuation pie") << u"KModeChart"_s << u"KModeLegend"_s << 5;
}

void ChartPictureTest::picturesShowTheLegends() {
  QFETCH(QString, chart);
  QFETCH(QString, legend);
  QFETCH(int, page);
  orvel::PlayLog log;
  orvel::test::PlaySeeded(log, {.games = 8000, .seed = 21});
  orvel::DisplayScheduler displays;
  orvel::AnalysisWindow w(nullptr, displays);
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  w.UpdateResult(0, 7999, 6, log);
  QVERIFY(WaitForDisplays(displays));
  for (const QString& box : {u"SuikaACheckBox"_s, u"ChanceCheckBox"_s}) Find<QCheckBox>(w, box)->click();
  Find<QTabWidget>(w, u"PageControl1"_s)->setCurrentIndex(page);
  QCoreApplication::processEvents();
  auto* view = Find<QChartView>(w, chart);
  auto* shownLegend = Find<orvel::ChartLegend>(w, legend);
  QVERIFY(shownLegend->isVisible());
  QVERIFY(!shownLegend->entries().isEmpty());

  // The window as the user sees it, without the zoom hint.
  QImage seen = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
  QImage picture = orvel::ChartImage(view).convertToFormat(QImage::Format_RGB32);
  QCOMPARE(picture.size(), seen.size());
  for (const QLabel* hint : view->findChildren<QLabel*>()) {
    QPainter(&seen).fillRect(hint->geometry(), Qt::black);
    QPainter(&picture).fillRect(hint->geometry(), Qt::black);
  }
  // Where the window shows the view's bare background, the picture is
  // white; the edges of letters drawn on it blend with white instead.
  const QColor bare = view->viewport()->palette().color(view->viewport()->backgroundRole());
  const int blend = 255 - std::min({bare.red(), bare.green(), bare.blue()});
  int differ = 0;
  for (int y = 0; y < seen.height(); ++y) {
    for (int x = 0; x < seen.width(); ++x) {
      const QColor want = seen.pixel(x, y) == bare.rgb() ? QColor(Qt::white) : QColor(seen.pixel(x, y));
      const QColor got(picture.pixel(x, y));
      differ += std::max({std::abs(got.red() - want.red()), std::abs(got.green() - want.green()),
                          std::abs(got.blue() - want.blue())}) > blend;
    }
  }
  QCOMPARE(differ, 0);

  QTemporaryDir dir;
  const QString file = dir.filePath(u"chart.svg"_s);
  QVERIFY(orvel::SaveChartPicture(view, file).isEmpty());
  QFile svg(file);
  QVERIFY(svg.open(QIODevice::ReadOnly));
  // The texts in drawing order: a label of two scripts (継続A) is two.
  QString texts;
  static const QRegularExpression textElement(u">([^<]*)</text>"_s);
  for (const QRegularExpressionMatch& m : textElement.globalMatch(QString::fromUtf8(svg.readAll()))) {
    texts += m.captured(1);
  }
  for (const orvel::ChartLegend::Entry& entry : shownLegend->entries()) {
    QVERIFY2(texts.contains(entry.label), qPrintable(entry.label));
  }
}

QTEST_MAIN(ChartPictureTest)
#include "ChartPictureTest.moc"
