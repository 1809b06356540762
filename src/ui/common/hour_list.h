#pragma once
// A drop-down list of hours or minutes that the keyboard can choose from. Its items show clock
// hours padded with an ideographic space and written in full-width digits ("　９", "１７",
// "翌５"), which the list's own type-ahead cannot match from a keyboard: here typing the number
// an item shows selects that item, in half-width or full-width digits, with or without leading
// blanks or zeros. Digits typed in quick succession make one number (1 then 7 is 17). A typed
// text that names no item leaves the selection as it was.

#include <QComboBox>
#include <QElapsedTimer>
#include <QStringList>

namespace hm::ui {

class HourList : public QComboBox {
    Q_OBJECT
public:
    explicit HourList(QWidget* parent = nullptr);

    // The first item that reads as `typed`, or -1. Width, blanks and leading zeros do not count;
    // 翌 does, so "5" names the day's 5 o'clock and not 翌５ of the next day.
    static int find_typed(const QStringList& items, const QString& typed);

    // Opened on a list without a selection, nothing is highlighted: Return alone must not take
    // the first item (前日) that nobody chose.
    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Adds `text` to what was typed just before; the item the whole names, else the item
    // `text` alone names, else -1.
    int search(const QString& text);
    // A key that types a character into the search, as opposed to one that moves, opens or
    // closes the list.
    static bool types_text(const QKeyEvent& event);

    QString typed_;
    QElapsedTimer last_key_;
};

}  // namespace hm::ui
