#pragma once
// What the main window's source files share: where the day panels sit, in twips (window units),
// and how the controls of a row of like controls are named.

#include <QString>

namespace hm::ui::main_window_layout {

// Day panels: top, middle, bottom. The header line holds the date and weekday boxes at either
// side and the hour labels above the grid; the grid follows below.
inline constexpr int kPanelY[] = {400, 2800, 5200};
inline constexpr int kGridX = 1440;
inline constexpr int kGridBelowHeader = 320;

// "weekdayButton_3": a control among like ones, by its index.
inline QString indexed(const QString& name, int i) { return QString("%1_%2").arg(name).arg(i); }

}  // namespace hm::ui::main_window_layout
