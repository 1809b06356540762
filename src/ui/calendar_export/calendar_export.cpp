/*
 * Lets the user tick members and write their week's calendar files into a chosen folder, either
 * one file per member or one file for everyone. open_on_week lists the names from
 * calc::staff_weeks, all ticked. export_files rebuilds the weeks from the current session, keeps
 * the ticked names, builds the files with io::calendar_files, asks before replacing what
 * io::others_in_the_way reports, and writes them with io::write_calendars. last_folder_ carries
 * the chosen folder from one export to the next.
 */
#include "ui/calendar_export/calendar_export.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "calc/staff_week.h"
#include "io/calendar_file.h"
#include "ui/common/fonts.h"

namespace hm::ui {

namespace {

// Geometry in twips.
constexpr int kWidth = 5400;
constexpr int kHeight = 5520;
constexpr QRect kListLabel{120, 120, 3000, 300};
constexpr QRect kList{120, 450, 3480, 3300};
constexpr int kButtonX = kWidth - 120 - 1440;
constexpr QRect kAll{kButtonX, 450, 1440, 420};
constexpr QRect kNone{kButtonX, 960, 1440, 420};
constexpr QRect kPerMember{120, 3900, 5160, 330};
constexpr QRect kOneFile{120, 4260, 5160, 330};
constexpr QRect kExport{kButtonX - 1560, 4860, 1440, 420};
constexpr QRect kClose{kButtonX, 4860, 1440, 420};

QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QRect& at) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(px(at));
    return b;
}

}  // namespace

CalendarExportDialog::CalendarExportDialog(Context ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx) {
    setObjectName("calendarExportDialog");
    setWindowTitle(kCalendarExportCaption);
    setModal(true);
    auto* label = new QLabel(QStringLiteral("書き出すメンバー"), this);
    label->setGeometry(px(kListLabel));
    list_ = new QListWidget(this);
    list_->setObjectName("memberList");
    list_->setGeometry(px(kList));
    // Needs list_ already created, as it is just above; 全員 ticks every row and 解除 clears every
    // row.
    const auto tick_all = [this](Qt::CheckState state) {
        for (int i = 0; i < list_->count(); ++i) list_->item(i)->setCheckState(state);
    };
    connect(button(this, "allMembersButton", QStringLiteral("全員"), kAll), &QPushButton::clicked,
            this, [tick_all] { tick_all(Qt::Checked); });
    connect(button(this, "noMembersButton", QStringLiteral("解除"), kNone), &QPushButton::clicked,
            this, [tick_all] { tick_all(Qt::Unchecked); });
    per_member_ = new QRadioButton(QStringLiteral("メンバーごとに 1 ファイル（名前.ics）"), this);
    per_member_->setObjectName("perMemberRadio");
    per_member_->setGeometry(px(kPerMember));
    // One file per member is the default choice.
    per_member_->setChecked(true);
    one_file_ = new QRadioButton(
        QStringLiteral("全員を 1 ファイルに（%1）").arg(io::kAllMembersCalendar), this);
    one_file_->setObjectName("oneFileRadio");
    one_file_->setGeometry(px(kOneFile));
    // The group makes the two radio buttons exclusive.
    auto* group = new QButtonGroup(this);
    group->addButton(per_member_);
    group->addButton(one_file_);
    auto* write = button(this, "exportButton", QStringLiteral("書出..."), kExport);
    // Enter presses 書出... in this dialog.
    write->setDefault(true);
    connect(write, &QPushButton::clicked, this, &CalendarExportDialog::export_files);
    connect(button(this, "closeButton", QStringLiteral("閉じる"), kClose), &QPushButton::clicked,
            this, &QDialog::reject);
    // The default asks for a folder with the platform's folder dialog; an empty answer cancels the
    // export.
    choose_folder_ = [](QWidget* parent, const QString& suggested) {
        return QFileDialog::getExistingDirectory(parent, QStringLiteral("書き出し先のフォルダ"),
                                                 suggested);
    };
    setFixedSize(px(kWidth), px(kHeight));
}

void CalendarExportDialog::open_on_week() {
    const Session& s = ctx_.session;
    list_->clear();
    // Every name in the list starts ticked.
    for (const calc::StaffWeek& w : calc::staff_weeks(s.roster, s.members, s.options)) {
        auto* item = new QListWidgetItem(w.name, list_);
        item->setCheckState(Qt::Checked);
    }
    show();
    raise();
    activateWindow();
}

QStringList CalendarExportDialog::members() const {
    QStringList out;
    for (int i = 0; i < list_->count(); ++i) out << list_->item(i)->text();
    return out;
}

QStringList CalendarExportDialog::chosen_members() const {
    QStringList out;
    for (int i = 0; i < list_->count(); ++i) {
        if (list_->item(i)->checkState() == Qt::Checked) out << list_->item(i)->text();
    }
    return out;
}

void CalendarExportDialog::set_chosen(const QStringList& names) {
    for (int i = 0; i < list_->count(); ++i) {
        QListWidgetItem* item = list_->item(i);
        // Ticks exactly the listed names that appear in the list and unticks all others; names not
        // in the list are ignored.
        item->setCheckState(names.contains(item->text()) ? Qt::Checked : Qt::Unchecked);
    }
}

// True for one file per member, false for a single file holding everyone.
bool CalendarExportDialog::one_per_member() const { return per_member_->isChecked(); }

void CalendarExportDialog::export_files() {
    const Session& s = ctx_.session;
    const QStringList chosen = chosen_members();
    // With nothing ticked, the user is warned and no folder is asked for.
    if (chosen.isEmpty()) {
        ctx_.boxes.warning(this, kCalendarNoMembers);
        return;
    }
    const QString folder =
        choose_folder_
            ? choose_folder_(this, last_folder_.isEmpty() ? s.folder.files() : last_folder_)
            : QString();
    if (folder.isEmpty()) return;
    // Kept even if the export stops later at the replace question.
    last_folder_ = folder;
    // The roster as it is now, not as it was when the dialog opened.
    std::vector<calc::StaffWeek> weeks;
    for (calc::StaffWeek& w : calc::staff_weeks(s.roster, s.members, s.options)) {
        // Names are matched by text, so a ticked member no longer in the week's staff is left out
        // without a message.
        if (chosen.contains(w.name)) weeks.push_back(std::move(w));
    }
    const std::vector<io::CalendarFile> files =
        io::calendar_files(weeks, s.roster, s.clock.now_utc(), one_per_member());
    const QStringList others = io::others_in_the_way(folder, files);
    // Declining to replace the listed files writes nothing at all.
    if (!others.isEmpty() &&
        !ctx_.boxes.ask_yes_no(this, kCalendarExportCaption,
                               kCalendarReplaceOthers.arg(others.join('\n')))) {
        return;
    }
    // A returned path is the file that failed to write; no value means every file was written.
    if (const std::optional<QString> failed = io::write_calendars(folder, files)) {
        ctx_.report_write_failure(this, *failed);
        return;
    }
    QStringList names;
    for (const io::CalendarFile& f : files) names << f.name;
    // The message gives the number of files, the folder and each file name on its own line.
    ctx_.boxes.show(
        this, kCalendarExportCaption,
        kCalendarWritten.arg(files.size()).arg(QDir::toNativeSeparators(folder), names.join('\n')),
        Icon::Information, Buttons::Ok);
}

}  // namespace hm::ui
