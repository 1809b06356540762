#pragma once
// Keys that act alike in every window.

class QWidget;

namespace hm::ui {

// Esc closes `window` as its 閉じる button does (through its close event, so whatever closing
// asks still asks). A QDialog has this of its own.
void close_on_escape(QWidget* window);

}  // namespace hm::ui
