#pragma once
// Reads the values of a text file one by one: values end at commas and line ends, blanks around
// a value are dropped, and a value that begins with a double quote runs to the next double quote.

#include <QString>
#include <QStringView>

namespace hm::text {

// The text without the blanks (spaces and tabs) around it, the blanks the reader drops.
QString trim_blanks(QStringView text);

class ItemReader {
public:
    explicit ItemReader(QString text);

    // True when nothing is left to read. Callers test this before each value.
    bool at_end() const;

    // The next value as text.
    QString read_item();

    // The leading number of the next value (see leading_number).
    double read_number();

    // A number that ends at the first blank after its digits, so that two numbers written one
    // after the other on a line (" 1000  5000 ") are read as two values.
    double read_number_token();

private:
    QStringView next_item();
    void skip_blanks();
    void skip_separator();

    QString text_;
    qsizetype pos_ = 0;
};

}  // namespace hm::text
