#pragma once
// The slot the time entry dialog edits, as the main window chose it: the panel it was opened
// from and the roster slot behind the row. The main window keeps it and hands it to the dialog;
// it is screen state and never part of the session.

#include <QString>

#include "core/time_entry.h"
#include "draw/day_panel.h"

namespace hm::ui {

struct EditedSlot {
    int panel = 0;  // 0 top, 1 middle, 2 bottom
    SlotId slot;    // weekday, colour and row index 0..7

    int weekday_index() const { return slot.weekday_index; }
    // Row within the weekday: blue 0..7, red 8..15.
    int weekday_row() const { return slot.n(); }
    // "日曜の青" .. "土曜の赤".
    QString label() const { return edit_label(slot.weekday_index, slot.colour); }
    // Height of the row's guide line in its panel, in panel units.
    int black_line() const { return draw::kBlackLine[slot.row_index]; }
};

}  // namespace hm::ui
