/*
 * Lists every member's week from calc::staff_weeks as a checkable item, all checked at first. Each
 * item shows the number of days and the total time, or 勤務なし. The user picks one page per member or
 * all together. print works the weeks out again and keeps the checked names that have shifts. It
 * warns and stops when none are left; otherwise it hands a drawing callback to the context's print
 * path. The constructor calls load, so the list is filled before the first show; calling load
 * again refreshes the list and resets the layout choice.
 */
#include "ui/staff_sheet/staff_sheet.h"

#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>

#include "calc/staff_week.h"
#include "calc/work_rules.h"
#include "io/print_target.h"
#include "ui/common/fonts.h"
#include "ui/common/keys.h"

namespace hm::ui {

namespace {

// Geometry in twips.
constexpr int kWidth = 5400;
constexpr QRect kLabel{120, 120, 5160, 300};
constexpr QRect kList{120, 480, 5160, 3600};
constexpr QRect kPerMember{120, 4200, 2520, 330};
constexpr QRect kTogether{2760, 4200, 2520, 330};
constexpr int kButtonY = 4680;
constexpr QSize kButtonSize{1440, 420};
constexpr int kPrintX = 2280;
constexpr int kCloseX = 3840;
constexpr int kHeight = 5280;

}  // namespace

StaffSheetDialog::StaffSheetDialog(Context ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setObjectName("staffSheetDialog");
    setWindowTitle(kStaffSheetCaption);
    setFont(make_font(kPGothic, 9.75));
    auto* label =
        new QLabel(QStringLiteral("印刷するメンバー（勤務のないメンバーは印刷されません）"), this);
    label->setGeometry(px(kLabel));
    list_ = new QListWidget(this);
    list_->setObjectName("memberList");
    list_->setGeometry(px(kList));
    page_per_member_ = new QRadioButton(QStringLiteral("1人1ページ"), this);
    page_per_member_->setObjectName("pagePerMemberButton");
    page_per_member_->setGeometry(px(kPerMember));
    auto* together = new QRadioButton(QStringLiteral("まとめて印刷"), this);
    together->setObjectName("togetherButton");
    together->setGeometry(px(kTogether));
    // The two radio buttons are the only ones under this parent, so Qt's auto-exclusive behaviour
    // lets just one of them be checked.
    page_per_member_->setChecked(true);
    auto* print_button = new QPushButton(QStringLiteral("印刷"), this);
    print_button->setObjectName("printButton");
    print_button->setGeometry(px({QPoint(kPrintX, kButtonY), kButtonSize}));
    print_button->setDefault(true);
    connect(print_button, &QPushButton::clicked, this, &StaffSheetDialog::print);
    auto* close_button = new QPushButton(QStringLiteral("閉じる"), this);
    close_button->setObjectName("closeButton");
    close_button->setGeometry(px({QPoint(kCloseX, kButtonY), kButtonSize}));
    connect(close_button, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(px(kWidth), px(kHeight));
    load();
}

void StaffSheetDialog::load() {
    list_->clear();
    const Session& s = ctx_.session;
    const std::vector<calc::StaffWeek> weeks = calc::staff_weeks(s.roster, s.members, s.options);
    for (const calc::StaffWeek& w : weeks) {
        // Example: a member A with 3 shifts is listed as A（3日 followed by duration_text of the
        // total minutes）, and a member with no shifts as A（勤務なし）.
        const QString text = w.shifts.empty()
                                 ? w.name + QStringLiteral("（勤務なし）")
                                 : w.name + QStringLiteral("（%1日 %2）")
                                                .arg(w.shifts.size())
                                                .arg(calc::duration_text(w.total_minutes));
        auto* item = new QListWidgetItem(text, list_);
        // The bare name is stored in the item's data so print can match it; the shown text has the
        // counts added to it.
        item->setData(Qt::UserRole, w.name);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    page_per_member_->setChecked(true);
}

void StaffSheetDialog::print() {
    const Session& s = ctx_.session;
    std::vector<calc::StaffWeek> chosen;
    // The weeks are worked out again instead of being kept from load, so print uses the session as
    // it is now. A checked name that no longer matches a week, or whose week has no shifts, is
    // left out.
    const std::vector<calc::StaffWeek> weeks = calc::staff_weeks(s.roster, s.members, s.options);
    for (int i = 0; i < list_->count(); ++i) {
        if (list_->item(i)->checkState() != Qt::Checked) continue;
        const QString name = list_->item(i)->data(Qt::UserRole).toString();
        for (const calc::StaffWeek& w : weeks) {
            // Matching is by name, so every week with that name that has shifts is taken, and
            // duplicated names each add their week.
            if (w.name == name && !w.shifts.empty()) chosen.push_back(w);
        }
    }
    if (chosen.empty()) {
        ctx_.boxes.warning(this, kNoStaffWork);
        return;
    }
    const draw::StaffLayout layout = page_per_member_->isChecked()
                                         ? draw::StaffLayout::PagePerMember
                                         : draw::StaffLayout::Together;
    // The roster, the chosen weeks and the layout are captured by value, so the callback works on
    // copies made at the moment 印刷 was pressed.
    const WeekRoster roster = s.roster;
    ctx_.print_pages(
        this, kStaffSheetCaption, [chosen, layout, roster](QPrinter& printer, QPainter& p) {
            io::map_twips(p, printer);
            const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
            // Twips per device pixel. At 600 dpi this is 1440/600 = 2.4, so a 4800-pixel-wide
            // paint area becomes 11520 twips, the page size handed to draw_staff_pages.
            const double twips = 1440.0 / printer.resolution();
            return draw::draw_staff_pages(p, QSizeF(area.width() * twips, area.height() * twips),
                                          roster, chosen, layout,
                                          [&printer] { return printer.newPage(); });
        });
}

}  // namespace hm::ui
