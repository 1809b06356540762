#pragma once
// Typing text into a control as a keyboard does, one key per character. Characters beyond
// ASCII (full-width digits, 翌) arrive as key events carrying that text, as a keyboard layout or
// input method that produces them would send.

#include <QString>
#include <QtTest>

namespace hm::test {

inline void type_keys(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, char(c.unicode()));
        } else {
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

}  // namespace hm::test
