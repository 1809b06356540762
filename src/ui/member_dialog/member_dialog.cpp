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
#include "ui/common/shown_state.h"
#include "ui/common/titles.h"

namespace hm::ui {

namespace {

const QString kCaption = QStringLiteral("メンバーの登録");
const QString kListHeading = QStringLiteral("メンバー名　賃金別　基本給　 時外　早朝　深夜");
const QString kNothingToPrint =
    QStringLiteral("印刷するデータがありません。情報を入力してから印刷してください。");
const QString kConfirmPrint =
    QStringLiteral("個人情報の印刷を実行します。プリンターの準備はＯＫですか？");
const QString kPrintTitle = QStringLiteral("個人情報");

const QColor kGrey(224, 224, 224);
const QColor kWhite(255, 255, 255);
const QColor kLightRed(255, 128, 128);

// Dialog size in twips.
constexpr int kWidth = 11760;
constexpr int kHeight = 9435;

// Pay grid rows and columns (twips inside the frame 個人情報詳細設定).
constexpr int kRowY = 750;
constexpr int kRowStep = 330;
constexpr int kRowHeight = 315;
struct Column {
    int x, w;
};
constexpr Column kNameCol{120, 1200};
constexpr Column kTypeCol{1380, 1320};
constexpr Column kRateCols[4] = {{2880, 900}, {3840, 780}, {4680, 780}, {5520, 780}};
constexpr int kButtonHeight = 375;
constexpr QRect kClose{10440, 8940, 1200, kButtonHeight};

// Frame メンバー登録／削除／変更.
constexpr QRect kRegistryFrame{120, 60, 5520, 3600};
constexpr QRect kNameCaption{120, 285, 1200, 240};
constexpr QRect kNameBox{1320, 255, 2640, 300};
constexpr QRect kFourCharNote{120, 660, 2400, 480};
constexpr QRect kFullWidthNote{2640, 660, 2640, 240};
constexpr QRect kMemberListCaption{120, 1185, 1800, 240};
constexpr QRect kMemberList{120, 1440, 2400, 2040};
constexpr QRect kFirstRegistryButton{2640, 1440, 1080, 360};  // then one below the other
constexpr int kRegistryButtonStep = 420;
constexpr QRect kCheckListNote{3840, 1440, 1560, 1200};

// Frame 登録内容の確認.
constexpr QRect kListFrame{5760, 60, 5880, 3600};
constexpr QRect kListHeadingBox{120, 285, 5640, 240};
constexpr QRect kPayList{120, 540, 5640, 2940};

// Frame 個人情報詳細設定: headings above the grid, the page buttons below it.
constexpr QRect kPayFrame{120, 3780, 11520, 5040};
constexpr QRect kRatesCaption{kRateCols[0].x, 240, 3420, 240};
constexpr int kHeadingY = 480;
constexpr int kHeadingHeight = 240;
// The type heading is wider than its lists; it takes the gap on either side.
constexpr QRect kTypeHeading{kTypeCol.x - 30, kHeadingY, kTypeCol.w + 180, kHeadingHeight};
constexpr int kPageY = 4110;
constexpr QRect kUpdate{120, kPageY, 900, kButtonHeight};
constexpr QRect kNext{1080, kPageY, 1200, kButtonHeight};
constexpr QRect kPrevious{2340, kPageY, 1200, kButtonHeight};
constexpr QRect kPageLabel{3600, kPageY + 30, 1080, kRowHeight};
constexpr QRect kPageCaption{4710, kPageY + 30, 1500, kRowHeight};
constexpr QRect kHalfWidthNote{120, 4590, 2400, 240};
constexpr QRect kPrint{4560, 4560, 1680, kButtonHeight};

// Frame 時間帯・時間外設定 inside it: two bands of lists, threshold and premium.
constexpr QRect kBandFrame{6480, 240, 4920, 4200};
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

QString indexed(const char* name, int i) { return QString("%1_%2").arg(name).arg(i); }

QLabel* label(QWidget* parent, const QString& text, const QRect& twips, bool wrap = false) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(px(twips));
    l->setWordWrap(wrap);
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

void set_background(QLineEdit* e, const QColor& colour) {
    QPalette p = e->palette();
    p.setColor(QPalette::Base, colour);
    e->setPalette(p);
}

QString two_digits(int v) { return text::to_full_width(QString("%1").arg(v, 2, 10, QChar('0'))); }

// Hour list items "　００": an ideographic space and the clock hour in full-width digits.
QStringList hour_items(int first, int count) {
    QStringList items;
    for (int h = first; h < first + count; ++h) items << QStringLiteral("　") + two_digits(h % 24);
    return items;
}

QStringList quarter_items() {
    QStringList items;
    for (int q = 0; q < kQuarters; ++q) items << two_digits(q * 15);
    return items;
}

// The printed member list: two blank lines, the title, a blank line, the heading and one line
// per member, from the top of the page. The painter's units are twips.
void draw_member_list(QPainter& p, const QPaintDevice* device, const QStringList& lines) {
    double y = 0;
    const auto print = [&](const QString& family, double pt, const QString& text) {
        QFont f(family);
        f.setPixelSize(int(std::lround(pt * 20)));  // one point is twenty twips
        p.setFont(f);
        const QFontMetricsF fm(f, device);
        if (!text.isEmpty()) p.drawText(QPointF(0, y + fm.ascent()), text);
        y += fm.height();
    };
    p.setPen(Qt::black);
    print(kMincho, 9, QStringLiteral(" "));
    print(kMincho, 9, QStringLiteral(" "));
    print(kMincho, 11, QStringLiteral("　　　　個人情報"));
    print(kGothic, 10, QString());
    print(kGothic, 10, QStringLiteral("　　　メンバー名  賃金別  基本給　時外　早朝　深夜"));
    for (const QString& line : lines) print(kGothic, 10, QStringLiteral("　　　") + line);
}

}  // namespace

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
    auto* close = button(this, "cmdCancel", QStringLiteral("閉じる"), kClose);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

void MemberDialog::build_registry_frame() {
    QGroupBox* f =
        frame(this, "Frame1", QStringLiteral("メンバー登録／削除／変更"), kRegistryFrame);
    label(f, QStringLiteral("    入力／変更"), kNameCaption);
    text1_ = edit(f, "Text1", kNameBox);
    label(f, QStringLiteral("※名前は、左から４文字のみが      有効です。"), kFourCharNote, true);
    label(f, QStringLiteral("※名前は全角入力。"), kFullWidthNote);
    label(f, QStringLiteral("メンバーリスト"), kMemberListCaption);
    list1_ = new QListWidget(f);
    list1_->setObjectName("List1");
    list1_->setSelectionMode(QAbstractItemView::SingleSelection);
    list1_->setGeometry(px(kMemberList));

    const struct {
        const char* name;
        const char* caption;
        void (MemberDialog::*slot)();
    } buttons[] = {{"Command1", "登録", &MemberDialog::register_member},
                   {"Command2", " 変更選択", &MemberDialog::select_for_change},
                   {"Command4", "更新", &MemberDialog::rename_member},
                   {"Command3", "削除", &MemberDialog::delete_member},
                   {"Command10", "移動", &MemberDialog::move_member}};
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
    QGroupBox* f = frame(this, "Frame2", QStringLiteral("登録内容の確認"), kListFrame);
    QLabel* heading = label(f, kListHeading, kListHeadingBox);
    heading->setFont(make_font(kGothic, 9));
    list2_ = new QListWidget(f);
    list2_->setObjectName("List2");
    list2_->setFont(make_font(kGothic, 9));
    list2_->setSelectionMode(QAbstractItemView::NoSelection);
    list2_->setGeometry(px(kPayList));
}

void MemberDialog::build_pay_frame() {
    QGroupBox* f = frame(this, "Frame3", QStringLiteral("個人情報詳細設定"), kPayFrame);
    label(f, QStringLiteral("時給の設定(単位：円)"), kRatesCaption);
    label(f, QStringLiteral("メンバー名"), cell(kNameCol, kHeadingY, kHeadingHeight));
    label(f, QStringLiteral("時給･固定･別勘定"), kTypeHeading);
    const char* const headings[] = {"基本給", "時間外", "早朝", "深夜"};
    for (int c = 0; c < 4; ++c) {
        label(f, QString::fromUtf8(headings[c]), cell(kRateCols[c], kHeadingY, kHeadingHeight))
            ->setAlignment(Qt::AlignCenter);
    }

    QStringList types;
    for (int t = 0; t < kPayTypes; ++t) types << pay_type_grid_label(t);
    const char* const rate_names[] = {"Text3", "Text4", "Text5", "Text6"};
    for (int i = 0; i < kGridRows; ++i) {
        const int y = kRowY + kRowStep * i;
        text2_[i] = edit(f, indexed("Text2", i), cell(kNameCol, y));
        text2_[i]->setReadOnly(true);
        set_background(text2_[i], kGrey);
        combo1_[i] = combo(f, indexed("Combo1", i), types, cell(kTypeCol, y));
        for (int c = 0; c < 4; ++c) {
            rates_[i][c] = edit(f, indexed(rate_names[c], i), cell(kRateCols[c], y));
        }
    }

    connect(button(f, "Command5", QStringLiteral("更新"), kUpdate), &QPushButton::clicked, this,
            &MemberDialog::koshin);
    connect(button(f, "Command6", QStringLiteral("次のﾒﾝﾊﾞｰ"), kNext), &QPushButton::clicked, this,
            [this] { change_page(true); });
    connect(button(f, "Command7", QStringLiteral("前のﾒﾝﾊﾞｰ"), kPrevious), &QPushButton::clicked,
            this, [this] { change_page(false); });
    text7_ = edit(f, "Text7", kPageLabel);
    text7_->setReadOnly(true);
    text7_->setFocusPolicy(Qt::NoFocus);
    label(f, QStringLiteral("のﾒﾝﾊﾞｰです。"), kPageCaption);
    label(f, QStringLiteral("※数値は半角入力。"), kHalfWidthNote);
    connect(button(f, "Command9", QStringLiteral("個人情報印刷"), kPrint), &QPushButton::clicked,
            this, &MemberDialog::print_list);

    build_band_frame(f);
}

void MemberDialog::build_band_frame(QWidget* parent) {
    QGroupBox* f = frame(parent, "Frame4", QStringLiteral("時間帯・時間外設定"), kBandFrame);
    const QStringList quarters = quarter_items();
    // One band: start hour, "：", start minutes, "～", end hour, "：", end minutes.
    const auto band = [&](int y, int start, int end, const QStringList& start_hours,
                          const QStringList& end_hours) {
        combo2_[start] =
            combo<HourList>(f, indexed("Combo2", start), start_hours, cell(kBandStartHour, y));
        label(f, QStringLiteral("："), cell(kBandStartColon, y));
        combo2_[start + 2] =
            combo<HourList>(f, indexed("Combo2", start + 2), quarters, cell(kBandStartQuarter, y));
        label(f, QStringLiteral("～"), cell(kBandTilde, y));
        combo2_[end] = combo<HourList>(f, indexed("Combo2", end), end_hours, cell(kBandEndHour, y));
        label(f, QStringLiteral("："), cell(kBandEndColon, y));
        combo2_[end + 2] =
            combo<HourList>(f, indexed("Combo2", end + 2), quarters, cell(kBandEndQuarter, y));
    };
    label(f, QStringLiteral("早朝時間帯設定"), kEarlyCaption);
    band(kEarlyY, 0, 1, hour_items(0, kEarlyHours), hour_items(0, kEarlyHours));
    label(f, QStringLiteral("深夜時間帯設定"), kLateCaption);
    band(kLateY, 4, 5, hour_items(kLateStartBase, kLateStartHours),
         hour_items(kLateEndBase, kLateEndHours));

    label(f, QStringLiteral("時間外設定"), kThresholdCaption);
    text9_ = edit(f, "Text9", kThreshold);
    label(f, QStringLiteral("時間以上は時間外。（5～8時間で入力)"), kThresholdUnit);
    premium_label_ = label(f, QStringLiteral("時間外割増率"), kPremiumCaption);
    premium_label_->setObjectName("lblPremium");
    text8_ = edit(f, "Text8", kPremium);
    premium_unit_ = label(f, QStringLiteral("倍   (例：1.25倍)"), kPremiumUnit);
    premium_unit_->setObjectName("lblPremiumUnit");
    label(f, QStringLiteral("※半角文字で入力。"), kBandHalfWidthNote);
    label(f, QStringLiteral("※入力後、更新ボタンをクリック　 のこと。"), kBandUpdateNote, true);
    connect(button(f, "Command8", QStringLiteral("更新"), kBandUpdate), &QPushButton::clicked, this,
            &MemberDialog::band_update);
}

void MemberDialog::showEvent(QShowEvent* event) {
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
    tables_ = parse_pay_tables(m);
    text1_->clear();
    refresh_lists(kNoMember);
    hyoji_ = 0;
    fill_grid();
    text9_->setText(plain_number(m.bands.overtime_threshold));
    text8_->setText(plain_number(m.bands.overtime_premium));
    const BandLists lists = band_lists(m.bands);
    for (int i = 0; i < kBandLists; ++i) combo2_[i]->setCurrentIndex(lists[i]);
    koshin_ng_ = 0;
    reset_colours();
}

void MemberDialog::refresh_lists(int select) {
    const MemberRegistry& m = members();
    list1_->clear();
    list2_->clear();
    for (int i = 0; i < m.count; ++i) {
        list1_->addItem(m.names[i]);
        list2_->addItem(m.pay_strings[i]);
    }
    if (select >= 0 && select < list1_->count()) list1_->setCurrentRow(select);
}

void MemberDialog::fill_grid() {
    const MemberRegistry& m = members();
    const int rows = rows_on_page(m.count, hyoji_);
    for (int i = 0; i < kGridRows; ++i) {
        const bool used = i < rows;
        const int e = hyoji_ * kGridRows + i;
        const PayFields* t = used ? &tables_[e] : nullptr;
        text2_[i]->setText(used ? m.names[e] : QString());
        // A row without a member takes no input: the update would ignore it.
        combo1_[i]->setEnabled(used);
        combo1_[i]->setCurrentIndex(used ? std::clamp(t->type, 0, kPayTypes - 1) : -1);
        const QString texts[4] = {
            used ? t->base_pay : QString(), used ? t->overtime_rate : QString(),
            used ? t->early_rate : QString(), used ? t->late_night_rate : QString()};
        for (int c = 0; c < 4; ++c) {
            rates_[i][c]->setText(texts[c]);
            rates_[i][c]->setEnabled(used);
        }
    }
    text7_->setText(page_label(hyoji_));
}

void MemberDialog::reset_colours() {
    const bool by_amount = ctx_.session.options.overtime_mode == 1;
    for (int i = 0; i < kGridRows; ++i) {
        for (int c = 0; c < 4; ++c) set_background(rates_[i][c], kWhite);
        rates_[i][1]->setReadOnly(!by_amount);
        if (!by_amount) set_background(rates_[i][1], kGrey);
    }
    text8_->setReadOnly(by_amount);
    set_background(text8_, by_amount ? kGrey : kWhite);
    premium_label_->setEnabled(!by_amount);
    premium_unit_->setEnabled(!by_amount);
}

int MemberDialog::selected() const {
    const QList<QListWidgetItem*> items = list1_->selectedItems();
    return items.isEmpty() ? kNoMember : list1_->row(items.first());
}

MemberDialog::Snapshot MemberDialog::snapshot() const { return {members(), ctx_.session.roster}; }

void MemberDialog::restore(const Snapshot& before) {
    members() = before.members;
    ctx_.session.roster = before.roster;
}

void MemberDialog::warn(const QString& text) { ctx_.boxes.warning(this, text); }

bool MemberDialog::confirm(const QString& text) {
    return ctx_.boxes.show(this, kTitleCaution, text, Icon::Warning, Buttons::OkCancel) ==
           Answer::Ok;
}

void MemberDialog::register_member() {
    MemberRegistry& m = members();
    const QString name = normalise_name(text1_->text());
    if (const QString refusal = register_refusal(m, name); !refusal.isEmpty()) {
        warn(refusal);
        return;
    }
    const int keep = selected();
    const MemberRegistry before = m;
    const int e = hm::register_member(m, name);
    if (!ctx_.store_all(this, {DataFile::Mem, DataFile::Jyoho})) {
        m = before;  // the typed name stays for another try
        return;
    }
    tables_[e] = parse_pay_string(m.pay_strings[e]);
    hyoji_ = page_holding(e);
    refresh_lists(keep);
    fill_grid();
    reset_colours();
    text1_->clear();
}

void MemberDialog::select_for_change() {
    const int b = selected();
    if (b == kNoMember) {
        warn(msg::kNoChangeSelected);
        return;
    }
    text1_->setText(list1_->item(b)->text());
    reset_colours();
}

void MemberDialog::rename_member() {
    MemberRegistry& m = members();
    const QString name = normalise_name(text1_->text());
    const int b = selected();
    if (const QString refusal = rename_refusal(m, b, name); !refusal.isEmpty()) {
        warn(refusal);
        return;
    }
    const Snapshot before = snapshot();
    const QString old_name = m.names[b];
    hm::rename_member(m, b, name);
    std::vector<DataFile> files;
    const bool in_roster = ctx_.boxes.ask_yes_no(this, kTitleConfirm, msg::kRenameInRoster);
    if (in_roster) {
        rename_in_roster(ctx_.session.roster, old_name, name);
        files.push_back(DataFile::Yobimem);
    }
    files.insert(files.end(), {DataFile::Mem, DataFile::Jyoho});
    if (!ctx_.store_all(this, files)) {
        restore(before);  // the grid still shows the page and the texts it showed
        return;
    }
    // Names changed in the roster are not undone; steps from before would put old names back.
    if (in_roster) ctx_.session.history.clear();
    if (in_roster && reset_view_) reset_view_();
    hyoji_ = page_holding(b);
    refresh_lists(b);
    fill_grid();
    text1_->clear();
    reset_colours();
}

void MemberDialog::delete_member() {
    MemberRegistry& m = members();
    const int a = selected();
    if (const QString refusal = delete_refusal(m, a); !refusal.isEmpty()) {
        warn(refusal);
        return;
    }
    if (!confirm(msg::kConfirmDelete)) return;
    const Snapshot before = snapshot();
    std::vector<DataFile> files;
    const bool in_roster = ctx_.boxes.ask_yes_no(this, kTitleConfirm, msg::kDeleteInRoster);
    if (in_roster) {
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
    tables_ = parse_pay_tables(m);
    hyoji_ = page_after_delete(a, m.count);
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
    tables_ = parse_pay_tables(m);
    hyoji_ = 0;
    refresh_lists(kNoMember);
    fill_grid();
    text1_->clear();
    reset_colours();
}

BandEntry MemberDialog::band_entry() const {
    BandEntry e;
    e.threshold = text9_->text();
    e.premium = text8_->text();
    for (int i = 0; i < kBandLists; ++i) e.lists[i] = combo2_[i]->currentIndex();
    return e;
}

void MemberDialog::show_band_entry(const BandEntry& entry) {
    text9_->setText(entry.threshold);
    text8_->setText(entry.premium);
    for (int i = 0; i < kBandLists; ++i) combo2_[i]->setCurrentIndex(entry.lists[i]);
}

std::vector<PayRowEntry> MemberDialog::row_entries() const {
    std::vector<PayRowEntry> rows;
    const int n = rows_on_page(members().count, hyoji_);
    for (int i = 0; i < n; ++i) {
        rows.push_back({hyoji_ * kGridRows + i, combo1_[i]->currentIndex(), rates_[i][0]->text(),
                        rates_[i][1]->text(), rates_[i][2]->text(), rates_[i][3]->text()});
    }
    return rows;
}

void MemberDialog::show_stored(const std::vector<PayRowEntry>& rows,
                               const std::optional<PassStop>& stop) {
    const int last = stop ? stop->row : int(rows.size()) - 1;
    for (int i = 0; i <= last && i < int(rows.size()); ++i) {
        if (rows[i].type == kNoType) continue;
        const PayFields& t = tables_[rows[i].member];
        const QString texts[4] = {t.base_pay, t.overtime_rate, t.early_rate, t.late_night_rate};
        for (int c = 0; c < 4; ++c) {
            if (stop && i == stop->row && kColBasePay + c >= stop->column) break;
            rates_[i][c]->setText(texts[c]);
        }
    }
}

MemberDialog::PayKept MemberDialog::keep_pay() const {
    return {members(), tables_, hyoji_, koshin_ng_, ShownState(this)};
}

bool MemberDialog::store_pay(const PayKept& kept) {
    if (ctx_.store(this, DataFile::Jyoho)) return true;
    members() = kept.members;
    tables_ = kept.tables;
    hyoji_ = kept.hyoji;
    koshin_ng_ = kept.koshin_ng;
    kept.shown.restore();
    return false;
}

bool MemberDialog::keep_bands_written(const Bands& before, const PayKept& kept) {
    // A check that stored settings (or their defaults) without the update completing still
    // changed them; the file follows so that the next start sees the same.
    return members().bands == before || store_pay(kept);
}

bool MemberDialog::koshin() {
    const PayKept kept = keep_pay();
    reset_colours();
    MemberRegistry& m = members();
    const Bands before = m.bands;
    const BandCheck check = check_band_entry(m.bands, band_entry());
    m.bands = check.bands;
    show_band_entry(check.shown);
    if (check.error != BandError::None) {
        warn(band_error_message(check.error));
        return keep_bands_written(before, kept);
    }

    PassSettings settings;
    settings.overtime_mode = ctx_.session.options.overtime_mode;
    settings.bands = m.bands;
    std::vector<PayRowEntry> rows;
    for (;;) {
        koshin_ng_ = 0;
        rows = row_entries();
        const std::optional<PassStop> stop = store_pay_rows(rows, settings, tables_);
        show_stored(rows, stop);
        if (!stop) break;
        const Answer answer =
            ctx_.boxes.show(this, kTitleCaution, pass_stop_message(m.names[stop->member], *stop),
                            Icon::Warning, Buttons::OkCancel);
        if (answer != Answer::Ok && !settings.forced) {
            settings.forced = true;
            continue;
        }
        set_background(rates_[stop->row][stop->column - kColBasePay], kLightRed);
        koshin_ng_ = 1;
        return keep_bands_written(before, kept);
    }

    for (const PayRowEntry& row : rows) {
        if (row.type == kNoType) continue;
        m.pay_strings[row.member] = build_pay_string(m.names[row.member], tables_[row.member]);
    }
    refresh_lists(selected());
    if (!store_pay(kept)) return false;
    if (settings.forced) {
        ctx_.boxes.show(this, kTitleConfirm, kForcedDefaultsMessage, Icon::Warning, Buttons::Ok);
    }
    return true;
}

bool MemberDialog::change_page(bool next) {
    const int n = members().count;
    if (n <= kMembersPerPage) {
        warn(next ? msg::kNoNextPage : msg::kNoPreviousPage);
        return true;
    }
    koshin_ng_ = 0;
    if (!koshin()) return false;
    if (koshin_ng_ == 1) return true;
    hyoji_ = next ? next_page(hyoji_, n) : previous_page(hyoji_, n);
    fill_grid();
    reset_colours();
    return true;
}

void MemberDialog::band_update() {
    const PayKept kept = keep_pay();
    MemberRegistry& m = members();
    const BandCheck check = check_band_entry(m.bands, band_entry());
    m.bands = check.bands;
    show_band_entry(check.shown);
    if (check.error != BandError::None) warn(band_error_message(check.error));
    if (!store_pay(kept)) return;
    reset_colours();

    // Overtime by rate follows the new settings on every page; a page whose write fails ends it.
    const int n = m.count;
    if (n <= kMembersPerPage) {
        koshin();
    } else if (n <= 2 * kMembersPerPage) {
        if (change_page(true) && koshin_ng_ == 0) change_page(true);
    } else {
        if (change_page(true) && koshin_ng_ == 0 && change_page(true)) change_page(true);
    }
}

void MemberDialog::print_list() {
    if (list2_->count() == 0) {
        warn(kNothingToPrint);
        return;
    }
    if (!confirm(kConfirmPrint)) return;
    QStringList lines;
    for (int i = 0; i < list2_->count(); ++i) lines << list2_->item(i)->text();

    ctx_.print_pages(this, kPrintTitle, [&lines](QPrinter& printer, QPainter& p) {
        io::map_twips(p, printer);
        draw_member_list(p, &printer, lines);
        return true;
    });
}

void MemberDialog::reject() {
    // The pay strings are public already: every change of them was written and published at
    // once, so closing only has to warn about members still lacking their information.
    if (!pay_information_complete(members())) {
        if (!ctx_.boxes.ask_yes_no(this, kTitleCaution, kIncompleteQuestion)) return;
        warn(kIncompleteWarning);
    }
    QDialog::reject();
}

}  // namespace hm::ui
