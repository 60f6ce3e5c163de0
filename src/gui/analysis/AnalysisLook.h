#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <array>

#include "core/model/Codes.h"

// What the analysis pages share of their look: the widest texts their
// columns must show whole, and the colours of the pies' slices.
namespace orvel {

// The core's reals have up to 15 significant digits, so a rate can take 19
// characters; play counts are shown for runs of up to 99,999,999 games.
inline const QString kWidestCount = QStringLiteral("99999999");
inline const QString kWidestRate = QStringLiteral("0.00273972602739726");
inline const QString kWidestOdds = QStringLiteral("1/3636.36363636364");
inline const QStringList kWidestPatterns{QStringLiteral("2枚チェリー"), QStringLiteral("4枚チェリー"),
                                         QStringLiteral("チャンス目"), QStringLiteral("Orvel×99")};
inline const QStringList kWidestModes{QStringLiteral("Orvel揃い"), QStringLiteral("ハマリ"), QStringLiteral("継続A")};

// The slices' colours, in the tables' order.
inline const std::array<QColor, Koyaku::kWeightedCount> kKoyakuColors{
    QColor(0xFF0000), QColor(0xFF00FF), QColor(0x00FF00), QColor(0x008000),
    QColor(0x0000FF), QColor(0x00FFFF), QColor(0xFFFF00), QColor(0xFFFFFF)};
inline const std::array<QColor, Mode::kCount> kModeColors{QColor(0x000080), QColor(0xFF00FF), QColor(0x00FF00),
                                                          QColor(0xFFFF00), QColor(0xFF0000), QColor(0xFFFFFF)};
inline const std::array<QColor, KeizokuMode::kCount> kKeizokuColors{QColor(0x0000FF), QColor(0xFF00FF),
                                                                    QColor(0x00FF00), QColor(0xFFFF00)};

}  // namespace orvel
