#pragma once

#include <QProxyStyle>

namespace orvel {

// The application's style with narrower margins beside a tab's title, for a
// tab bar whose titles would otherwise not all fit its window's fixed width
// (and would hide the first behind scroll buttons). Everything else is
// drawn as the application style draws it. `lowerBy` takes room from
// above and below the titles too, for a small tab bar inside a page.
class CompactTabStyle final : public QProxyStyle {
public:
  explicit CompactTabStyle(int narrowerBy, int lowerBy = 0) : narrowerBy_(narrowerBy), lowerBy_(lowerBy) {}

  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;

private:
  int narrowerBy_;
  int lowerBy_;
};

}  // namespace orvel
