/*
 * Registers the substitutes behind the four desktop font names and builds fonts by family, point
 * size and style.
 */
#include "ui/common/fonts.h"

namespace hm::ui {

void install_font_substitutes() {
    QFont::insertSubstitution(kGothic, QStringLiteral("IPAGothic"));
    QFont::insertSubstitution(kPGothic, QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(kMincho, QStringLiteral("IPAMincho"));
    QFont::insertSubstitution(kPMincho, QStringLiteral("IPAPMincho"));
}

QFont make_font(const QString& family, double points, bool bold, bool italic) {
    QFont f(family);
    // Fractional point sizes are kept.
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

}  // namespace hm::ui
