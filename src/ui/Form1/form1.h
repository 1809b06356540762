#pragma once
// The main window: three consecutive weekdays of the week, one above the other, each as a day
// panel with its dates, weekday, names and bars; the menus and the bottom strip of buttons.

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <array>

#include "ui/common/context.h"
#include "ui/common/roster_view.h"
#include "ui/files/files.h"
#include "ui/hito_jyoho/hito_jyoho.h"
#include "ui/kinmu/kinmu.h"
#include "ui/member/member.h"
#include "ui/timeinputb/timeinputb.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace hm::ui {

class DayPanelView;

class Form1 : public QMainWindow, public RosterView {
    Q_OBJECT
public:
    explicit Form1(Context ctx, QWidget* parent = nullptr);
    ~Form1() override;

    // Reads the working data files in start-up order, warning about what is missing or damaged,
    // and fills the window with Sunday, Monday and Tuesday of the stored week.
    void load();

    // Moves through the week: 0 翌日, 1 前日, 2..8 日..土 at the top.
    void navigate(int index);

    // Relabels the three hour scales from the start of the working day.
    void relabel_hours();

    // All three panels cleared and drawn without a highlight, blue rows then red rows.
    void redraw_panels() override;
    void redraw_with_highlight(int panel, int colour, int row_index) override;
    QString slot_name_box(int panel, int colour, int row_index) const override;
    void set_slot_name_box(int panel, int colour, int row_index, const QString& name) override;
    QRect main_frame() const override { return frameGeometry(); }

    // Opens the time entry dialog on a slot of a panel, as its row button does.
    void open_slot(int panel, int colour, int row_index);
    Timeinputb* time_entry() const { return timeinputb_; }

    // Shows the member dialog, as メンバー登録 does.
    void open_member();
    Member* member_dialog() const { return member_; }

    // The file dialog in a mode, as ファイル > 開く, 保存 and 削除 open it.
    void open_files(Files::Mode mode);
    Files* files_dialog() const { return files_; }

    // Back to Sunday, Monday and Tuesday with dates, weekdays, names and bars refreshed; used
    // after roster names changed elsewhere.
    void fm1_set();

    // A menu item by its object name.
    QAction* action(const QString& name) const { return actions_.value(name); }

    // The weekday a panel (0 top, 1 middle, 2 bottom) shows, read from its weekday box.
    int panel_yobi(int panel) const;
    DayPanelView* panel_view(int panel) const { return panels_[panel].grid; }

signals:
    // The user confirmed the exit and the window has closed.
    void exited();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Panel {
        DayPanelView* grid = nullptr;
        std::array<QLineEdit*, 2> date{};
        std::array<QLineEdit*, 2> weekday{};
        std::array<QLineEdit*, kRows> blue_name{};
        std::array<QLineEdit*, kRows> red_name{};
        std::array<QPushButton*, kRows> blue_button{};
        std::array<QPushButton*, kRows> red_button{};
        std::array<QLabel*, 25> hour{};
    };

    void build_top_strip();
    void build_panel(int index);
    void build_menus();
    void build_bottom_strip();
    QAction* add_item(QMenu* menu, const QString& name, const QString& caption);
    void show_days();
    void close_windows(std::initializer_list<const char*> names);
    void close_secondary_windows();
    void row_button_pressed(int panel, int colour, int row_index, Qt::MouseButton button);
    void grid_pressed(int panel, QPointF units, Qt::MouseButton button);
    void grid_moved(int panel, QPointF units, Qt::MouseButtons buttons);
    void grid_released(int panel, QPointF units, Qt::MouseButton button);
    bool margin_event(QEvent* event);
    bool line_input_on(int panel) const;
    void line_input_redraw();

    Context ctx_;
    std::array<Panel, 3> panels_;
    QHash<QString, QAction*> actions_;
    bool exiting_ = false;
    Qt::MouseButton last_row_button_ = Qt::LeftButton;
    QPointer<Timeinputb> timeinputb_;
    QPointer<HitoJyoho> hito_jyoho_;
    QPointer<Kinmu> kinmu_;
    QPointer<Member> member_;
    QPointer<Files> files_;
};

}  // namespace hm::ui
