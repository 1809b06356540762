#pragma once
// Titles the program's message boxes carry.

#include <QString>

namespace hm::ui {

inline const QString kTitleCaution = QStringLiteral("注意");
inline const QString kTitleConfirm = QStringLiteral("確認");
// First and second confirmation of a wide clear.
inline const QString kTitleWarning = QStringLiteral("警告");
inline const QString kTitleWarningAgain = QStringLiteral("再度の警告");
// The title of a box that names none: the program's own.
inline const QString kTitleDefault = QStringLiteral("haremori5");

}  // namespace hm::ui
