#pragma once
// The print form of numbers: a blank (or "-" when negative), the shortest decimal form without a
// zero before the point, then one trailing blank. 8 -> " 8 ", 0.25 -> " .25 ", -1 -> "-1 ".

#include <QString>
#include <QStringView>

namespace hm::text {

QString print_form(int value);
// Single-precision values keep at most 7 significant digits.
QString print_form(float value);
// Double-precision values keep at most 15 significant digits.
QString print_form(double value);

// The leading number of a text, as typed into a box or read from a file: leading blanks are
// skipped, then an optional sign, digits, an optional point with digits and an optional exponent.
// A text without a number, or a number too large to hold, reads as 0.
double leading_number(QStringView text);

// Leading number of text typed by a user: blanks trimmed and full-width characters made
// half-width first, so "１２３" reads as 123.
double typed_number(const QString& text);

}  // namespace hm::text
