// The member dialog's pay frame and band frame: reading the grid and the bands, storing a
// page, paging, and printing the member list.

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
#include "ui/member_dialog/member_dialog.h"
#include "ui/member_dialog/member_dialog_parts.h"

namespace hm::ui {

namespace {

// Shown when the pay list has no lines to print.
const QString kNothingToPrint =
    QStringLiteral("印刷するデータがありません。情報を入力してから印刷してください。");
const QString kConfirmPrint =
    QStringLiteral("個人情報の印刷を実行します。プリンターの準備はＯＫですか？");
const QString kPrintTitle = QStringLiteral("個人情報");

// Background for the rate box a stopped page update asks the user to re-enter.
const QColor kLightRed(255, 128, 128);

// The printed member list: two blank lines, the title, a blank line, the heading and one line
// per member, from the top of the page. The painter's units are twips.
void draw_member_list(QPainter& p, const QPaintDevice* device, const QStringList& lines) {
    // y is the top of the next line in twips. Each print call advances it by the font's height, so
    // empty text still leaves a blank line.
    double y = 0;
    const auto print = [&](const QString& family, double pt, const QString& text) {
        QFont f(family);
        // Point sizes become pixel sizes in the painter's twip units; for example, 10 pt becomes
        // 200.
        f.setPixelSize(int(std::lround(pt * 20)));  // one point is twenty twips
        p.setFont(f);
        // The metrics are taken for the printer device the list is drawn on.
        const QFontMetricsF fm(f, device);
        // drawText() places text on its baseline, so the ascent is added to put the line's top at
        // y.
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

// Returns the typed texts and list indices unchecked; check_band_entry() turns them into Bands.
BandEntry MemberDialog::band_entry() const {
    BandEntry e;
    e.threshold = threshold_->text();
    e.premium = premium_->text();
    for (int i = 0; i < kBandLists; ++i) e.lists[i] = band_lists_[i]->currentIndex();
    return e;
}

void MemberDialog::show_band_entry(const BandEntry& entry) {
    threshold_->setText(entry.threshold);
    premium_->setText(entry.premium);
    for (int i = 0; i < kBandLists; ++i) band_lists_[i]->setCurrentIndex(entry.lists[i]);
}

// One entry per member on the shown page, with member index page × 10 + row. For example, page 1,
// row 3 is member 13. rows_on_page() shortens the last page.
std::vector<PayRowEntry> MemberDialog::row_entries() const {
    std::vector<PayRowEntry> rows;
    const int n = rows_on_page(members().count, page_);
    for (int i = 0; i < n; ++i) {
        rows.push_back({page_ * kGridRows + i, pay_types_[i]->currentIndex(), rates_[i][0]->text(),
                        rates_[i][1]->text(), rates_[i][2]->text(), rates_[i][3]->text()});
    }
    return rows;
}

// Writes the stored values back into the grid and skips rows without a pay type. After a stop,
// rows below the stop row are left alone. On the stop row only the boxes left of the stop column
// are rewritten, so the box to re-enter keeps its typed text. For example, a stop at column
// kColBasePay+1 rewrites only the base pay.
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

// Captures the widgets' shown state along with the data, so a failed write can also put back the
// boxes' texts.
MemberDialog::PayKept MemberDialog::keep_pay() const {
    return {members(), tables_, page_, update_stopped_, ShownState(this)};
}

bool MemberDialog::store_pay(const PayKept& kept) {
    if (ctx_.store(this, DataFile::Jyoho)) return true;
    members() = kept.members;
    tables_ = kept.tables;
    page_ = kept.page;
    update_stopped_ = kept.update_stopped;
    kept.shown.restore();
    return false;
}

bool MemberDialog::keep_bands_written(const Bands& before, const PayKept& kept) {
    // A check that stored settings (or their defaults) without the update completing still
    // changed them; the file follows so that the next start sees the same.
    return members().bands == before || store_pay(kept);
}

bool MemberDialog::update_page() {
    const PayKept kept = keep_pay();
    // Clears the previous red mark before a new attempt.
    reset_colours();
    MemberRegistry& m = members();
    const Bands before = m.bands;
    // The corrected bands and their display texts are applied before the error check, so the boxes
    // always show what the registry holds.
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
    // Each pass rereads the grid and stores the rows. At the first stop, any answer other than OK
    // repeats the pass with settings.forced set. OK, or a stop during a forced pass, marks the box
    // red and ends with update_stopped_ set to 1.
    for (;;) {
        update_stopped_ = 0;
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
        set_pay_background(rates_[stop->row][stop->column - kColBasePay], kLightRed);
        update_stopped_ = 1;
        return keep_bands_written(before, kept);
    }

    // Pay strings are rebuilt only after a pass with no stop, and only for rows that have a type.
    for (const PayRowEntry& row : rows) {
        if (row.type == kNoType) continue;
        m.pay_strings[row.member] = build_pay_string(m.names[row.member], tables_[row.member]);
    }
    refresh_lists(selected());
    if (!store_pay(kept)) return false;
    // The forced notice appears only after the file was written.
    if (settings.forced) {
        ctx_.boxes.show(this, kTitleConfirm, kForcedDefaultsMessage, Icon::Warning, Buttons::Ok);
    }
    return true;
}

bool MemberDialog::change_page(bool next) {
    const int n = members().count;
    // With a single page there is nothing to page to; this returns true because nothing failed to
    // write.
    if (n <= kMembersPerPage) {
        warn(next ? msg::kNoNextPage : msg::kNoPreviousPage);
        return true;
    }
    update_stopped_ = 0;
    if (!update_page()) return false;
    // An update that stopped at a box leaves the page where it is, so that box can be re-entered.
    if (update_stopped_ == 1) return true;
    page_ = next ? next_page(page_, n) : previous_page(page_, n);
    fill_grid();
    reset_colours();
    return true;
}

// The checked bands are stored even when the check reported an error; only a failed write ends the
// band update early.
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
    // Each forward page change stores the page it leaves. Two changes are made for up to twenty
    // members and three for more. The chain ends when a change returns false, or when the first
    // change stopped at a box.
    if (n <= kMembersPerPage) {
        update_page();
    } else if (n <= 2 * kMembersPerPage) {
        if (change_page(true) && update_stopped_ == 0) change_page(true);
    } else {
        if (change_page(true) && update_stopped_ == 0 && change_page(true)) change_page(true);
    }
}

void MemberDialog::print_list() {
    if (pay_list_->count() == 0) {
        warn(kNothingToPrint);
        return;
    }
    if (!confirm(kConfirmPrint)) return;
    QStringList lines;
    for (int i = 0; i < pay_list_->count(); ++i) lines << pay_list_->item(i)->text();

    // io::map_twips() maps the painter to twips, so draw_member_list's twip sizes hold at any
    // printer resolution.
    ctx_.print_pages(this, kPrintTitle, [&lines](QPrinter& printer, QPainter& p) {
        io::map_twips(p, printer);
        draw_member_list(p, &printer, lines);
        return true;
    });
}

}  // namespace hm::ui
