#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <array>

#include "core/analysis/ResultTexts.h"
#include "core/model/Codes.h"
#include "gui/common/CoreTexts.h"

// What the analysis pages share of their look: the widest texts their
// columns must show whole, and the colours of the pies' slices.
namespace orvel {

// The core's reals have up to 15 significant digits, so a rate can take 19
// characters; play counts are shown for runs of up to 99,999,999 games.
inline const QString kWidestCount = QStringLiteral("99999999");
inline const QString kWidestRate = QStringLiteral("0.00273972602739726");
inline const QString kWidestOdds = QStringLiteral("1/3636.36363636364");
// The widest names, in the windows' language, whose widest names may be
// others: every minor prize as the lists and the tables name it, with the
// longest chains; every mode and continuation mode.
inline QStringList WidestPatterns() {
  QStringList names{QStringLiteral("Orvel×99"), QStringLiteral("777×99"),
                    CoreText(PatternText(BBKind::NoBonus, 0, Koyaku::Hazure))};
  for (int k = 0; k < Koyaku::kWeightedCount; ++k) {
    names << CoreText(PatternText(BBKind::NoBonus, 0, k)) << CoreText(KoyakuTableCaption(k));
  }
  return names;
}
inline QStringList WidestModes() {
  QStringList names;
  for (int m = 0; m < Mode::kCount; ++m) names << CoreText(ModeName(m));
  for (int c = 0; c < KeizokuMode::kCount; ++c) names << CoreText(KeizokuName(c));
  return names;
}

// The slices' colours, in the tables' order.
inline const std::array<QColor, Koyaku::kWeightedCount> kKoyakuColors{
    QColor(0xFF0000), QColor(0xFF00FF), QColor(0x00FF00), QColor(0x008000),
    QColor(0x0000FF), QColor(0x00FFFF), QColor(0xFFFF00), QColor(0xFFFFFF)};
inline const std::array<QColor, Mode::kCount> kModeColors{QColor(0x000080), QColor(0xFF00FF), QColor(0x00FF00),
                                                          QColor(0xFFFF00), QColor(0xFF0000), QColor(0xFFFFFF)};
inline const std::array<QColor, KeizokuMode::kCount> kKeizokuColors{QColor(0x0000FF), QColor(0xFF00FF),
                                                                    QColor(0x00FF00), QColor(0xFFFF00)};

}  // namespace orvel
