/*
 * Holds the limits dialog and the window that lists what calc::check_week() finds in the session's
 * roster. The dialog builds one number box per value from kRows, checks them on 決定, writes the
 * check file and puts the new limits into the session. The window is placed once beside the main
 * window and recomputes on 更新 and after new limits are saved. Its rows lead to the show_line hook,
 * to an undoable name fill, to paged printing or to a CSV file. The settings dialog is made on
 * first use and reloaded each time it opens.
 */
#include "ui/work_check/work_check.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>

#include "calc/work_rules.h"
#include "text/text_file.h"
#include "text/width.h"
#include "ui/common/fonts.h"
#include "ui/common/keys.h"

namespace hm::ui {

namespace {

const QString kCaption = QStringLiteral("勤務チェック");
const QString kSettingsCaption = QStringLiteral("勤務チェックの設定");

// ---- Geometry of the check window, in twips ----
constexpr int kWidth = 12600;
constexpr QRect kHeading{120, 120, 12360, 300};
constexpr QRect kList{120, 480, 12360, 5400};
constexpr int kButtonY = 6030;
constexpr QSize kButtonSize{1440, 420};
constexpr int kFillX = 120;
constexpr QSize kFillSize{1800, 420};
constexpr int kPrintX = 2100;
constexpr int kCsvX = 3720;
constexpr int kUpdateX = 7560;
constexpr int kSettingsX = 9180;
constexpr int kCloseX = 10800;
constexpr int kHeight = 6630;
// Beside the main window's top left, below its menu bar.
constexpr QPoint kFromMain{600, 1200};

// ---- Geometry of the settings dialog, in twips ----
constexpr int kSWidth = 8400;
constexpr int kSRowY = 180;
constexpr int kSRowStep = 480;
constexpr int kSRowHeight = 330;
constexpr int kSLabelX = 120;
// Two columns of [text before] [box] [unit], so that the boxes of every row line up.
constexpr int kSBeforeX[] = {1680, 5280};
constexpr int kSBeforeW[] = {840, 600};
constexpr int kSpinW = 900;
constexpr int kSUnitW[] = {1680, 1200};
constexpr int kSGap = 120;
constexpr QSize kSButtonSize{1440, 420};
constexpr int kSDecideX = 5160;
constexpr int kSCloseX = 6840;

// `count` says how many of `values` a row uses. One-value rows leave the second entry empty.
struct SettingsRow {
    const char* caption;
    // Each value: what comes before its box, the unit after it, its name in messages and the
    // box's object name.
    struct Value {
        const char* before;
        const char* unit;
        const char* name;
        const char* box;
    };
    Value values[2];
    int count;
};

// Rows of the settings dialog; the values run in the order of the settings file.
const SettingsRow kRows[] = {
    {"休憩（１）",
     {{"勤務が", "時間を超えたら", "休憩（１）の勤務時間", "break1HoursBox"},
      {"休憩", "分以上", "休憩（１）の休憩時間", "break1MinutesBox"}},
     2},
    {"休憩（２）",
     {{"勤務が", "時間を超えたら", "休憩（２）の勤務時間", "break2HoursBox"},
      {"休憩", "分以上", "休憩（２）の休憩時間", "break2MinutesBox"}},
     2},
    {"勤務の間隔", {{"", "時間以上休む", "勤務の間隔", "restHoursBox"}, {}}, 1},
    {"1日の勤務", {{"", "時間まで", "1日の勤務時間", "dayHoursBox"}, {}}, 1},
    {"1週の勤務", {{"", "時間まで", "1週の勤務時間", "weekHoursBox"}, {}}, 1},
    {"休日", {{"1週に", "日以上", "休日の日数", "daysOffBox"}, {}}, 1},
};
// Shown under the last row: a zero in the break minutes, the rest hours or the days off turns that
// check off.
const QString kOffNote =
    QStringLiteral("休憩の分・間隔の時間・休日の日数を０にすると、調べません。");

// The placeholders take the box's message name, then its lowest and its highest value.
const QString kOutOfRange = QStringLiteral("「%1」は %2～%3 の数で入力して下さい。");
const QString kBreakOrder =
    QStringLiteral("休憩（２）には、休憩（１）より長い勤務時間と長い休憩時間を入力して下さい。");

// A number box that also takes the full-width digits a Japanese input method types.
class NumberBox : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    // The input string is rewritten in place. Full-width digits typed in become half-width, both
    // in the box and for the base validator.
    QValidator::State validate(QString& input, int& pos) const override {
        input = text::to_half_width(input);
        return QSpinBox::validate(input, pos);
    }
    // Converts the text to half-width first, so a value typed in full-width digits still parses.
    int valueFromText(const QString& text) const override {
        return QSpinBox::valueFromText(text::to_half_width(text));
    }
};

QLabel* label(QWidget* parent, const QString& text, const QRect& twips) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(px(twips));
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, int x, int y,
                    QSize size) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(px({QPoint(x, y), size}));
    return b;
}

}  // namespace

// Zero findings give the 指摘なし text; any other count is put into the 件の指摘 text.
QString check_status_text(int findings) {
    if (findings == 0) return QStringLiteral("勤務チェック: 指摘なし");
    return QStringLiteral("勤務チェック: %1 件の指摘").arg(findings);
}

// ---- The settings dialog ----

CheckSettingsDialog::CheckSettingsDialog(Context ctx, std::function<void()> saved, QWidget* parent)
    : QDialog(parent), ctx_(ctx), saved_(std::move(saved)) {
    setObjectName("checkSettingsDialog");
    setWindowTitle(kSettingsCaption);
    setFont(make_font(kPGothic, 9.75));
    // `value` counts boxes across all rows. The i-th box takes kCheckRanges[i] and fills
    // spins_[i]; the rest hours box, for example, is the fifth box, index 4.
    int value = 0;
    int y = kSRowY;
    for (const SettingsRow& row : kRows) {
        label(this, QString::fromUtf8(row.caption),
              {kSLabelX, y, kSBeforeX[0] - kSLabelX, kSRowHeight});
        for (int v = 0; v < row.count; ++v) {
            const SettingsRow::Value& val = row.values[v];
            int x = kSBeforeX[v];
            label(this, QString::fromUtf8(val.before), {x, y, kSBeforeW[v], kSRowHeight});
            x += kSBeforeW[v];
            auto* spin = new NumberBox(this);
            spin->setObjectName(val.box);
            spin->setRange(kCheckRanges[value].lo, kCheckRanges[value].hi);
            // Breaks in quarter hours.
            if (v == 1) spin->setSingleStep(15);
            spin->setAccessibleName(QString::fromUtf8(val.name));
            spin->setGeometry(px({x, y, kSpinW, kSRowHeight}));
            spins_[value++] = spin;
            x += kSpinW + kSGap;
            label(this, QString::fromUtf8(val.unit), {x, y, kSUnitW[v], kSRowHeight});
        }
        y += kSRowStep;
    }
    // The note runs across the whole width between the two left margins.
    label(this, kOffNote, {kSLabelX, y, kSWidth - 2 * kSLabelX, kSRowHeight})
        ->setObjectName("offNoteLabel");
    y += kSRowStep;
    auto* decide_button =
        button(this, "decideButton", QStringLiteral("決定"), kSDecideX, y, kSButtonSize);
    decide_button->setDefault(true);
    connect(decide_button, &QPushButton::clicked, this, &CheckSettingsDialog::decide);
    connect(button(this, "closeButton", QStringLiteral("閉じる"), kSCloseX, y, kSButtonSize),
            &QPushButton::clicked, this, &QDialog::reject);
    // The height follows from the final y. Six rows bring y from 180 to 3060, and the note moves
    // it to 3540. The buttons sit there, so the height is 3540 + 420 + 180 = 4140 twips.
    setFixedSize(px(kSWidth), px(y + kSButtonSize.height() + kSRowY));
    // Loaded here on creation; open_settings() loads again on every open, so edits left by 閉じる are
    // dropped.
    load();
}

void CheckSettingsDialog::load() {
    // The session's settings are flattened in box order, so v[i] belongs to spins_[i].
    const std::array<int, kCheckValues> v = check_values(ctx_.session.check.settings);
    for (int i = 0; i < kCheckValues; ++i) spins_[i]->setValue(v[i]);
}

void CheckSettingsDialog::decide() {
    std::array<int, kCheckValues> v{};
    for (int i = 0; i < kCheckValues; ++i) {
        QSpinBox* spin = spins_[i];
        // A box left empty (or holding what is no number in its range) is not a value.
        const QString typed = text::to_half_width(spin->findChild<QLineEdit*>()->text()).trimmed();
        bool ok = false;
        const int n = typed.toInt(&ok);
        // The first box that fails is named in the warning and focused. Nothing is written and the
        // dialog stays open.
        if (!ok || n < kCheckRanges[i].lo || n > kCheckRanges[i].hi) {
            ctx_.boxes.warning(this, kOutOfRange.arg(spin->accessibleName())
                                         .arg(kCheckRanges[i].lo)
                                         .arg(kCheckRanges[i].hi));
            spin->setFocus();
            return;
        }
        v[i] = n;
    }
    const CheckSettings s = check_settings_of(v);
    // The order check applies only when both breaks are on, meaning both minutes are above zero.
    // Break 2 needs strictly more hours and strictly more minutes; 6 h/45 min then 8 h/60 min
    // passes, but 8 h/45 min is refused.
    if (s.break1_minutes > 0 && s.break2_minutes > 0 &&
        (s.break2_hours <= s.break1_hours || s.break2_minutes <= s.break1_minutes)) {
        ctx_.boxes.warning(this, kBreakOrder);
        return;
    }
    // A failed write reports the file's path and leaves both the session and the dialog as they
    // were.
    if (!store_check_settings(ctx_.session.folder, s)) {
        ctx_.report_write_failure(this, check_file_path(ctx_.session.folder));
        return;
    }
    // The session takes the new limits only after they were written, marked with the Ok state.
    ctx_.session.check = {s, CheckFileState::Ok};
    // The dialog is accepted before `saved_` runs, so it is already hidden when the window
    // refreshes.
    accept();
    if (saved_) saved_();
}

// ---- The check window ----

WorkCheckWindow::WorkCheckWindow(Context ctx, Hooks hooks, QWidget* parent)
    : QWidget(parent, Qt::Window), ctx_(ctx), hooks_(std::move(hooks)) {
    setObjectName("workCheckWindow");
    setWindowTitle(kCaption);
    setFont(make_font(kPGothic, 9.75));
    heading_ = new QLabel(this);
    heading_->setObjectName("headingLabel");
    heading_->setGeometry(px(kHeading));
    list_ = new QListWidget(this);
    list_->setObjectName("findingList");
    list_->setFont(make_font(kGothic, 10.5));
    list_->setGeometry(px(kList));
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Double-click and Return both activate an item.
    connect(list_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { show_finding(list_->row(item)); });
    // Each change of selection decides again whether 名前を入れる can be used.
    connect(list_, &QListWidget::currentRowChanged, this, &WorkCheckWindow::follow_selection);
    fill_button_ =
        button(this, "fillNameButton", QStringLiteral("名前を入れる"), kFillX, kButtonY, kFillSize);
    // The button stays disabled until a CarriedNight finding is selected; follow_selection()
    // enables it.
    fill_button_->setEnabled(false);
    connect(fill_button_, &QPushButton::clicked, this, &WorkCheckWindow::fill_name);
    connect(button(this, "printButton", QStringLiteral("印刷"), kPrintX, kButtonY, kButtonSize),
            &QPushButton::clicked, this, &WorkCheckWindow::print);
    connect(button(this, "csvButton", QStringLiteral("CSV保存"), kCsvX, kButtonY, kButtonSize),
            &QPushButton::clicked, this, &WorkCheckWindow::save_csv);
    // The default chooser is Qt's save dialog filtered to .csv. set_save_path_chooser() replaces
    // it.
    choose_path_ = [](QWidget* parent, const QString& suggested) {
        return QFileDialog::getSaveFileName(parent, QStringLiteral("CSV保存"), suggested,
                                            QStringLiteral("CSV (*.csv)"));
    };
    connect(button(this, "refreshButton", QStringLiteral("更新"), kUpdateX, kButtonY, kButtonSize),
            &QPushButton::clicked, this, &WorkCheckWindow::refresh);
    connect(button(this, "settingsButton", QStringLiteral("設定..."), kSettingsX, kButtonY,
                   kButtonSize),
            &QPushButton::clicked, this, &WorkCheckWindow::open_settings);
    connect(button(this, "closeButton", QStringLiteral("閉じる"), kCloseX, kButtonY, kButtonSize),
            &QPushButton::clicked, this, &QWidget::close);
    setFixedSize(px(kWidth), px(kHeight));
    close_on_escape(this);
}

void WorkCheckWindow::open_from_main(const QRect& main_frame) {
    // The window is placed beside the main window only the first time. Later opens keep it
    // wherever it was moved.
    if (!placed_) {
        move(main_frame.topLeft() + QPoint(px(kFromMain.x()), px(kFromMain.y())));
        placed_ = true;
    }
    // The findings are refreshed before the window shows. The settings file warning comes after
    // show(), so it appears over the visible window.
    refresh();
    show();
    raise();
    activateWindow();
    const Session& s = ctx_.session;
    // An empty message means there is nothing to tell about the settings file.
    const QString told = check_file_message(s.check.state, check_file_path(s.folder));
    if (!told.isEmpty()) ctx_.boxes.warning(this, told);
}

void WorkCheckWindow::refresh() {
    const Session& s = ctx_.session;
    // The selected row is remembered across the rebuild so the same row can be selected again.
    const int row = list_->currentRow();
    found_ = calc::check_week(s.roster, s.members, s.options, s.check.settings);
    const WeekRoster& r = s.roster;
    heading_->setText(QStringLiteral("%1%2～%3%4 の週: 指摘 %5 件")
                          .arg(month_day(r.day(0)), weekday_bracketed(0),
                               month_day(r.day(kDays - 1)), weekday_bracketed(kDays - 1))
                          .arg(found_.size()));
    // Each refresh builds the list again from found_, so row i always matches found_[i].
    list_->clear();
    list_->addItems(calc::check_lines(found_));
    // A long finding runs past the list's width: its whole text on hover.
    for (int i = 0; i < list_->count(); ++i) list_->item(i)->setToolTip(list_->item(i)->text());
    // The old row is kept only if it still exists. When row 5 was selected and only 3 findings
    // remain, nothing is selected.
    if (row >= 0 && row < int(found_.size())) list_->setCurrentRow(row);
    // Called directly because the selected row may now hold a different finding, or none at all.
    follow_selection();
}

void WorkCheckWindow::follow_selection() {
    const int row = list_->currentRow();
    fill_button_->setEnabled(row >= 0 && row < int(found_.size()) &&
                             found_[row].kind == calc::FindingKind::CarriedNight);
}

void WorkCheckWindow::show_finding(int row) {
    // Rows out of range and findings with no roster line (slot < 0) are ignored.
    if (row < 0 || row >= int(found_.size()) || found_[row].slot < 0) return;
    if (hooks_.show_line) hooks_.show_line(found_[row].slot);
}

void WorkCheckWindow::fill_name() {
    const int row = list_->currentRow();
    // The row and the kind are checked again because fill_name() is public and can run while the
    // button is disabled.
    if (row < 0 || row >= int(found_.size())) return;
    // The finding is copied, so the later steps do not rely on found_.
    const calc::Finding f = found_[row];
    if (f.kind != calc::FindingKind::CarriedNight || f.slot < 0) return;
    Session& s = ctx_.session;
    const WeekRoster before = s.roster;
    s.roster.line_names[f.slot] = f.member;
    // On a failed store the whole roster goes back to its copy, and no history step is recorded.
    if (!ctx_.store_all(this, {DataFile::Yobimem})) {
        s.roster = before;
        return;
    }
    // The undo step is recorded only after the write succeeded. The hook runs next, and the list
    // is then computed again.
    s.history.record(kFillNameStep, before, s.roster, {DataFile::Yobimem});
    if (hooks_.roster_edited) hooks_.roster_edited();
    refresh();
}

void WorkCheckWindow::print() {
    // The printout is the heading, one empty line, and then the list rows as they are shown.
    const QStringList lines = QStringList{heading_->text(), QString()} + this->lines();
    ctx_.print_pages(this, kCaption, [lines](QPrinter& printer, QPainter& painter) {
        painter.setFont(make_font(kGothic, 10.5));
        const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
        const QRect area(0, 0, page.width(), page.height());
        const int gap = painter.fontMetrics().lineSpacing() / 3;
        int y = 0;
        for (const QString& line : lines) {
            const QRect need = painter.boundingRect(area.adjusted(0, y, 0, 0),
                                                    Qt::TextWordWrap | Qt::AlignLeft, line);
            // A new page starts only when a line would overflow and something is already on the
            // page. A line taller than the page is then still drawn, alone, at the top.
            if (y > 0 && y + need.height() > area.height()) {
                // When no new page can be started, the callback stops and returns false.
                if (!printer.newPage()) return false;
                y = 0;
            }
            const QRect box(0, y, area.width(), need.height());
            painter.drawText(box, Qt::TextWordWrap | Qt::AlignLeft, line);
            // The next line starts at least one line spacing lower, plus a gap of a third of that,
            // so an empty line still takes up height.
            y += std::max(need.height(), painter.fontMetrics().lineSpacing()) + gap;
        }
        return true;
    });
}

void WorkCheckWindow::save_csv() {
    const Session& s = ctx_.session;
    // With nothing to save, only the no-findings warning is shown, and the file chooser never
    // opens.
    if (found_.empty()) {
        ctx_.boxes.warning(this, calc::kNoFindings);
        return;
    }
    const QString suggested =
        s.folder.files() + QStringLiteral("/勤務チェック_%1.csv")
                               .arg(s.roster.day(0).toString(QStringLiteral("yyyyMMdd")));
    QString path = choose_path_ ? choose_path_(this, suggested) : QString();
    // No chooser, or a cancelled one, gives an empty path, and then nothing is written.
    if (path.isEmpty()) return;
    if (!text::write_whole(path, calc::check_csv(found_, s.roster))) {
        ctx_.report_write_failure(this, path);
        return;
    }
    ctx_.boxes.show(this, kCaption, kCsvSaved.arg(QDir::toNativeSeparators(path)), Icon::None,
                    Buttons::Ok);
}

void WorkCheckWindow::open_settings() {
    // The QPointer becomes null if the dialog is destroyed, and a new dialog is then made.
    if (!settings_dialog_) {
        settings_dialog_ = new CheckSettingsDialog(
            ctx_,
            [this] {
                refresh();
                if (hooks_.settings_changed) hooks_.settings_changed();
            },
            this);
        // Window-modal, so only this window is blocked while the dialog is open.
        settings_dialog_->setWindowModality(Qt::WindowModal);
    }
    settings_dialog_->load();
    settings_dialog_->show();
    settings_dialog_->raise();
    settings_dialog_->activateWindow();
}

// The rows' texts as they are listed, which is what print() puts on paper.
QStringList WorkCheckWindow::lines() const {
    QStringList out;
    for (int i = 0; i < list_->count(); ++i) out << list_->item(i)->text();
    return out;
}

}  // namespace hm::ui
