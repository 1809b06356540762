#pragma once
// The fixed notes of the windows carry blanks inside their sentences where an older layout broke
// its lines. Shown in a frame that wraps by itself, those blanks would only leave gaps, so a
// note is shown as the sentence it is; the text itself stays as it is written.

#include <QString>

namespace hm::ui {

// `text` without the blanks (full-width or not) that stand between two other characters; blanks
// at its start, which indent it, stay.
QString note_sentence(const QString& text);

}  // namespace hm::ui
