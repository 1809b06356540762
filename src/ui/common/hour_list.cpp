#include "ui/common/hour_list.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>

#include "text/width.h"

namespace hm::ui {

namespace {

const QChar kNextDay(u'翌');

// An item's or a typed text's reading: half-width, without blanks, and a number (after an
// optional 翌) without its leading zeros.
QString reading(const QString& text) {
    QString s;
    for (const QChar c : text::to_half_width(text)) {
        if (!c.isSpace()) s += c;
    }
    const bool next_day = s.startsWith(kNextDay);
    const QString digits = next_day ? s.mid(1) : s;
    if (digits.isEmpty() || digits.size() > 4) return s;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9') return s;
    }
    return (next_day ? QString(kNextDay) : QString()) + QString::number(digits.toInt());
}

}  // namespace

HourList::HourList(QWidget* parent) : QComboBox(parent) { view()->installEventFilter(this); }

int HourList::find_typed(const QStringList& items, const QString& typed) {
    const QString want = reading(typed);
    if (want.isEmpty()) return -1;
    for (int i = 0; i < items.size(); ++i) {
        if (reading(items[i]) == want) return i;
    }
    return -1;
}

void HourList::showPopup() {
    QComboBox::showPopup();
    if (currentIndex() < 0) view()->setCurrentIndex(QModelIndex());
}

bool HourList::types_text(const QKeyEvent& event) {
    // The space bar opens the list; control characters come with shortcuts. An ideographic space
    // is typed text: it reads as nothing and waits for the digits after it.
    const QString text = event.text();
    return event.key() != Qt::Key_Space && !text.isEmpty() && text.at(0).isPrint() &&
           !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

int HourList::search(const QString& text) {
    if (!last_key_.isValid() || last_key_.elapsed() > QApplication::keyboardInputInterval()) {
        typed_.clear();
    }
    last_key_.start();
    typed_ += text;
    QStringList items;
    for (int i = 0; i < count(); ++i) items << itemText(i);
    int found = find_typed(items, typed_);
    if (found < 0 && typed_ != text) {
        typed_ = text;
        found = find_typed(items, typed_);
    }
    return found;
}

void HourList::keyPressEvent(QKeyEvent* event) {
    if (!types_text(*event)) {
        QComboBox::keyPressEvent(event);
        return;
    }
    event->accept();
    const int found = search(event->text());
    if (found < 0 || found == currentIndex()) return;
    setCurrentIndex(found);
    emit activated(found);
}

bool HourList::eventFilter(QObject* watched, QEvent* event) {
    // While the list is open the keys go to its view; Return then takes the item chosen here.
    if (watched == view() && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (types_text(*key)) {
            const int found = search(key->text());
            // Nothing found: the highlight goes back to the selection, or to none.
            view()->setCurrentIndex(model()->index(found >= 0 ? found : currentIndex(),
                                                   modelColumn(), rootModelIndex()));
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

}  // namespace hm::ui
