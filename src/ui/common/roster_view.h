#pragma once
// What the windows that edit the roster need of the main window's three day panels.

#include <QRect>
#include <QString>

namespace hm::ui {

class RosterView {
public:
    virtual ~RosterView() = default;
    // All three panels cleared and drawn without a highlight.
    virtual void redraw_panels() = 0;
    // All three panels cleared and drawn, then `panel` drawn again with the row of `colour`
    // highlighted under its bars.
    virtual void redraw_with_highlight(int panel, int colour, int row_index) = 0;
    virtual QString slot_name_box(int panel, int colour, int row_index) const = 0;
    virtual void set_slot_name_box(int panel, int colour, int row_index, const QString& name) = 0;
    // The main window's outer rectangle, for placing windows beside it.
    virtual QRect main_frame() const = 0;
};

}  // namespace hm::ui
