#pragma once
// What a window's controls show, kept before an edit and put back when the edit's file could not
// be written, so that the window goes on showing what the files hold: texts, chosen items, list
// items and their selection, ticks, the colours and read-only state of text boxes, and which
// controls take input. Putting it back sends no change signals, so no handler runs again.

#include <QColor>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

namespace hm::ui {

class ShownState {
public:
    // The state of every control inside `window`.
    explicit ShownState(const QWidget* window);
    void restore() const;

private:
    struct Control {
        QPointer<QWidget> widget;
        bool enabled = true;
        QString text;       // line edit, label, button caption
        int index = -1;     // combo box item, list current row
        bool flag = false;  // line edit read-only, button checked
        QPalette palette;   // line edit
        QStringList items;  // list items
        std::vector<int> selected;
    };
    std::vector<Control> controls_;
};

}  // namespace hm::ui
