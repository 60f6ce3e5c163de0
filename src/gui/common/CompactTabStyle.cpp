/*
 * Narrows tab padding by set amounts, leaving every other style metric unchanged.
 */
#include "gui/common/CompactTabStyle.h"

#include <algorithm>

namespace orvel {

int CompactTabStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  const int value = QProxyStyle::pixelMetric(metric, option, widget);
  // The floors keep some margin: a base of 10 narrowed by 8 still gives 6, not 2.
  if (metric == PM_TabBarTabHSpace) return std::max(value - narrowerBy_, 6);
  if (metric == PM_TabBarTabVSpace) return std::max(value - lowerBy_, 2);
  return value;
}

}  // namespace orvel
