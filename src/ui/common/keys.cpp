/*
 * Gives a window an Esc shortcut that calls its close().
 */
#include "ui/common/keys.h"

#include <QShortcut>
#include <QWidget>

namespace hm::ui {

void close_on_escape(QWidget* window) {
    // The shortcut is parented to the window and goes when the window does.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    QObject::connect(esc, &QShortcut::activated, window, &QWidget::close);
}

}  // namespace hm::ui
