/*
 * Builds the options dialog at fixed twip geometry and moves values between its widgets and
 * ctx_.session.options. open_group() chooses which group takes input and calls fill() to copy the
 * stored options into the widgets. apply_enabled() then enables only that group, and narrows the
 * commission formula's boxes further through calc::formula_enabled() on the chosen operators.
 * decide() copies the widgets back and lets calc::check_formula_entry() normalise the formula
 * texts and limits. It then writes the options file and undoes every change when that write fails.
 * run_trial() decides first and then computes a trial commission; print_image() prints a grab of
 * the window.
 */
#include "ui/options/options.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "calc/commission.h"
#include "calc/formula_entry.h"
#include "core/data_files.h"
#include "text/number_form.h"
#include "text/width.h"
#include "ui/common/fonts.h"
#include "ui/common/note_text.h"
#include "ui/common/shown_state.h"
#include "ui/common/titles.h"

namespace hm::ui {

namespace {

const QString kCaption = QStringLiteral("オプションの設定");
const QString kConfirmPrint = QStringLiteral(
    "画面のイメージのまま印刷されます。\n"
    "オプションの設定画面を印刷を実行します。プリンターの準備はＯＫですか？");
// The list position is the stored operator number: 0 is ＋ and 4 is 無. fill() and decide() map
// between list index and value directly.
const char16_t* const kOperators[] = {u" ＋", u" －", u" ＊", u" ／", u" 無"};

// Geometry in twips.
constexpr int kWidth = 8880;
constexpr int kHeight = 7800;
constexpr int kNoteTop = 2130;
constexpr int kFormulaTop = 3660;
// The rows of A, B and the commission result, in that order.
constexpr int kRowY[3] = {360, 780, 1200};
constexpr int kRowLabelX = 120, kRowLabelW = 1500;
constexpr int kOpX[2] = {1680, 3540}, kOpW = 720;
constexpr int kValueX[2] = {2460, 4320}, kValueW = 1020;
constexpr int kButtonY = 7320, kButtonH = 420;

void place(QWidget* w, int x, int y, int width, int height) {
    w->setGeometry(px(x), px(y), px(width), px(height));
}

QLabel* label(QWidget* parent, const QString& text, int x, int y, int w, int h = 315) {
    auto* l = new QLabel(text, parent);
    place(l, x, y, w, h);
    // Labels taller than 400 twips wrap; the default height of 315 gives a single line.
    l->setWordWrap(h > 400);
    return l;
}

QGroupBox* frame(QWidget* parent, const QString& caption, int x, int y, int w, int h) {
    auto* f = new QGroupBox(caption, parent);
    place(f, x, y, w, h);
    return f;
}

QRadioButton* option(QWidget* parent, const QString& name, const QString& caption, int x, int y,
                     int w) {
    auto* o = new QRadioButton(caption, parent);
    o->setObjectName(name);
    place(o, x, y, w, 300);
    return o;
}

QLineEdit* edit(QWidget* parent, const QString& name, int x, int y, int w) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    place(e, x, y, w, 315);
    return e;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, int x, int y,
                    int w) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    place(b, x, y, w, kButtonH);
    b->setAutoDefault(false);
    return b;
}

// A value as a plain number: "13", "-100", "99999", "6172.8".
QString plain(double v) { return v == 0 ? QStringLiteral("0") : QString::number(v, 'g', 15); }

// The option button that is on, or -1 when none is.
template <std::size_t N>
int checked(const std::array<QRadioButton*, N>& buttons) {
    for (std::size_t i = 0; i < N; ++i) {
        if (buttons[i]->isChecked()) return int(i);
    }
    return -1;
}

template <std::size_t N>
void check(const std::array<QRadioButton*, N>& buttons, int index) {
    // Auto-exclusion is switched off around setChecked(), because an exclusive button that is
    // checked cannot otherwise be unchecked. An index of -1, or any index out of range, therefore
    // leaves every button off.
    for (std::size_t i = 0; i < N; ++i) {
        buttons[i]->setAutoExclusive(false);
        buttons[i]->setChecked(int(i) == index);
        buttons[i]->setAutoExclusive(true);
    }
}

}  // namespace

OptionsDialog::OptionsDialog(Context ctx, std::function<void()> relabel_hours, QWidget* parent)
    : QDialog(parent), ctx_(ctx), relabel_hours_(std::move(relabel_hours)) {
    setObjectName("optionsDialog");
    setWindowTitle(kCaption);
    setFixedSize(px(kWidth), px(kHeight));
    build();
}

void OptionsDialog::build() {
    label(this, "一日の始まりを", 240, 270, 1500);
    day_start_ = new QComboBox(this);
    day_start_->setObjectName("dayStartList");
    place(day_start_, 1740, 240, 900, 315);
    // Item index equals the hour, shown as two full-width digits, from 00 to 23.
    for (int h = 0; h < 24; ++h) {
        day_start_->addItem(text::to_full_width(QString("%1").arg(h, 2, 10, QChar('0'))));
    }
    label(this, "時に設定する。", 2700, 270, 1800);

    // Each set of option buttons has its own group box as parent, so auto-exclusion works only
    // within that group.
    QGroupBox* print = frame(this, "印刷ボタンの設定", 240, 720, 2640, 1320);
    const char* const print_names[] = {"normalPrintOption", "smallPrintOption",
                                       "simplePrintOption"};
    const char* prints[] = {"通常の印刷", "小さめ印刷", "簡易印刷"};
    for (int i = 0; i < 3; ++i) {
        print_choice_[i] = option(print, print_names[i], prints[i], 180, 300 + 330 * i, 2300);
    }
    QGroupBox* unit = frame(this, "時間単位", 3000, 720, 1800, 1320);
    quarter_hour_ = option(unit, "quarterHourOption", "１５分", 180, 300, 1500);
    half_hour_ = option(unit, "halfHourOption", "３０分", 180, 630, 1500);
    QGroupBox* over = frame(this, "時間外の設定", 4920, 720, 2700, 1320);
    by_rate_ = option(over, "overtimeByRateOption", "割増率による。", 180, 300, 2400);
    by_amount_ = option(over, "overtimeByAmountOption", "金額による。", 180, 630, 2400);

    // The note frame fills the space down to 90 twips above the formula frame: 3660 − 90 − 2130 =
    // 1440 twips high.
    QGroupBox* note = frame(this, "注意", 240, kNoteTop, 8400, kFormulaTop - 90 - kNoteTop);
    note->setObjectName("cautionGroup");
    // The two notes one under the other, wrapped by the frame, clear of its border.
    auto* notes = new QVBoxLayout(note);
    notes->setContentsMargins(px(120), px(60), px(120), px(90));
    notes->setSpacing(px(45));
    const char* const texts[] = {
        "・一日の始まりを変更しても勤務データは自動的には変更されま　せん。変更後の時間に合わせて"
        "入力し直して下さい。",
        "・「早朝」の時間帯のうち、一日の始まりより早い時間帯の分は　「早朝」の分としては計上"
        "されません。"};
    for (int i = 0; i < 2; ++i) {
        auto* l = new QLabel(note_sentence(QString::fromUtf8(texts[i])), note);
        l->setObjectName(QString("cautionNote_%1").arg(i));
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        notes->addWidget(l);
    }
    // The stretch keeps both notes at the top of the frame.
    notes->addStretch();

    QGroupBox* formula = frame(this, "歩合給計算式", 240, kFormulaTop, 8400, 3600);
    formula->setObjectName("formulaGroup");
    label(formula, "Ａ ＝ 売上", kRowLabelX, kRowY[0], kRowLabelW);
    label(formula, "Ｂ ＝　Ａ", kRowLabelX, kRowY[1], kRowLabelW);
    commission_label_ = label(formula, " 歩合給 ＝　Ｂ", kRowLabelX, kRowY[2], kRowLabelW);
    commission_label_->setObjectName("commissionLabel");
    for (int i = 0; i < calc::kFormulaPairs; ++i) {
        // Two pairs sit on each row; for example, pair 3 goes on row 1 in the second slot.
        const int row = i / 2, pair = i % 2;
        operators_[i] = new QComboBox(formula);
        operators_[i]->setObjectName(QString("formulaOperator_%1").arg(i));
        for (const char16_t* op : kOperators) operators_[i]->addItem(QString::fromUtf16(op));
        place(operators_[i], kOpX[pair], kRowY[row], kOpW, 315);
        values_[i] =
            edit(formula, QString("formulaValue_%1").arg(i), kValueX[pair], kRowY[row], kValueW);
    }
    QGroupBox* below = frame(formula, "１円未満の処理", 5520, 240, 2700, 1320);
    const char* const rule_names[] = {"roundDownOption", "roundUpOption", "roundHalfUpOption"};
    const char* rules[] = {"切り捨て", "切り上げ", "四捨五入"};
    for (int i = 0; i < 3; ++i) {
        rounding_[i] = option(below, rule_names[i], rules[i], 180, 300 + 330 * i, 2300);
    }
    QGroupBox* limits = frame(formula, "上限／下限", 120, 1680, 3360, 1080);
    label(limits, "下限値", 120, 300, 900);
    lower_limit_ = edit(limits, "lowerLimitEdit", 1080, 300, 1500);
    label(limits, "円", 2640, 300, 360);
    label(limits, "上限値", 120, 660, 900);
    upper_limit_ = edit(limits, "upperLimitEdit", 1080, 660, 1500);
    label(limits, "円", 2640, 660, 360);
    QGroupBox* trial = frame(formula, "上記の式を用いて試算します。", 3600, 1680, 4620, 1740);
    label(trial, "売上", 120, 300, 900);
    trial_sales_ = edit(trial, "trialSalesEdit", 1080, 300, 1800);
    label(trial, "歩合給", 120, 690, 900);
    trial_commission_ = edit(trial, "trialCommissionEdit", 1080, 690, 1800);
    trial_button_ = button(trial, "trialButton", "試算", 3000, 480, 1440);
    connect(trial_button_, &QPushButton::clicked, this, &OptionsDialog::run_trial);

    connect(button(this, "printButton", "印刷", 240, kButtonY, 1500), &QPushButton::clicked, this,
            &OptionsDialog::print_image);
    connect(button(this, "decideButton", "決定", 5400, kButtonY, 1500), &QPushButton::clicked, this,
            &OptionsDialog::decide);
    connect(button(this, "closeButton", "閉じる", 7080, kButtonY, 1500), &QPushButton::clicked,
            this, &OptionsDialog::close);
}

// The trial boxes are reset to 0 on every opening, and only the chosen group is enabled.
void OptionsDialog::open_group(Group group) {
    group_ = group;
    fill();
    trial_sales_->setText("0");
    trial_commission_->setText("0");
    apply_enabled();
    show();
    raise();
    activateWindow();
}

void OptionsDialog::fill() {
    const Options& o = ctx_.session.options;
    // The stored hour is truncated to a whole number. A value outside 0–23 selects nothing, and
    // decide() then keeps the stored value.
    const int hour = int(o.day_start);
    day_start_->setCurrentIndex(hour >= 0 && hour < day_start_->count() ? hour : -1);
    check(print_choice_, o.print_mode);
    check(std::array<QRadioButton*, 2>{quarter_hour_, half_hour_}, o.time_unit);
    check(std::array<QRadioButton*, 2>{by_rate_, by_amount_}, o.overtime_mode);
    check(rounding_, o.yen_rounding);
    for (int i = 0; i < calc::kFormulaPairs; ++i) {
        const int op = o.formula_ops[i];
        operators_[i]->setCurrentIndex(op >= 0 && op < operators_[i]->count() ? op : -1);
        values_[i]->setText(o.formula_texts[i]);
    }
    lower_limit_->setText(plain(o.lower_limit));
    upper_limit_->setText(plain(o.upper_limit));
    // Set from the stored operators here; apply_enabled() sets it again from the lists.
    commission_label_->setText(calc::formula_enabled(o.formula_ops).result_caption);
}

void OptionsDialog::apply_enabled() {
    // Exactly one of the three groups takes input, according to how the dialog was opened.
    const bool day = group_ == Group::Day, print = group_ == Group::Print;
    const bool other = group_ == Group::Other;
    day_start_->setEnabled(day);
    for (QRadioButton* b : print_choice_) b->setEnabled(print);
    for (QRadioButton* b : {quarter_hour_, half_hour_, by_rate_, by_amount_}) b->setEnabled(other);

    // The operators are read from the lists, which after fill() or decide() hold the stored
    // values. An index of -1 is passed on unchanged.
    std::array<std::int16_t, calc::kFormulaPairs> ops{};
    for (int i = 0; i < calc::kFormulaPairs; ++i) {
        ops[i] = std::int16_t(operators_[i]->currentIndex());
    }
    const calc::FormulaEnabled e = calc::formula_enabled(ops);
    for (int i = 0; i < calc::kFormulaPairs; ++i) {
        operators_[i]->setEnabled(other && e.ops[i]);
        values_[i]->setEnabled(other && e.values[i]);
    }
    // The limits, the trial boxes and the rounding choices all follow e.rest.
    for (QWidget* w : std::initializer_list<QWidget*>{lower_limit_, upper_limit_, trial_sales_,
                                                      trial_commission_, trial_button_}) {
        w->setEnabled(other && e.rest);
    }
    for (QRadioButton* b : rounding_) b->setEnabled(other && e.rest);
    commission_label_->setText(e.result_caption);
}

bool OptionsDialog::decide() {
    Options& o = ctx_.session.options;
    // The options and the widgets' state are kept so a failed write can put both back.
    const Options before = o;
    const ShownState shown(this);
    // With no hour selected, the stored start of day stays as it was.
    if (day_start_->currentIndex() >= 0) o.day_start = float(day_start_->currentIndex());
    // A group with no option on keeps its value.
    const auto take = [](int on, std::int16_t& value) {
        if (on >= 0) value = std::int16_t(on);
    };
    take(checked(print_choice_), o.print_mode);
    take(checked(std::array<QRadioButton*, 2>{quarter_hour_, half_hour_}), o.time_unit);
    take(checked(std::array<QRadioButton*, 2>{by_rate_, by_amount_}), o.overtime_mode);
    take(checked(rounding_), o.yen_rounding);
    for (int i = 0; i < calc::kFormulaPairs; ++i)
        take(operators_[i]->currentIndex(), o.formula_ops[i]);

    calc::FormulaEntry entry;
    for (int i = 0; i < calc::kFormulaPairs; ++i) entry.values[i] = values_[i]->text();
    entry.lower_limit = lower_limit_->text();
    entry.upper_limit = upper_limit_->text();
    // Every message from the check is shown, but the normalised texts and values are stored
    // anyway; a message does not stop decide().
    const calc::FormulaCheck c = calc::check_formula_entry(entry);
    for (const QString& m : c.messages) ctx_.boxes.warning(this, m);
    for (int i = 0; i < calc::kFormulaPairs; ++i) {
        values_[i]->setText(c.formula_texts[i]);
        o.formula_texts[i] = c.formula_texts[i];
        o.formula_values[i] = c.formula_values[i];
    }
    lower_limit_->setText(c.lower_limit_text);
    o.lower_limit = c.lower_limit;
    upper_limit_->setText(c.upper_limit_text);
    o.upper_limit = c.upper_limit;

    if (!ctx_.store(this, DataFile::Opt)) {
        // The values and the boxes as they were, the typed texts kept for another try.
        o = before;
        shown.restore();
        return false;
    }
    // The hour labels are redrawn only after the options file was written.
    if (relabel_hours_) relabel_hours_();
    // Only the group the dialog was opened for takes input, also after 決定.
    apply_enabled();
    return true;
}

void OptionsDialog::run_trial() {
    // A trial of values that could not be stored would show what the options do not hold.
    if (!decide()) return;
    // The commission uses the options just written and the trial sales parsed by
    // text::typed_number().
    const calc::Commission c =
        calc::commission_of(text::typed_number(trial_sales_->text()), ctx_.session.options);
    if (c.zero_div) ctx_.boxes.warning(this, calc::kTrialZeroDivMessage);
    trial_commission_->setText(plain(c.value));
}

void OptionsDialog::print_image() {
    if (ctx_.boxes.show(this, kTitleCaution, kConfirmPrint, Icon::Warning, Buttons::OkCancel) !=
        Answer::Ok) {
        return;
    }
    // The window is grabbed before the print dialog opens, so the image shows the dialog exactly
    // as it is on screen.
    const QPixmap image = grab();
    ctx_.print_pages(this, kCaption, [&image](QPrinter& printer, QPainter& p) {
        // The window's image at its size on screen (96 pixels an inch), from the top-left corner.
        const QRectF page = printer.pageRect(QPrinter::DevicePixel);
        // Dividing the printer resolution by 96 keeps the on-screen size, capped so the image fits
        // the page. For example, at 600 dpi the scale is 6.25, and a 500-pixel-wide image prints
        // 3125 device pixels wide unless the page is narrower.
        const double scale =
            std::min(printer.resolution() / 96.0,
                     std::min(page.width() / image.width(), page.height() / image.height()));
        p.drawPixmap(QRectF(0, 0, image.width() * scale, image.height() * scale), image,
                     QRectF(image.rect()));
        return true;
    });
}

}  // namespace hm::ui
