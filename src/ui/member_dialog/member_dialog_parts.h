#pragma once
// What the member dialog's two source files share.

#include <QColor>
#include <QLineEdit>

namespace hm::ui {

// A grid box's background: grey for boxes that take no input, light red for the one a stopped
// update points at.
void set_pay_background(QLineEdit* e, const QColor& colour);

}  // namespace hm::ui
