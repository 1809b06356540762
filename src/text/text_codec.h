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

// Other Japanese encodings and input methods give some characters a code point that CP932
// maps elsewhere (WAVE DASH U+301C, where CP932 has FULLWIDTH TILDE U+FF5E; EM DASH U+2014
// for HORIZONTAL BAR U+2015; ¢ £ ¬ ‖ − and the JIS Roman ¥ ‾). Turns each into the form CP932
// holds, so that text typed that way can still be stored.
QString to_cp932_forms(const QString& text);

// Position of the first character of `text` that CP932 cannot hold (for a character outside
// the basic plane, its first half), or -1 when every one fits.
qsizetype first_unfit_cp932(const QString& text);

}  // namespace hm::text
