/*
 * Snapshots and restores what a window's child widgets display. The constructor walks findChildren
 * once and keeps, for each line edit, combo box, list widget, button and label, only the fields
 * that kind uses; every other widget is not recorded. restore() puts those values back with each
 * widget's signals blocked, and skips any widget deleted since then through its QPointer.
 */
#include "ui/common/shown_state.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

namespace hm::ui {

namespace {

QStringList item_texts(const QListWidget* l) {
    QStringList texts;
    for (int i = 0; i < l->count(); ++i) texts << l->item(i)->text();
    return texts;
}

std::vector<int> selected_rows(const QListWidget* l) {
    std::vector<int> rows;
    for (int i = 0; i < l->count(); ++i) {
        if (l->item(i)->isSelected()) rows.push_back(i);
    }
    return rows;
}

}  // namespace

ShownState::ShownState(const QWidget* window) {
    for (QWidget* w : window->findChildren<QWidget*>()) {
        Control c;
        c.widget = w;
        // Only a control's own setting: one disabled with its frame takes input again with it.
        c.enabled = !w->testAttribute(Qt::WA_ForceDisabled);
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            c.text = e->text();
            c.flag = e->isReadOnly();
            c.palette = e->palette();
        } else if (auto* b = qobject_cast<QComboBox*>(w)) {
            c.index = b->currentIndex();
        } else if (auto* l = qobject_cast<QListWidget*>(w)) {
            c.items = item_texts(l);
            c.index = l->currentRow();
            c.selected = selected_rows(l);
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            c.text = b->text();
            c.flag = b->isChecked();
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            c.text = l->text();
        } else {
            continue;
        }
        controls_.push_back(std::move(c));
    }
}

void ShownState::restore() const {
    for (const Control& c : controls_) {
        QWidget* w = c.widget;
        // The widget was destroyed after the snapshot was taken.
        if (!w) continue;
        const QSignalBlocker quiet(w);
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // Text and palette are set only when they differ, so an unchanged box is left exactly
            // as it is.
            if (e->text() != c.text) e->setText(c.text);
            e->setReadOnly(c.flag);
            if (e->palette() != c.palette) e->setPalette(c.palette);
        } else if (auto* b = qobject_cast<QComboBox*>(w)) {
            b->setCurrentIndex(c.index);
        } else if (auto* l = qobject_cast<QListWidget*>(w)) {
            // Items are rebuilt only when they changed, and this happens before the rows are
            // restored, because the saved rows index into these items.
            if (item_texts(l) != c.items) {
                l->clear();
                l->addItems(c.items);
            }
            if (l->currentRow() != c.index || selected_rows(l) != c.selected) {
                // NoUpdate moves the current row without selecting it; the selection is then
                // rebuilt from the saved rows alone.
                l->setCurrentRow(c.index, QItemSelectionModel::NoUpdate);
                l->clearSelection();
                for (int row : c.selected) l->item(row)->setSelected(true);
            }
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            b->setText(c.text);
            b->setChecked(c.flag);
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->text() != c.text) l->setText(c.text);
        }
        // The condition is met only when the state differs. For example, a control saved as
        // enabled that is now force-disabled gets setEnabled(true).
        if (w->testAttribute(Qt::WA_ForceDisabled) == c.enabled) w->setEnabled(c.enabled);
    }
}

}  // namespace hm::ui
