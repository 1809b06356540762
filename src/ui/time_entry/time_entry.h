#pragma once
// The time entry dialog: one slot's member, its four periods, allowance and sales.

#include <QWidget>
#include <array>

#include "core/time_entry.h"
#include "ui/common/context.h"
#include "ui/common/edited_slot.h"
#include "ui/common/roster_view.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace hm::ui {

class TimeEntryDialog : public QWidget {
    Q_OBJECT
public:
    TimeEntryDialog(Context ctx, RosterView& view, QWidget* parent = nullptr);

    // Rebuilds the hour lists from the start of the working day.
    void rebuild_hour_lists();

    // Fills the dialog for the slot that the main window has just chosen and shows it.
    void open_on_slot(const EditedSlot& edited);
    const EditedSlot& edited_slot() const { return edited_; }

    bool line_input() const { return line_input_; }
    void set_line_label(const QString& text);
    QString line_label() const;

    // The lists of frame 1..4 as they read now.
    FrameLists frame_lists(int frame) const;
    void set_frame_lists(int frame, const FrameLists& f);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Frame {
        QGroupBox* box = nullptr;
        QPushButton* update = nullptr;
        QPushButton* clear = nullptr;
        std::array<QComboBox*, 4> lists{};  // start hour, start minute, end hour, end minute
        QFrame* underline = nullptr;
    };

    void build();
    void show_stored_periods();
    void colour_for_row();
    void select_member();
    void update_frame_clicked(int frame, bool clear);
    void update_amounts();
    void line_input_toggled(bool on);
    void take_over_line(int frame);
    const SlotId& slot() const { return edited_.slot; }
    void redraw_with_highlight();
    void show_message(const EntryMessage& m);

    Context ctx_;
    RosterView& view_;
    EditedSlot edited_;
    std::array<Frame, 4> frames_;
    QLineEdit* year_ = nullptr;
    QLineEdit* month_ = nullptr;
    QLineEdit* day_ = nullptr;
    QLineEdit* weekday_ = nullptr;
    QLabel* line_label_ = nullptr;
    QLineEdit* allowance_ = nullptr;
    QLineEdit* sales_ = nullptr;
    QCheckBox* line_check_ = nullptr;
    QLineEdit* member_ = nullptr;
    QListWidget* members_ = nullptr;
    QPushButton* select_ = nullptr;
    QLabel* member_label_ = nullptr;
    std::array<QLabel*, 3> coloured_labels_{};
    // Placed by the main window when it opens; left where it is while it stays open.
    bool placed_ = false;
    bool line_input_ = false;
};

}  // namespace hm::ui
