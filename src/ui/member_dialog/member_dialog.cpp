/*
 * Maintains the member registry in a non-modal dialog: names are registered, renamed, deleted or
 * moved to the top, each step writing the data files at once and putting back the earlier state
 * when writing fails. The registry is read through members() and shown twice, as a selectable name
 * list and as read-only pay strings, while tables_ holds each member's parsed pay fields for a
 * paged grid of kGridRows rows chosen by page_. A show driven by the program reloads everything
 * from the registry and centres the dialog. A nested frame holds the early and late hour bands,
 * the overtime threshold and the premium rate, and which of these fields are editable follows the
 * session's overtime mode.
 */
#include "ui/member_dialog/member_dialog.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "core/data_files.h"
#include "core/member_ops.h"
#include "text/width.h"
#include "ui/common/fonts.h"
#include "ui/common/hour_list.h"
#include "ui/common/note_text.h"
#include "ui/common/shown_state.h"
#include "ui/common/titles.h"
#include "ui/member_dialog/member_dialog_parts.h"

namespace hm::ui {

namespace {

const QString kCaption = QStringLiteral("メンバーの登録");
const QString kListHeading = QStringLiteral("メンバー名　賃金別　基本給　 時外　早朝　深夜");

// Grey marks fields that take no typing, white the editable ones; reset_colours switches between
// them.
const QColor kGrey(224, 224, 224);
const QColor kWhite(255, 255, 255);

// Dialog size in twips.
constexpr int kWidth = 11760;
constexpr int kHeight = 9435;

// Pay grid rows and columns (twips inside the frame 個人情報詳細設定).
constexpr int kRowY = 750;
// Rows are 330 apart and 315 high, leaving 15 twips between rows.
constexpr int kRowStep = 330;
constexpr int kRowHeight = 315;
struct Column {
    int x, w;
};
constexpr Column kNameCol{120, 1200};
constexpr Column kTypeCol{1380, 1320};
// The four rate columns in heading order: base pay, overtime, early, late.
constexpr Column kRateCols[4] = {{2880, 900}, {3840, 780}, {4680, 780}, {5520, 780}};
constexpr int kButtonHeight = 375;
constexpr QRect kClose{10440, 8940, 1200, kButtonHeight};
constexpr QRect kAvailability{8760, 8940, 1560, kButtonHeight};

// Frame メンバー登録／削除／変更.
constexpr QRect kRegistryFrame{120, 60, 5520, 3600};
constexpr QRect kNameCaption{120, 285, 1200, 240};
constexpr QRect kNameBox{1320, 255, 2640, 300};
constexpr QRect kFourCharNote{120, 660, 2400, 480};
constexpr QRect kFullWidthNote{2640, 660, 2640, 240};
constexpr QRect kMemberListCaption{120, 1185, 1800, 240};
constexpr QRect kMemberList{120, 1440, 2400, 2040};
constexpr QRect kFirstRegistryButton{2640, 1440, 1080, 360};  // then one below the other
// With 360-high buttons this leaves 60 twips between them; the fifth starts at 1440 + 4 × 420 =
// 3120 and ends at 3480, inside the 3600-high frame.
constexpr int kRegistryButtonStep = 420;
constexpr QRect kCheckListNote{3840, 1440, 1560, 1200};

// Frame 登録内容の確認.
constexpr QRect kListFrame{5760, 60, 5880, 3600};
constexpr QRect kListHeadingBox{120, 285, 5640, 240};
constexpr QRect kPayList{120, 540, 5640, 2940};

// Frame 個人情報詳細設定: headings above the grid, the page buttons below it.
constexpr QRect kPayFrame{120, 3780, 11520, 5040};
// Starts over the first rate column, and its 3420 width runs from 2880 to the end of the
// late-night column at 5520 + 780 = 6300.
constexpr QRect kRatesCaption{kRateCols[0].x, 240, 3420, 240};
constexpr int kHeadingY = 480;
constexpr int kHeadingHeight = 240;
// The type heading is wider than its lists; it takes the gap on either side.
constexpr QRect kTypeHeading{kTypeCol.x - 30, kHeadingY, kTypeCol.w + 180, kHeadingHeight};
constexpr int kPageY = 4110;
constexpr QRect kUpdate{120, kPageY, 900, kButtonHeight};
constexpr QRect kNext{1080, kPageY, 1200, kButtonHeight};
constexpr QRect kPrevious{2340, kPageY, 1200, kButtonHeight};
// The 315-high label sits 30 lower than the 375-high buttons, which centres it on them: (375 −
// 315) / 2 = 30.
constexpr QRect kPageLabel{3600, kPageY + 30, 1080, kRowHeight};
constexpr QRect kPageCaption{4710, kPageY + 30, 1500, kRowHeight};
constexpr QRect kHalfWidthNote{120, 4590, 2400, 240};
constexpr QRect kPrint{4560, 4560, 1680, kButtonHeight};

// Frame 時間帯・時間外設定 inside it: two bands of lists, threshold and premium.
constexpr QRect kBandFrame{6480, 240, 4920, 4200};
// These positions are inside the band frame, which itself sits inside the pay frame at x 6480.
constexpr QRect kEarlyCaption{120, 300, 2400, 240};
constexpr int kEarlyY = 570;
constexpr QRect kLateCaption{120, 1020, 2400, 240};
constexpr int kLateY = 1290;
constexpr Column kBandStartHour{240, 840};
constexpr Column kBandStartColon{1080, 150};
constexpr Column kBandStartQuarter{1230, 720};
constexpr Column kBandTilde{1980, 240};
constexpr Column kBandEndHour{2250, 840};
constexpr Column kBandEndColon{3090, 150};
constexpr Column kBandEndQuarter{3240, 720};
constexpr QRect kThresholdCaption{120, 1740, 2400, 240};
constexpr QRect kThreshold{240, 2010, 600, kRowHeight};
constexpr QRect kThresholdUnit{900, 2010, 3900, kRowHeight};
constexpr QRect kPremiumCaption{120, 2460, 2400, 240};
constexpr QRect kPremium{240, 2730, 600, kRowHeight};
constexpr QRect kPremiumUnit{900, 2730, 2400, kRowHeight};
constexpr QRect kBandHalfWidthNote{120, 3180, 3000, 240};
constexpr QRect kBandUpdateNote{120, 3450, 3240, 480};
constexpr QRect kBandUpdate{3480, 3540, 1200, kButtonHeight};

// A grid or band cell: a column at height y.
constexpr QRect cell(const Column& c, int y, int height = kRowHeight) {
    return {c.x, y, c.w, height};
}

// indexed("rowNameEdit", 3) gives "rowNameEdit_3"; the grid widgets are named by row this way.
QString indexed(const char* name, int i) { return QString("%1_%2").arg(name).arg(i); }

QLabel* label(QWidget* parent, const QString& text, const QRect& twips, bool wrap = false) {
    // A wrapped note is shown as its sentence; the frame breaks its lines.
    auto* l = new QLabel(wrap ? note_sentence(text) : text, parent);
    l->setGeometry(px(twips));
    l->setWordWrap(wrap);
    // Notes hang from their top; single lines are centred vertically.
    l->setAlignment(Qt::AlignLeft | (wrap ? Qt::AlignTop : Qt::AlignVCenter));
    return l;
}

QLineEdit* edit(QWidget* parent, const QString& name, const QRect& twips) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(px(twips));
    return e;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption,
                    const QRect& twips) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(px(twips));
    // Enter in a text box must not press a button nobody chose.
    b->setAutoDefault(false);
    return b;
}

// A drop-down list; the band lists take typed hours and minutes.
template <class List = QComboBox>
QComboBox* combo(QWidget* parent, const QString& name, const QStringList& items,
                 const QRect& twips) {
    // List must derive from QComboBox, since the pointer is returned as one; combo<HourList>
    // builds the band lists.
    auto* c = new List(parent);
    c->setObjectName(name);
    c->addItems(items);
    c->setGeometry(px(twips));
    return c;
}

QGroupBox* frame(QWidget* parent, const QString& name, const QString& title, const QRect& twips) {
    auto* f = new QGroupBox(title, parent);
    f->setObjectName(name);
    f->setGeometry(px(twips));
    return f;
}

}  // namespace

// Changes only the Base role, the colour behind a line edit's text; unlike the helpers around it,
// the function has external linkage.
void set_pay_background(QLineEdit* e, const QColor& colour) {
    QPalette p = e->palette();
    p.setColor(QPalette::Base, colour);
    e->setPalette(p);
}

namespace {

// Pads to two digits before making them full width, so 5 becomes the full-width form of "05".
QString two_digits(int v) { return text::to_full_width(QString("%1").arg(v, 2, 10, QChar('0'))); }

// Hour list items "　００": an ideographic space and the clock hour in full-width digits.
QStringList hour_items(int first, int count) {
    QStringList items;
    // The hour wraps at 24: hour_items(22, 4) lists 22, 23, 00 and 01.
    for (int h = first; h < first + count; ++h) items << QStringLiteral("　") + two_digits(h % 24);
    return items;
}

QStringList quarter_items() {
    QStringList items;
    // kQuarters items at 15-minute steps: 00, 15, 30 and so on.
    for (int q = 0; q < kQuarters; ++q) items << two_digits(q * 15);
    return items;
}

}  // namespace

// Builds the three frames, then the close and availability buttons; the availability button stays
// hidden until set_open_availability gets a callable.
MemberDialog::MemberDialog(Context ctx, std::function<void()> reset_view, QWidget* parent)
    : QDialog(parent), ctx_(ctx), reset_view_(std::move(reset_view)) {
    setObjectName("memberDialog");
    setWindowTitle(kCaption);
    setModal(false);
    setFont(make_font(kPGothic, 9));
    setFixedSize(px(kWidth), px(kHeight));
    build_registry_frame();
    build_list_frame();
    build_pay_frame();
    auto* close = button(this, "closeButton", QStringLiteral("閉じる"), kClose);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    availability_button_ =
        button(this, "availabilityButton", QStringLiteral("希望シフト..."), kAvailability);
    availability_button_->hide();
    connect(availability_button_, &QPushButton::clicked, this, [this] {
        if (open_availability_) open_availability_();
    });
}

void MemberDialog::set_open_availability(std::function<void()> open) {
    open_availability_ = std::move(open);
    // An empty function hides the button again, and the click handler also checks before calling.
    availability_button_->setVisible(bool(open_availability_));
}

void MemberDialog::build_registry_frame() {
    QGroupBox* f =
        frame(this, "registryFrame", QStringLiteral("メンバー登録／削除／変更"), kRegistryFrame);
    label(f, QStringLiteral("    入力／変更"), kNameCaption);
    name_edit_ = edit(f, "nameEdit", kNameBox);
    label(f, QStringLiteral("※名前は、左から４文字のみが      有効です。"), kFourCharNote, true);
    label(f, QStringLiteral("※名前は全角入力。"), kFullWidthNote);
    label(f, QStringLiteral("メンバーリスト"), kMemberListCaption);
    member_list_ = new QListWidget(f);
    member_list_->setObjectName("memberList");
    member_list_->setSelectionMode(QAbstractItemView::SingleSelection);
    member_list_->setGeometry(px(kMemberList));

    // Each button is tied to a member function through this table and placed kRegistryButtonStep
    // below the previous one.
    const struct {
        const char* name;
        const char* caption;
        void (MemberDialog::*slot)();
    } buttons[] = {{"registerButton", "登録", &MemberDialog::register_member},
                   {"selectForChangeButton", " 変更選択", &MemberDialog::select_for_change},
                   {"renameButton", "更新", &MemberDialog::rename_member},
                   {"deleteButton", "削除", &MemberDialog::delete_member},
                   {"moveButton", "移動", &MemberDialog::move_member}};
    QRect at = kFirstRegistryButton;
    for (const auto& b : buttons) {
        QPushButton* w = button(f, b.name, QString::fromUtf8(b.caption), at);
        connect(w, &QPushButton::clicked, this, b.slot);
        at.translate(0, kRegistryButtonStep);
    }
    label(f, QStringLiteral("※登録後は、左のリストボックス        で入力内容を確認して下さい。"),
          kCheckListNote, true);
}

void MemberDialog::build_list_frame() {
    QGroupBox* f = frame(this, "payListFrame", QStringLiteral("登録内容の確認"), kListFrame);
    QLabel* heading = label(f, kListHeading, kListHeadingBox);
    heading->setFont(make_font(kGothic, 9));
    pay_list_ = new QListWidget(f);
    pay_list_->setObjectName("payList");
    pay_list_->setFont(make_font(kGothic, 9));
    // Display only: the pay strings use the same Gothic font as the heading above them.
    pay_list_->setSelectionMode(QAbstractItemView::NoSelection);
    pay_list_->setGeometry(px(kPayList));
}

void MemberDialog::build_pay_frame() {
    QGroupBox* f = frame(this, "payFrame", QStringLiteral("個人情報詳細設定"), kPayFrame);
    label(f, QStringLiteral("時給の設定(単位：円)"), kRatesCaption);
    label(f, QStringLiteral("メンバー名"), cell(kNameCol, kHeadingY, kHeadingHeight));
    label(f, QStringLiteral("時給･固定･別勘定"), kTypeHeading);
    const char* const headings[] = {"基本給", "時間外", "早朝", "深夜"};
    for (int c = 0; c < 4; ++c) {
        label(f, QString::fromUtf8(headings[c]), cell(kRateCols[c], kHeadingY, kHeadingHeight))
            ->setAlignment(Qt::AlignCenter);
    }

    QStringList types;
    // One type entry per pay type, so a list index is the type number that fill_grid clamps into
    // range.
    for (int t = 0; t < kPayTypes; ++t) types << pay_type_grid_label(t);
    const char* const rate_names[] = {"basePayEdit", "overtimePayEdit", "earlyPayEdit",
                                      "latePayEdit"};
    // Each grid row: a grey read-only name, a pay type list and four rate boxes, all named with
    // the row index.
    for (int i = 0; i < kGridRows; ++i) {
        const int y = kRowY + kRowStep * i;
        row_names_[i] = edit(f, indexed("rowNameEdit", i), cell(kNameCol, y));
        row_names_[i]->setReadOnly(true);
        set_pay_background(row_names_[i], kGrey);
        pay_types_[i] = combo(f, indexed("payTypeList", i), types, cell(kTypeCol, y));
        for (int c = 0; c < 4; ++c) {
            rates_[i][c] = edit(f, indexed(rate_names[c], i), cell(kRateCols[c], y));
        }
    }

    connect(button(f, "updatePayButton", QStringLiteral("更新"), kUpdate), &QPushButton::clicked,
            this, &MemberDialog::update_page);
    connect(button(f, "nextPageButton", QStringLiteral("次のﾒﾝﾊﾞｰ"), kNext), &QPushButton::clicked,
            this, [this] { change_page(true); });
    connect(button(f, "previousPageButton", QStringLiteral("前のﾒﾝﾊﾞｰ"), kPrevious),
            &QPushButton::clicked, this, [this] { change_page(false); });
    // Read-only and outside the focus order; fill_grid writes page_label(page_) into it.
    page_range_ = edit(f, "pageRangeEdit", kPageLabel);
    page_range_->setReadOnly(true);
    page_range_->setFocusPolicy(Qt::NoFocus);
    label(f, QStringLiteral("のﾒﾝﾊﾞｰです。"), kPageCaption);
    label(f, QStringLiteral("※数値は半角入力。"), kHalfWidthNote);
    connect(button(f, "printButton", QStringLiteral("個人情報印刷"), kPrint), &QPushButton::clicked,
            this, &MemberDialog::print_list);

    // The band frame is built inside the pay frame, so its coordinates are relative to it.
    build_band_frame(f);
}

void MemberDialog::build_band_frame(QWidget* parent) {
    QGroupBox* f = frame(parent, "bandFrame", QStringLiteral("時間帯・時間外設定"), kBandFrame);
    const QStringList quarters = quarter_items();
    // One band: start hour, "：", start minutes, "～", end hour, "：", end minutes. The lists
    // are "earlyStartHourList" .. "lateEndMinuteList".
    const auto band = [&](const QString& name, int y, int start, int end,
                          const QStringList& start_hours, const QStringList& end_hours) {
        // band_lists_ takes the start and end hours at start and end and their minutes two further
        // on: early uses 0, 1, 2, 3 for start hour, end hour, start minutes, end minutes, late
        // uses 4 to 7 in the same order, the order load() fills from band_lists().
        band_lists_[start] =
            combo<HourList>(f, name + "StartHourList", start_hours, cell(kBandStartHour, y));
        label(f, QStringLiteral("："), cell(kBandStartColon, y));
        band_lists_[start + 2] =
            combo<HourList>(f, name + "StartMinuteList", quarters, cell(kBandStartQuarter, y));
        label(f, QStringLiteral("～"), cell(kBandTilde, y));
        band_lists_[end] =
            combo<HourList>(f, name + "EndHourList", end_hours, cell(kBandEndHour, y));
        label(f, QStringLiteral("："), cell(kBandEndColon, y));
        band_lists_[end + 2] =
            combo<HourList>(f, name + "EndMinuteList", quarters, cell(kBandEndQuarter, y));
    };
    label(f, QStringLiteral("早朝時間帯設定"), kEarlyCaption);
    // Early start and end hours both list kEarlyHours hours from 00.
    band("early", kEarlyY, 0, 1, hour_items(0, kEarlyHours), hour_items(0, kEarlyHours));
    label(f, QStringLiteral("深夜時間帯設定"), kLateCaption);
    // Late hours begin at their own bases and wrap past midnight through hour_items.
    band("late", kLateY, 4, 5, hour_items(kLateStartBase, kLateStartHours),
         hour_items(kLateEndBase, kLateEndHours));

    label(f, QStringLiteral("時間外設定"), kThresholdCaption);
    threshold_ = edit(f, "overtimeThresholdEdit", kThreshold);
    label(f, QStringLiteral("時間以上は時間外。（5～8時間で入力)"), kThresholdUnit);
    // Kept with premium_unit_ so reset_colours can grey them out when overtime is paid by amount.
    premium_label_ = label(f, QStringLiteral("時間外割増率"), kPremiumCaption);
    premium_label_->setObjectName("premiumLabel");
    premium_ = edit(f, "premiumRateEdit", kPremium);
    premium_unit_ = label(f, QStringLiteral("倍   (例：1.25倍)"), kPremiumUnit);
    premium_unit_->setObjectName("premiumUnitLabel");
    label(f, QStringLiteral("※半角文字で入力。"), kBandHalfWidthNote);
    label(f, QStringLiteral("※入力後、更新ボタンをクリック　 のこと。"), kBandUpdateNote, true);
    connect(button(f, "updateBandsButton", QStringLiteral("更新"), kBandUpdate),
            &QPushButton::clicked, this, &MemberDialog::band_update);
}

void MemberDialog::showEvent(QShowEvent* event) {
    // Only a show driven by the program, such as show() from the main window, reloads and
    // recentres; a spontaneous one from the window system keeps what the user typed. Qt sends no
    // show event when show() meets a dialog already visible.
    if (!event->spontaneous()) {
        load();
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                                            screen->availableGeometry()));
        }
    }
    QDialog::showEvent(event);
}

void MemberDialog::load() {
    const MemberRegistry& m = members();
    // tables_ and page_ are set before fill_grid, which reads both.
    tables_ = parse_pay_tables(m);
    name_edit_->clear();
    refresh_lists(kNoMember);
    page_ = 0;
    fill_grid();
    threshold_->setText(plain_number(m.bands.overtime_threshold));
    premium_->setText(plain_number(m.bands.overtime_premium));
    const BandLists lists = band_lists(m.bands);
    // Each band list takes the index band_lists() worked out for the same position.
    for (int i = 0; i < kBandLists; ++i) band_lists_[i]->setCurrentIndex(lists[i]);
    update_stopped_ = 0;
    reset_colours();
}

void MemberDialog::refresh_lists(int select) {
    const MemberRegistry& m = members();
    member_list_->clear();
    pay_list_->clear();
    // Both lists are rebuilt in registry order, so a row number in either is the member's index.
    for (int i = 0; i < m.count; ++i) {
        member_list_->addItem(m.names[i]);
        pay_list_->addItem(m.pay_strings[i]);
    }
    // A select outside the rebuilt rows leaves nothing selected.
    if (select >= 0 && select < member_list_->count()) member_list_->setCurrentRow(select);
}

void MemberDialog::fill_grid() {
    const MemberRegistry& m = members();
    // Row i of page p shows member p × kGridRows + i; rows past rows_on_page are blanked and
    // disabled.
    const int rows = rows_on_page(m.count, page_);
    for (int i = 0; i < kGridRows; ++i) {
        const bool used = i < rows;
        const int e = page_ * kGridRows + i;
        const PayFields* t = used ? &tables_[e] : nullptr;
        row_names_[i]->setText(used ? m.names[e] : QString());
        // A row without a member takes no input: the update would ignore it.
        pay_types_[i]->setEnabled(used);
        // A stored type outside 0..kPayTypes−1 is clamped, so kPayTypes itself shows as the last
        // type; −1 leaves an empty row's list blank.
        pay_types_[i]->setCurrentIndex(used ? std::clamp(t->type, 0, kPayTypes - 1) : -1);
        const QString texts[4] = {
            used ? t->base_pay : QString(), used ? t->overtime_rate : QString(),
            used ? t->early_rate : QString(), used ? t->late_night_rate : QString()};
        for (int c = 0; c < 4; ++c) {
            rates_[i][c]->setText(texts[c]);
            rates_[i][c]->setEnabled(used);
        }
    }
    page_range_->setText(page_label(page_));
}

void MemberDialog::reset_colours() {
    // Overtime mode 1 pays overtime by amount: the overtime column is editable and the premium
    // rate is grey and read-only; any other mode reverses both.
    const bool by_amount = ctx_.session.options.overtime_mode == 1;
    for (int i = 0; i < kGridRows; ++i) {
        // Every rate box returns to white first, clearing any colour left on it.
        for (int c = 0; c < 4; ++c) set_pay_background(rates_[i][c], kWhite);
        rates_[i][1]->setReadOnly(!by_amount);
        if (!by_amount) set_pay_background(rates_[i][1], kGrey);
    }
    premium_->setReadOnly(by_amount);
    set_pay_background(premium_, by_amount ? kGrey : kWhite);
    premium_label_->setEnabled(!by_amount);
    premium_unit_->setEnabled(!by_amount);
}

int MemberDialog::selected() const {
    const QList<QListWidgetItem*> items = member_list_->selectedItems();
    // Single selection, so the first selected item is the only one.
    return items.isEmpty() ? kNoMember : member_list_->row(items.first());
}

MemberDialog::Snapshot MemberDialog::snapshot() const { return {members(), ctx_.session.roster}; }

// Puts back both the registry and the roster, since rename and delete may have changed either.
void MemberDialog::restore(const Snapshot& before) {
    members() = before.members;
    ctx_.session.roster = before.roster;
}

void MemberDialog::warn(const QString& text) { ctx_.boxes.warning(this, text); }

bool MemberDialog::confirm(const QString& text) {
    // True only when the user presses OK; any other answer counts as no.
    return ctx_.boxes.show(this, kTitleCaution, text, Icon::Warning, Buttons::OkCancel) ==
           Answer::Ok;
}

void MemberDialog::register_member() {
    MemberRegistry& m = members();
    const QString name = normalise_name(name_edit_->text());
    // A non-empty refusal text is the reason shown, and the registry is then left untouched.
    if (const QString refusal = register_refusal(m, name); !refusal.isEmpty()) {
        warn(refusal);
        return;
    }
    // The selection is remembered because refresh_lists clears and refills the list.
    const int keep = selected();
    const MemberRegistry before = m;
    const int e = hm::register_member(m, name);
    // Both member files are written before anything on screen changes; on failure only the
    // registry is reverted.
    if (!ctx_.store_all(this, {DataFile::Mem, DataFile::Jyoho})) {
        m = before;  // the typed name stays for another try
        return;
    }
    // Only the new member's pay fields are parsed, and the grid jumps to the page holding that
    // member.
    tables_[e] = parse_pay_string(m.pay_strings[e]);
    page_ = page_holding(e);
    refresh_lists(keep);
    fill_grid();
    reset_colours();
    name_edit_->clear();
}

void MemberDialog::select_for_change() {
    const int b = selected();
    if (b == kNoMember) {
        warn(msg::kNoChangeSelected);
        return;
    }
    // Fills the name box with the selected name, ready to be edited and renamed.
    name_edit_->setText(member_list_->item(b)->text());
    reset_colours();
}

void MemberDialog::rename_member() {
    MemberRegistry& m = members();
    const QString name = normalise_name(name_edit_->text());
    const int b = selected();
    if (const QString refusal = rename_refusal(m, b, name); !refusal.isEmpty()) {
        warn(refusal);
        return;
    }
    const Snapshot before = snapshot();
    const QString old_name = m.names[b];
    // The registry is renamed first; whether the roster follows is the user's choice, which adds
    // the roster file to the write.
    hm::rename_member(m, b, name);
    std::vector<DataFile> files;
    const bool in_roster = ctx_.boxes.ask_yes_no(this, kTitleConfirm, msg::kRenameInRoster);
    if (in_roster) {
        rename_in_roster(ctx_.session.roster, old_name, name);
        files.push_back(DataFile::Yobimem);
    }
    // The roster file, when chosen, comes first in the list, ahead of the two member files.
    files.insert(files.end(), {DataFile::Mem, DataFile::Jyoho});
    if (!ctx_.store_all(this, files)) {
        restore(before);  // the grid still shows the page and the texts it showed
        return;
    }
    // Names changed in the roster are not undone; steps from before would put old names back.
    if (in_roster) ctx_.session.history.clear();
    if (in_roster && reset_view_) reset_view_();
    // The renamed member stays selected and its page is shown.
    page_ = page_holding(b);
    refresh_lists(b);
    fill_grid();
    name_edit_->clear();
    reset_colours();
}

void MemberDialog::delete_member() {
    MemberRegistry& m = members();
    const int a = selected();
    if (const QString refusal = delete_refusal(m, a); !refusal.isEmpty()) {
        warn(refusal);
        return;
    }
    // The delete is confirmed first; the roster question that follows only decides whether the
    // roster loses the member too.
    if (!confirm(msg::kConfirmDelete)) return;
    const Snapshot before = snapshot();
    std::vector<DataFile> files;
    const bool in_roster = ctx_.boxes.ask_yes_no(this, kTitleConfirm, msg::kDeleteInRoster);
    if (in_roster) {
        // The roster removal reads m.names[a] before hm::delete_member takes that entry away,
        // which is why it comes first.
        remove_from_roster(ctx_.session.roster, m.names[a]);
        files = {DataFile::Time, DataFile::Yobimem};
    }
    hm::delete_member(m, a);
    files.insert(files.end(), {DataFile::Mem, DataFile::Jyoho});
    if (!ctx_.store_all(this, files)) {
        restore(before);
        return;
    }
    // Names changed in the roster are not undone; steps from before would put old names back.
    if (in_roster) ctx_.session.history.clear();
    if (in_roster && reset_view_) reset_view_();
    // Every pay table is parsed again, since the members after the deleted one move up one index.
    tables_ = parse_pay_tables(m);
    // page_after_delete picks the page from the deleted index and the new count.
    page_ = page_after_delete(a, m.count);
    refresh_lists(kNoMember);
    fill_grid();
    reset_colours();
}

void MemberDialog::move_member() {
    MemberRegistry& m = members();
    const int b = selected();
    if (const QString refusal = move_refusal(m, b); !refusal.isEmpty()) {
        warn(refusal);
        return;
    }
    if (!confirm(msg::kConfirmMove)) return;
    const Snapshot before = snapshot();
    move_to_top(m, b);
    // Written once, with the member already in its new place: the files never lack it.
    if (!ctx_.store_all(this, {DataFile::Mem, DataFile::Jyoho})) {
        restore(before);
        return;
    }
    // The moved member is now first, on page 0, and the later indices shift, so every table is
    // parsed again.
    tables_ = parse_pay_tables(m);
    page_ = 0;
    refresh_lists(kNoMember);
    fill_grid();
    name_edit_->clear();
    reset_colours();
}

void MemberDialog::reject() {
    // The pay strings are public already: every change of them was written and published at
    // once, so closing only has to warn about members still lacking their information.
    if (!pay_information_complete(members())) {
        // Answering no keeps the dialog open; yes shows the warning and closes. QDialog routes
        // Escape and close events, including the close button's close(), through reject().
        if (!ctx_.boxes.ask_yes_no(this, kTitleCaution, kIncompleteQuestion)) return;
        warn(kIncompleteWarning);
    }
    QDialog::reject();
}

}  // namespace hm::ui
