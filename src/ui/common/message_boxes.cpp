/*
 * Maps the program's Icon and Buttons onto a modal QMessageBox and maps its result back to an
 * Answer. exec() blocks until the box is dismissed.
 */
#include "ui/common/message_boxes.h"

#include <QMessageBox>

namespace hm::ui {

Answer WidgetMessageBoxes::show(QWidget* parent, const QString& title, const QString& text,
                                Icon icon, Buttons buttons) {
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setText(text);
    switch (icon) {
        case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
        case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
        case Icon::Error: box.setIcon(QMessageBox::Critical); break;
        case Icon::Information: box.setIcon(QMessageBox::Information); break;
    }
    switch (buttons) {
        case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
        case Buttons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    }
    switch (box.exec()) {
        case QMessageBox::Ok: return Answer::Ok;
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        // A box dismissed without one of its buttons, for example by its title bar, counts as No
        // for a yes/no box and as Cancel otherwise. For Buttons::Ok this means Cancel, even though
        // no Cancel button is shown.
        default: return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }
}

}  // namespace hm::ui
