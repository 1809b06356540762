#pragma once
// The copy window: one slot onto another (個別コピー) or all sixteen slots of a weekday onto
// another weekday (曜日毎コピー). It stays open after a copy so that several can follow.

#include <QWidget>
#include <array>
#include <functional>

#include "core/copy_clear.h"
#include "ui/common/context.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace hm::ui {

class CopyDialog : public QWidget {
    Q_OBJECT
public:
    // `copied` shows the main window on the destination weekday after a copy.
    CopyDialog(Context ctx, std::function<void(int)> copied, QWidget* parent = nullptr);

    // Switches to a mode (keeping the choices made while the window stays open) and shows the
    // window; a window not shown opens with no choices, centred on the main window, clear of
    // its menu bar.
    void open_in_mode(CopyMode mode, const QRect& main_frame);
    CopyMode mode() const { return mode_; }

    // コピー実行.
    void run_copy();

private:
    void build();
    CopyChoice choice() const;

    Context ctx_;
    std::function<void(int)> copied_;
    CopyMode mode_ = CopyMode::Slot;
    enum List { kSourceWeekday, kSourceRow, kDestinationWeekday, kDestinationRow };
    std::array<QComboBox*, 4> lists_{};
    std::array<QGroupBox*, 2> frames_{};
    QLabel* arrow_ = nullptr;
    QPushButton* run_ = nullptr;
    QPushButton* close_ = nullptr;
};

}  // namespace hm::ui
