#pragma once
// Text files of the program are Windows-31J (CP932) with CR LF after every value.

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace hm::text {

// Decodes CP932 bytes. Bytes that are not valid CP932 become U+FFFD; decoding never fails.
QString decode_cp932(const QByteArray& bytes);

// Encodes to CP932. Characters CP932 cannot hold become '?'.
QByteArray encode_cp932(const QString& text);
// The same, appended to `out` (no buffer of its own for each piece of a file).
void append_cp932(QStringView text, QByteArray& out);

// True when every character of `text` survives a CP932 round trip.
bool fits_cp932(const QString& text);

}  // namespace hm::text
