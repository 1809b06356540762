#pragma once
// Half-width <-> full-width conversion as Japanese text boxes need it: ASCII, the space and
// half-width katakana (voiced and semi-voiced marks joined to or split from their kana).

#include <QString>

namespace hm::text {

QString to_full_width(const QString& text);
QString to_half_width(const QString& text);

}  // namespace hm::text
