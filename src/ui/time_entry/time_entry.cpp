/*
 * Builds the window where one roster slot's member, line allowance and sales, and four time
 * periods are edited, writing each change into the session's roster and its data file.
 * open_on_slot must run first: it stores edited_, loads the stored periods and amounts, colours
 * the controls for the row and places the window once per opening. Each change follows one order:
 * copy the roster as before, change it, call ctx_.store for the matching DataFile, put before back
 * if the store fails, otherwise record a history step. The RosterView shows names and redraws
 * panels; closeEvent redraws them and clears placed_.
 */
#include "ui/time_entry/time_entry.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "ui/common/fonts.h"
#include "ui/common/hour_list.h"
#include "ui/common/keys.h"
#include "ui/common/titles.h"

namespace hm::ui {

namespace {

const QString kClearName = QStringLiteral("名前のｸﾘｱ");

// ---- Geometry, in twips ----
constexpr QSize kSize{11490, 2685};
// Top-left of each frame, all kFrameSize: frames 0 and 1 stacked in the left column at x 2760,
// frames 2 and 3 in the right at x 7140.
constexpr int kFrameX[] = {2760, 2760, 7140, 7140};
constexpr int kFrameY[] = {420, 1530, 420, 1530};
constexpr QSize kFrameSize{4320, 1080};

// Top row: date, weekday, the drawn line, allowance and sales, line input, 閉じる.
constexpr QRect kYear{120, 60, 540, 300};
constexpr QRect kYearUnit{660, 60, 200, 300};
constexpr QRect kMonth{860, 60, 330, 300};
constexpr QRect kMonthUnit{1190, 60, 200, 300};
constexpr QRect kDay{1390, 60, 330, 300};
constexpr QRect kDayUnit{1720, 60, 200, 300};
constexpr QRect kWeekday{1920, 60, 330, 300};
constexpr QRect kWeekdayUnit{2250, 60, 420, 300};
constexpr QRect kLineLabel{2850, 60, 1500, 300};
constexpr QRect kAllowanceCaption{4440, 60, 420, 300};
constexpr QRect kAllowance{4860, 60, 780, 300};
constexpr QRect kSalesCaption{5640, 60, 1140, 300};
constexpr QRect kSales{6780, 60, 1020, 300};
constexpr QRect kSalesUnit{7800, 60, 300, 300};
constexpr QRect kAmountsUpdate{8160, 45, 660, 330};
constexpr QRect kLineCheck{8940, 60, 1200, 300};
constexpr QRect kClose{10260, 45, 1100, 330};

// Left column: the member.
constexpr QRect kMemberCaption{120, 420, 1000, 300};
constexpr QRect kSelect{1140, 405, 1500, 330};
constexpr QRect kMember{120, 780, 2520, 300};
constexpr QRect kMembers{120, 1110, 2520, 1500};

// Inside a frame: captions, the buttons, the four lists and their widths, the underline.
constexpr QRect kStartCaption{120, 240, 900, 270};
constexpr QRect kEndCaption{2040, 240, 900, 270};
constexpr QRect kFrameUpdate{3120, 195, 560, 300};
constexpr QRect kFrameClear{3700, 195, 560, 300};
constexpr QRect kStartColon{900, 540, 180, 330};
constexpr QRect kTilde{1800, 540, 240, 330};
constexpr QRect kEndColon{2940, 540, 180, 330};
constexpr int kListY = 540;
constexpr int kListHeight = 330;
// Order is start hour, start minute, end hour, end minute; the colons and tilde sit in the gaps,
// e.g. the start hour spans x 120..900 and the start colon begins at 900.
constexpr int kListX[] = {120, 1080, 2040, 3120};
constexpr int kListWidth[] = {780, 720, 900, 720};
constexpr QRect kUnderline{120, 960, 4080, 30};
// Where a newly loaded dialog goes, below the main window's top: by panel, and for the middle
// panel by whether the row lies in its upper half (rows 1..4) or its lower half.
constexpr int kPlaceBelowTop = 3500;
constexpr int kPlaceBelowBottom = 2000;
constexpr int kPlaceMiddleUpperRows = 5500;
constexpr int kPlaceMiddleLowerRows = 200;
// Rows with index above 3 count as the middle panel's lower half and get kPlaceMiddleLowerRows.
constexpr int kMiddleUpperLastRow = 3;  // row index

// The object name is optional; captions that nothing looks up are left unnamed.
QLabel* label(QWidget* parent, const QString& text, const QRect& twips, const QString& name = {}) {
    auto* l = new QLabel(text, parent);
    if (!name.isEmpty()) l->setObjectName(name);
    l->setGeometry(px(twips));
    return l;
}

QLineEdit* line_edit(QWidget* parent, const QString& name, const QRect& twips) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(px(twips));
    return e;
}

// A colour as a style sheet rgb() string, e.g. QColor(192, 255, 192) gives "rgb(192,255,192)".
QString rgb(const QColor& c) {
    return QString("rgb(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

}  // namespace

TimeEntryDialog::TimeEntryDialog(Context ctx, RosterView& view, QWidget* parent)
    : QWidget(parent, Qt::Window), ctx_(ctx), view_(view) {
    setObjectName("timeEntryDialog");
    setWindowTitle(QStringLiteral("メンバー選択と時間入力"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(px(kSize.width()), px(kSize.height()));
    setFont(make_font(kGothic, 9));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 255, 192));
    setPalette(pal);
    // build() must come first: rebuild_hour_lists fills hour lists that build creates.
    build();
    rebuild_hour_lists();
}

void TimeEntryDialog::build() {
    // Top row: the slot's date and weekday, the drawn line, allowance and sales, line input.
    year_ = line_edit(this, "yearEdit", kYear);
    label(this, "年", kYearUnit);
    month_ = line_edit(this, "monthEdit", kMonth);
    label(this, "月", kMonthUnit);
    day_ = line_edit(this, "dayEdit", kDay);
    label(this, "日", kDayUnit);
    weekday_ = line_edit(this, "weekdayEdit", kWeekday);
    label(this, "曜日", kWeekdayUnit);
    // The date and weekday are shown, never typed.
    for (QLineEdit* e : {year_, month_, day_, weekday_}) {
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignCenter);
    }
    line_label_ = label(this, "", kLineLabel, "lineLabel");
    line_label_->setAlignment(Qt::AlignCenter);
    // The three captions whose background colour_for_row changes per row.
    coloured_labels_[0] = label(this, "手当", kAllowanceCaption, "allowanceLabel");
    allowance_ = line_edit(this, "allowanceEdit", kAllowance);
    coloured_labels_[1] = label(this, " 円　　売上", kSalesCaption, "salesLabel");
    sales_ = line_edit(this, "salesEdit", kSales);
    coloured_labels_[2] = label(this, " 円", kSalesUnit, "salesUnitLabel");
    allowance_->setAlignment(Qt::AlignRight);
    sales_->setAlignment(Qt::AlignRight);
    auto* amounts = new QPushButton("更新", this);
    amounts->setObjectName("updateAmountsButton");
    amounts->setGeometry(px(kAmountsUpdate));
    connect(amounts, &QPushButton::clicked, this, &TimeEntryDialog::update_amounts);
    line_check_ = new QCheckBox("ﾗｲﾝ入力", this);
    line_check_->setObjectName("lineInputCheck");
    line_check_->setGeometry(px(kLineCheck));
    connect(line_check_, &QCheckBox::toggled, this, &TimeEntryDialog::line_input_toggled);
    auto* close_button = new QPushButton("閉じる", this);
    close_button->setObjectName("closeButton");
    close_button->setGeometry(px(kClose));
    connect(close_button, &QPushButton::clicked, this, &QWidget::close);
    close_on_escape(this);

    // Left column: the member.
    member_label_ = label(this, "メンバー", kMemberCaption, "memberLabel");
    member_label_->setAlignment(Qt::AlignCenter);
    select_ = new QPushButton("メンバー選択", this);
    select_->setObjectName("selectMemberButton");
    select_->setGeometry(px(kSelect));
    connect(select_, &QPushButton::clicked, this, &TimeEntryDialog::select_member);
    member_ = line_edit(this, "memberEdit", kMember);
    members_ = new QListWidget(this);
    members_->setObjectName("memberList");
    members_->setGeometry(px(kMembers));

    // The four frames, one per period: "period1Frame" .. "period4Frame" and their controls.
    const char* const titles[] = {"時間入力１", "時間入力２", "時間入力３", "時間入力４"};
    const char* const list_names[] = {"StartHourList", "StartMinuteList", "EndHourList",
                                      "EndMinuteList"};
    // Each frame's box gets this dialog as event filter, so a double click on it takes over the
    // line; the buttons pass the 1-based frame number f + 1, with clear true for クリア.
    for (int f = 0; f < 4; ++f) {
        Frame& fr = frames_[f];
        const QString period = QString("period%1").arg(f + 1);
        fr.box = new QGroupBox(QString::fromUtf8(titles[f]), this);
        fr.box->setObjectName(period + "Frame");
        fr.box->setGeometry(px(QRect(QPoint(kFrameX[f], kFrameY[f]), kFrameSize)));
        fr.box->installEventFilter(this);
        label(fr.box, "開始時刻", kStartCaption);
        label(fr.box, "終了時刻", kEndCaption);
        fr.update = new QPushButton("更新", fr.box);
        fr.update->setObjectName(period + "UpdateButton");
        fr.update->setGeometry(px(kFrameUpdate));
        fr.clear = new QPushButton("クリア", fr.box);
        fr.clear->setObjectName(period + "ClearButton");
        fr.clear->setGeometry(px(kFrameClear));
        connect(fr.update, &QPushButton::clicked, this,
                [this, f] { update_frame_clicked(f + 1, false); });
        connect(fr.clear, &QPushButton::clicked, this,
                [this, f] { update_frame_clicked(f + 1, true); });
        for (int i = 0; i < 4; ++i) {
            auto* c = new HourList(fr.box);
            c->setObjectName(period + list_names[i]);
            c->setGeometry(px(kListX[i]), px(kListY), px(kListWidth[i]), px(kListHeight));
            fr.lists[i] = c;
            // Minute lists (1 and 3) are filled once here; hour lists (0 and 2) depend on
            // day_start and are filled by rebuild_hour_lists.
            if (i == 1 || i == 3) c->addItems(minute_items());
        }
        label(fr.box, "：", kStartColon);
        label(fr.box, "～", kTilde)->setAlignment(Qt::AlignCenter);
        label(fr.box, "：", kEndColon);
        fr.underline = new QFrame(fr.box);
        fr.underline->setObjectName(period + "Underline");
        fr.underline->setGeometry(px(kUnderline));
    }
}

// Refills every frame's hour lists for the current day_start; the last frame's end list is built
// with the flag f == 3.
void TimeEntryDialog::rebuild_hour_lists() {
    const float day_start = ctx_.session.options.day_start;
    for (int f = 0; f < 4; ++f) {
        QComboBox* start = frames_[f].lists[0];
        QComboBox* end = frames_[f].lists[2];
        const int start_at = start->currentIndex();
        const int end_at = end->currentIndex();
        start->clear();
        start->addItems(start_hour_items(day_start));
        end->clear();
        end->addItems(end_hour_items(day_start, f == 3));
        // Each list keeps its chosen index across the refill; an index at or past the new count,
        // or -1 before, becomes -1, no choice.
        start->setCurrentIndex(start_at < start->count() ? start_at : -1);
        end->setCurrentIndex(end_at < end->count() ? end_at : -1);
    }
}

// frame is 1-based: frame 1 reads frames_[0]. Gives current indices, -1 where nothing is chosen.
FrameLists TimeEntryDialog::frame_lists(int frame) const {
    const auto& l = frames_[frame - 1].lists;
    return {l[0]->currentIndex(), l[1]->currentIndex(), l[2]->currentIndex(), l[3]->currentIndex()};
}

void TimeEntryDialog::set_frame_lists(int frame, const FrameLists& f) {
    const auto& l = frames_[frame - 1].lists;
    l[0]->setCurrentIndex(f.start_hour);
    l[1]->setCurrentIndex(f.start_minute);
    l[2]->setCurrentIndex(f.end_hour);
    l[3]->setCurrentIndex(f.end_minute);
}

// For each period k from 1, the stored start and end times of the slot are turned into list
// indices by lists_for.
void TimeEntryDialog::show_stored_periods() {
    const SlotId s = slot();
    const WeekRoster& r = ctx_.session.roster;
    for (int k = 1; k <= kPeriods; ++k) {
        set_frame_lists(
            k, lists_for(r.start(s.weekday_index, s.n(), k), r.end(s.weekday_index, s.n(), k)));
    }
}

void TimeEntryDialog::colour_for_row() {
    // Every colour below is picked by this one test: blue rows get one set, all other colours the
    // other.
    const bool blue = slot().colour == kBlue;
    const QColor list_bg = blue ? QColor(192, 255, 255) : QColor(255, 192, 255);
    const QColor text = blue ? QColor(Qt::blue) : QColor(Qt::red);
    const QColor label_bg = blue ? QColor(0, 255, 255) : QColor(255, 192, 255);
    const QColor line = blue ? QColor(0, 0, 255) : QColor(255, 0, 0);
    const QColor member_bg = blue ? QColor(220, 220, 255) : QColor(255, 220, 220);
    for (Frame& f : frames_) {
        for (QComboBox* c : f.lists)
            c->setStyleSheet("QComboBox { background: " + rgb(list_bg) + "; }");
        f.underline->setStyleSheet("background: " + rgb(line) + ";");
        // The underline is a bare QFrame; autofill makes its style-sheet background paint.
        f.underline->setAutoFillBackground(true);
    }
    members_->setStyleSheet("color: " + rgb(text) + ";");
    member_->setStyleSheet("color: " + rgb(text) + ";");
    for (QLabel* l : coloured_labels_) l->setStyleSheet("background: " + rgb(label_bg) + ";");
    line_label_->setStyleSheet("background: " + rgb(label_bg) + ";");
    line_check_->setStyleSheet("background: " + rgb(label_bg) + ";");
    member_label_->setStyleSheet("background: " + rgb(member_bg) + ";");
    select_->setStyleSheet("background: " + rgb(member_bg) + ";");
}

void TimeEntryDialog::open_on_slot(const EditedSlot& edited) {
    const Session& s = ctx_.session;
    edited_ = edited;
    const int panel = edited.panel;
    const int colour = edited.slot.colour;
    const int row_index = edited.slot.row_index;
    // Periods and colours are set before the window is shown.
    show_stored_periods();
    colour_for_row();
    const int weekday = edited.weekday_index();
    const QDate date = s.roster.day(weekday);
    year_->setText(QString::number(date.year()));
    month_->setText(QString::number(date.month()));
    day_->setText(QString::number(date.day()));

    members_->clear();
    // At least one name row even when count is 0, at most kMaxMembers: a count of 0 still adds
    // names[0].
    for (int i = 0; i < std::clamp(s.members.count, 1, kMaxMembers); ++i) {
        members_->addItem(s.members.names[i]);
    }
    // The clear entry is always the last row, which select_member reads as an empty name.
    members_->addItem(kClearName);

    member_->setText(view_.slot_name_box(panel, colour, row_index));
    weekday_->setText(weekday_letter(weekday));
    // Weekday index 0 is red, 6 blue, others black.
    weekday_->setStyleSheet(QString("color: %1;")
                                .arg(weekday == 0   ? "red"
                                     : weekday == 6 ? "blue"
                                                    : "black"));

    show();
    line_label_->clear();
    // placed_ is set only after the first placement and cleared in closeEvent, so later slots of
    // the same opening leave the window where the user moved it.
    if (!placed_) {
        const QRect main = view_.main_frame();
        const int offset = panel == 0                        ? kPlaceBelowTop
                           : panel == 2                      ? kPlaceBelowBottom
                           : row_index > kMiddleUpperLastRow ? kPlaceMiddleLowerRows
                                                             : kPlaceMiddleUpperRows;
        move(main.left(), main.top() + px(offset));
    }
    // Amounts are per slot index of weekday and row; 'g' with 7 significant digits shows 1500 as
    // "1500" and 1234567.8 as "1234568".
    const int index = slot_index(weekday, edited.weekday_row());
    allowance_->setText(QString::number(double(s.roster.line_allowances[index]), 'g', 7));
    sales_->setText(QString::number(double(s.roster.line_sales[index]), 'g', 7));
    placed_ = true;
    raise();
    activateWindow();
    line_check_->setChecked(false);
    // Also set directly, since toggled fires only when the check state changes.
    line_input_ = false;
}

void TimeEntryDialog::show_message(const EntryMessage& m) {
    // Error maps to the error icon, every other message icon to a warning.
    ctx_.boxes.show(this, m.title, m.text, m.icon == MsgIcon::Error ? Icon::Error : Icon::Warning,
                    Buttons::Ok);
}

void TimeEntryDialog::select_member() {
    QListWidgetItem* chosen = members_->currentItem();
    // Needs a current row that is also selected; a current row without selection is refused too.
    if (!chosen || !chosen->isSelected()) {
        ctx_.boxes.show(
            this, kTitleDefault,
            QStringLiteral("メンバーが選択されていません。下のリストから選択して下さい。"),
            Icon::None, Buttons::Ok);
        return;
    }
    // Overwriting asks only when the name box holds non-blank text; Cancel leaves everything
    // unchanged.
    if (!member_->text().trimmed().isEmpty() &&
        ctx_.boxes.show(this, kTitleDefault,
                        QStringLiteral("すでにメンバーが入力されています。書き換えていいですか？"),
                        Icon::None, Buttons::OkCancel) != Answer::Ok) {
        return;
    }
    // The last row is the clear entry and gives an empty name.
    const QString name =
        members_->row(chosen) == members_->count() - 1 ? QString() : chosen->text();
    const SlotId s = slot();
    // Shown only once yobimem.dat holds it. The roster first: the main window counts its check
    // findings when the name box changes.
    Session& session = ctx_.session;
    const WeekRoster before = session.roster;
    session.roster.line_names[slot_index(s.weekday_index, s.n())] = name;
    if (!ctx_.store(this, DataFile::Yobimem)) {
        // The store failed: the roster goes back to before and the name box is left untouched.
        session.roster = before;
        return;
    }
    member_->setText(name);
    view_.set_slot_name_box(edited_.panel, s.colour, s.row_index, name);
    session.history.record(step_name::kMemberChoice, before, session.roster, {DataFile::Yobimem});
}

void TimeEntryDialog::redraw_with_highlight() {
    const SlotId s = slot();
    view_.redraw_with_highlight(edited_.panel, s.colour, s.row_index);
}

void TimeEntryDialog::update_frame_clicked(int frame, bool clear) {
    std::array<FrameLists, 4> lists{};
    // All four frames as the user left them, kept to restore if nothing can be written.
    for (int k = 1; k <= 4; ++k) lists[k - 1] = frame_lists(k);
    Session& s = ctx_.session;
    const WeekRoster before = s.roster;
    const UpdateResult r = update_frame(s.roster, slot(), frame, clear, lists, s.options.day_start,
                                        s.options.time_unit);
    // The click's pieces (the day's, then the next day's) go into memory one at a time, each as
    // time.dat takes it, so that memory never holds a piece the file lacks.
    const WeekRoster accepted = s.roster;
    // accepted holds the whole result; the roster returns to before so pieces can be applied one
    // by one.
    s.roster = before;
    // The clicked frame is cleared before any write, and stays cleared if a later write fails
    // after one succeeded.
    if (clear) set_frame_lists(frame, cleared_lists());
    bool stored = false;
    bool failed = false;
    for (const EntryEvent& e : r.events) {
        if (e.kind == EntryEvent::Message) {
            // Messages are shown in event order, between the writes.
            show_message(e.message);
            continue;
        }
        const WeekRoster written = s.roster;
        for (const int i : {start_index(e.slot.weekday_index, e.slot.n(), e.period),
                            end_index(e.slot.weekday_index, e.slot.n(), e.period)}) {
            // Each piece copies only its own period's start and end times from accepted.
            s.roster.period_times[i] = accepted.period_times[i];
        }
        if (!ctx_.store(this, DataFile::Time)) {
            // Only this piece is undone; pieces already written stay in memory and on disk.
            s.roster = written;
            failed = true;
            break;
        }
        stored = true;
        redraw_with_highlight();
        line_check_->setChecked(false);
        line_label_->clear();
    }
    if (failed && !stored) {
        // Nothing of an accepted click could be written: the lists as the user left them.
        for (int k = 1; k <= 4; ++k) set_frame_lists(k, lists[k - 1]);
        return;
    }
    // One click is one step, the next day's piece included. Once time.dat was written the
    // change is on disk and can be undone, even when a later write of the click failed.
    if (stored) s.history.record(step_name::kTimeEntry, before, s.roster, {DataFile::Time});
    // With no stored piece and no failure, e.g. only messages, no history step is made; r.blank
    // then leaves the lists as they are.
    if (r.blank) return;
    for (int k = 1; k <= 4; ++k) set_frame_lists(k, r.lists[k - 1]);
}

void TimeEntryDialog::update_amounts() {
    Session& s = ctx_.session;
    const WeekRoster before = s.roster;
    // The texts as typed, put back if the store fails.
    const QString typed_allowance = allowance_->text();
    const QString typed_sales = sales_->text();
    const int index = slot_index(edited_.weekday_index(), edited_.weekday_row());
    const AmountResult allowance = allowance_from_text(allowance_->text());
    allowance_->setText(allowance.text);
    // The cleaned text is shown and its value stored even when a warning comes with it.
    if (allowance.message) ctx_.boxes.warning(this, *allowance.message);
    s.roster.line_allowances[index] = allowance.value;
    const AmountResult sales = sales_from_text(sales_->text());
    sales_->setText(sales.text);
    if (sales.message) ctx_.boxes.warning(this, *sales.message);
    s.roster.line_sales[index] = sales.value;
    // Both amounts go into one store and one history step.
    if (!ctx_.store(this, DataFile::Teabua)) {
        // As typed, for another try.
        s.roster = before;
        allowance_->setText(typed_allowance);
        sales_->setText(typed_sales);
        return;
    }
    s.history.record(step_name::kAmounts, before, s.roster, {DataFile::Teabua});
}

void TimeEntryDialog::line_input_toggled(bool on) {
    line_input_ = on;
    // Turning line input off while the window is shown redraws the slot's highlight.
    if (!on && isVisible()) redraw_with_highlight();
}

void TimeEntryDialog::set_line_label(const QString& text) { line_label_->setText(text); }

QString TimeEntryDialog::line_label() const { return line_label_->text(); }

void TimeEntryDialog::take_over_line(int frame) {
    // Taking over needs line input on; the line label's text is parsed by take_over with
    // day_start, and no result gives a warning.
    if (!line_check_->isChecked()) {
        ctx_.boxes.warning(this, QStringLiteral("ライン入力モードでありません。"));
        return;
    }
    const std::optional<FrameLists> f =
        take_over(line_label_->text(), ctx_.session.options.day_start);
    if (!f) {
        ctx_.boxes.warning(this, QStringLiteral("データがありません。"));
        return;
    }
    set_frame_lists(frame, *f);
}

bool TimeEntryDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (int f = 0; f < 4; ++f) {
            // A double click on any of the four frame boxes is consumed and fills that frame;
            // every other event goes on to QWidget.
            if (watched == frames_[f].box) {
                take_over_line(f + 1);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TimeEntryDialog::closeEvent(QCloseEvent* event) {
    // Panels are redrawn on close and placed_ cleared, so the next open_on_slot places the window
    // against the main window again.
    view_.redraw_panels();
    placed_ = false;
    event->accept();
}

}  // namespace hm::ui
