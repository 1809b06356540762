#pragma once
// The staff's availability (希望シフト), from 操作 and from the member dialog: one row per
// registered member, in list order, with the clock-time windows they can work on each weekday
// and the least and most hours and the most days they want in the week. 決定 checks every cell
// and writes data/kibou.dat; CSV読込... fills the table from a spreadsheet's CSV (written only
// by 決定) and CSV書出... writes the table as one.
//
// Lines of the file whose member is no longer registered are not shown and are written back as
// they were, so that a member taken off the list for a while keeps their wishes.

#include <QTableWidget>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/availability.h"
#include "ui/common/context.h"

class QLabel;

namespace hm::ui {

class AvailabilityWindow : public QWidget {
    Q_OBJECT
public:
    explicit AvailabilityWindow(Context ctx, QWidget* parent = nullptr);

    // Shows the window with the registered members and the wishes in kibou.dat, read afresh; a
    // file that cannot be read is told and left as it is, the rows then start empty.
    void open_from(const QRect& frame);
    // 決定: every cell checked; a bad one is refused with a message naming it and nothing is
    // written. Closes the window once the file is written.
    void decide();
    // CSV読込... and CSV書出...
    void import_csv();
    void export_csv();

    // Where import_csv() and export_csv() ask for the file (`save` for the export); tests
    // answer it. An empty answer does nothing.
    using PathChooser = std::function<QString(QWidget*, bool save, const QString& suggested)>;
    void set_path_chooser(PathChooser choose) { choose_path_ = std::move(choose); }

    QTableWidget* grid() const { return grid_; }

private:
    void fill(const Availability& wishes);
    // The table as wishes, or nothing after a message about the first bad cell.
    std::optional<Availability> checked_rows();
    QString path() const;

    Context ctx_;
    QStringList names_;  // the rows' members
    Availability kept_;  // the file's lines of members not registered
    QTableWidget* grid_ = nullptr;
    PathChooser choose_path_;
    bool placed_ = false;
};

}  // namespace hm::ui
