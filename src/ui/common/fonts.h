#pragma once
// The windows name their fonts as a Japanese Windows desktop does; these stand-ins make those
// names resolve to the IPA faces installed here.

#include <QFont>
#include <QRect>
#include <QString>

namespace hm::ui {

inline const QString kGothic = QStringLiteral("ＭＳ ゴシック");
inline const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");
inline const QString kMincho = QStringLiteral("ＭＳ 明朝");
inline const QString kPMincho = QStringLiteral("ＭＳ Ｐ明朝");

void install_font_substitutes();

// A font by name and point size.
QFont make_font(const QString& family, double points, bool bold = false, bool italic = false);

// Twips (1/1440 inch) to pixels at 96 dpi; Qt scales pixels on high-dpi screens.
inline constexpr double kTwipsPerPixel = 15.0;
constexpr int px(double twips) { return int(twips / kTwipsPerPixel + (twips >= 0 ? 0.5 : -0.5)); }
// A rectangle in twips as pixels.
constexpr QRect px(const QRect& twips) {
    return {px(twips.x()), px(twips.y()), px(twips.width()), px(twips.height())};
}

}  // namespace hm::ui
