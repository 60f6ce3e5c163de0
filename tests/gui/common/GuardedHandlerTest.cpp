#include <QSlider>
#include <QTest>
#include <QWidget>

#include <functional>
#include <new>
#include <stdexcept>

#include "ModalCatcher.h"
#include "gui/common/GuardedHandler.h"

using namespace Qt::StringLiterals;

namespace {

// A window whose handler does what the test asks of it.
class Window final : public QWidget {
public:
  std::function<void(int)> act;
  QList<int> handled;

  void ValueChange(int value) {
    handled << value;
    if (act) act(value);
  }
};

}  // namespace

class GuardedHandlerTest : public QObject {
  Q_OBJECT

private slots:
  void anExceptionBecomesTheErrorBox_data();
  void anExceptionBecomesTheErrorBox();
};

void GuardedHandlerTest::anExceptionBecomesTheErrorBox_data() {
  QTest::addColumn<int>("kind");
  QTest::addColumn<QString>("boxText");
  QTest::newRow("a std::exception: its message") << 0 << u"'x' は整数ではありません."_s;
  QTest::newRow("out of memory: in Japanese") << 1 << u"メモリが足りません."_s;
  QTest::newRow("anything else: an empty message") << 2 << QString();
}

// The box the message loop's last resort shows, with the slot's signal
// going on to the next event: a second change is handled as usual.
void GuardedHandlerTest::anExceptionBecomesTheErrorBox() {
  QFETCH(int, kind);
  QFETCH(QString, boxText);
  Window window;
  QSlider slider;
  QObject::connect(&slider, &QSlider::valueChanged, &window, orvel::Guarded(&window, &Window::ValueChange));
  window.act = [kind](int value) {
    if (value != 3) return;
    if (kind == 0) throw std::runtime_error("'x' は整数ではありません");
    if (kind == 1) throw std::bad_alloc();
    throw 42;
  };
  ModalCatcher catcher;
  slider.setValue(3);
  QCOMPARE(catcher.boxes.size(), 1);
  QCOMPARE(catcher.boxes[0].objectName, u"ErrorBox"_s);
  QCOMPARE(catcher.boxes[0].title, u"Orvelsimホール"_s);
  QCOMPARE(catcher.boxes[0].text, boxText);
  QCOMPARE(catcher.boxes[0].icon, QMessageBox::Critical);
  slider.setValue(4);
  QCOMPARE(window.handled, (QList<int>{3, 4}));
  QCOMPARE(catcher.boxes.size(), 1);
}

QTEST_MAIN(GuardedHandlerTest)
#include "GuardedHandlerTest.moc"
