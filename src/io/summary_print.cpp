/*
 * Turns a summary list into pages of print items and draws them. title and heading choose the
 * texts by button and mode, first_head writes the first page's head, and summary_pages picks which
 * lines each button prints and where later pages start, all through Pages, which stamps every line
 * with the font set last. draw_summary_pages then lays the items out from the top of each sheet in
 * twips, calling back for the wait window and for each new sheet. member_key supplies the
 * six-character key that the one-member print filters on.
 */
#include "io/summary_print.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace hm::io {

namespace {

using calc::SummaryMode;

// Blank lines are items whose text is this one space; drawing skips them but still moves down a
// line.
const QString kBlank = QStringLiteral(" ");
// Three full-width spaces put before every body line; titles and headings do not get them.
const QString kIndent = QStringLiteral("　　　");
// A line starting with this rule ends one member's block in the detail list, and the all-members
// print starts a page after it.
const QString kRule = QStringLiteral("―――――");

// Point sizes: the blanks of the head, the title, the table body and heading, the detail body and
// heading.
constexpr double kHeadPoints = 9;
constexpr double kTitlePoints = 11;
constexpr double kTablePoints = 10;
constexpr double kDetailPoints = 9;

// The detail prints break after line i when (i + kBreakShift) is a multiple of kBreakEvery:
// 64 lines on the first page under its head, 70 on each later one.
constexpr int kBreakEvery = 70;
constexpr int kBreakShift = 7;

bool member_mode(SummaryMode mode) { return mode == SummaryMode::Member; }

// Member wording whenever the mode is member mode or the button prints per member, so the two
// per-member buttons always get 個人毎 titles.
QString title(SummaryPrint what, SummaryMode mode) {
    const bool m =
        member_mode(mode) || what == SummaryPrint::OneMember || what == SummaryPrint::AllMembers;
    if (prints_table(what)) {
        return m ? QStringLiteral("　　　　個人毎集計表") : QStringLiteral("　　　　曜日毎集計表");
    }
    return m ? QStringLiteral("　　　　個人毎詳細情報") : QStringLiteral("　　　　曜日毎詳細情報");
}

QString heading(SummaryPrint what, SummaryMode mode) {
    const bool m = member_mode(mode);
    switch (what) {
        case SummaryPrint::Table:
            return m ? QStringLiteral(
                           "　　　  ﾒﾝﾊﾞｰ名　合計時間  通常   時外   早朝   深夜 手当等 合計賃金 "
                           "日数")
                     : QStringLiteral(
                           "　　　　日付  　合計時間  通常   時外   早朝   深夜 手当等 合計賃金 "
                           "人数");
        case SummaryPrint::TableNoAmounts:
            return m ? QStringLiteral("　　　  ﾒﾝﾊﾞｰ名  合計時間  通常   時外   早朝   深夜  日数")
                     : QStringLiteral("　　　　日付　　合計時間  通常　 時外　 早朝　 深夜   人数");
        case SummaryPrint::DetailsNoAmounts:
            return m ? QStringLiteral(
                           "　　　  ﾒﾝﾊﾞｰ名 　日付    合計時間    入力１        入力２        "
                           "入力３        入力４")
                     : QStringLiteral(
                           "　　　　日付　　ﾒﾝﾊﾞｰ名  合計時間     入力１        入力２        "
                           "入力３        入力４");
        case SummaryPrint::Details:
        case SummaryPrint::OneMember:
        case SummaryPrint::AllMembers: break;
    }
    // Only Details in day mode puts the date first; member mode and the two per-member buttons get
    // the name-first heading, whatever the mode.
    return m || what != SummaryPrint::Details
               ? QStringLiteral(
                     "　　　  ﾒﾝﾊﾞｰ名   日付   合計時間 日時給 手当 歩合給 合計額     入力１       "
                     " 入力２        入力３        入力４")
               : QStringLiteral(
                     "　　　　日付    ﾒﾝﾊﾞｰ名　合計時間 日時給 手当 歩合給 合計額     入力１       "
                     " 入力２        入力３        入力４");
}

// Builds pages line by line; the font stays as last set, as on a printer.
class Pages {
public:
    void font(const QString& family, double points) {
        family_ = family;
        points_ = points;
    }
    // Each item keeps the family and size in effect when it was added, so a later font() never
    // changes lines already written.
    void line(const QString& text) { current().push_back({false, text, family_, points_}); }
    void blank() { line(kBlank); }
    // A wait marker holds no text and no font; drawing calls back there and moves no space.
    void wait() { current().push_back({true, {}, {}, 0}); }
    void new_page() { pages_.emplace_back(); }
    std::vector<PrintPage> take() { return std::move(pages_); }

private:
    // The first item written opens page one, so no new_page call is needed before it.
    PrintPage& current() {
        if (pages_.empty()) new_page();
        return pages_.back();
    }
    std::vector<PrintPage> pages_;
    QString family_ = kPrintMincho;
    double points_ = kHeadPoints;
};

// The head of a first page: two blanks, the title, what the button puts between title and
// heading, then the heading in the body font.
void first_head(Pages& p, SummaryPrint what, SummaryMode mode) {
    p.font(kPrintMincho, kHeadPoints);
    p.blank();
    p.blank();
    p.font(kPrintMincho, kTitlePoints);
    p.line(title(what, mode));
    double body = kDetailPoints;
    // The buttons differ only in the blanks around the wait marker and in the body size: tables
    // use 10 points, detail lists 9.
    switch (what) {
        case SummaryPrint::Table:
            p.font(kPrintMincho, kHeadPoints);
            p.blank();
            p.font(kPrintGothic, kTablePoints);
            p.blank();
            p.wait();
            p.blank();
            body = kTablePoints;
            break;
        case SummaryPrint::TableNoAmounts:
            p.blank();
            p.wait();
            p.blank();
            body = kTablePoints;
            break;
        case SummaryPrint::DetailsNoAmounts:
            p.blank();
            p.blank();
            p.wait();
            break;
        case SummaryPrint::Details:
        case SummaryPrint::OneMember:
        case SummaryPrint::AllMembers:
            p.wait();
            p.blank();
            break;
    }
    p.font(kPrintGothic, body);
    p.line(heading(what, mode));
}

// Characters 1..keep and from `from` on (1-based), dropping the columns between.
QString cut(const QString& line, int keep, int from) {
    // Example: cut(line, 41, 57) keeps characters 1 to 41 and 57 on, dropping the fifteen columns
    // 42 to 56; left and mid clamp, so a short line loses only what it has.
    return line.left(keep) + line.mid(from - 1);
}

// A detail line without its amounts: up to the hours' minutes, then the four periods.
QString without_amounts(const QString& line) {
    // Keeps the line through the two digits after its first colon and skips the 26 amount
    // characters after them; the periods from colon + 29 on stay only when longer than 20
    // characters. Example: a colon at index 20 keeps indices 0 to 22 and resumes at 49. A line
    // without a colon prints whole.
    const qsizetype colon = line.indexOf(u':');
    if (colon < 0) return line;
    const QString periods = line.mid(colon + 29);
    return line.left(colon + 3) + (periods.size() > 20 ? periods : QString());
}

// A member line has ・ as its sixth character; its first six characters are the key that member_key
// returns and OneMember matches.
bool names_member(const QString& line) { return line.size() >= 6 && line[5] == u'・'; }

}  // namespace

bool prints_table(SummaryPrint what) {
    return what == SummaryPrint::Table || what == SummaryPrint::TableNoAmounts;
}

// The two per-member buttons always ask about 個人毎 prints, whatever the mode.
QString print_confirmation(SummaryPrint what, SummaryMode mode) {
    const QString who = member_mode(mode) ? QStringLiteral("個人毎") : QStringLiteral("曜日毎");
    switch (what) {
        case SummaryPrint::Table:
            return who + QStringLiteral("集計表の印刷を実行します。プリンターの準備はＯＫですか？");
        case SummaryPrint::TableNoAmounts:
            return who + QStringLiteral(
                             "集計表の印刷を金額無しで実行します。プリンターの準備はＯＫですか？");
        case SummaryPrint::Details:
            return who +
                   QStringLiteral("詳細情報の印刷を実行します。プリンターの準備はＯＫですか？");
        case SummaryPrint::DetailsNoAmounts:
            return who +
                   QStringLiteral(
                       "詳細情報の印刷を金額無しで実行します。プリンターの準備はＯＫですか？");
        case SummaryPrint::OneMember:
            return QStringLiteral(
                "個人毎詳細情報の個別印刷を実行します。プリンターの準備はＯＫですか？");
        case SummaryPrint::AllMembers:
            return QStringLiteral(
                "個人毎詳細情報の個別全印刷を実行します。プリンターの準備はＯＫですか？");
    }
    // Reached only for a value outside the enum.
    return {};
}

QString print_document_name(SummaryPrint what, SummaryMode mode) {
    return title(what, mode).trimmed();
}

// A row of -1 or past the list's end asks for a choice; a row that is not a member line is
// refused.
MemberKey member_key(const QStringList& details, int row) {
    if (row < 0 || row >= details.size()) return {{}, msg::kChooseMember};
    const QString& line = details[row];
    if (!names_member(line)) return {{}, msg::kNotAMemberLine};
    return {line.left(6), {}};
}

std::vector<PrintPage> summary_pages(SummaryPrint what, SummaryMode mode, const QStringList& lines,
                                     const QString& key) {
    Pages p;
    first_head(p, what, mode);
    const int count = int(lines.size());
    const auto body = [&](const QString& text) { p.line(kIndent + text); };
    switch (what) {
        case SummaryPrint::Table:
            for (const QString& line : lines) body(line);
            break;
        case SummaryPrint::TableNoAmounts:
            if (member_mode(mode)) {
                // The member lines lose their allowance and pay columns; the closing five lines
                // are printed as they are.
                for (int i = 0; i < count; ++i) {
                    body(i <= count - 6 ? cut(lines[i], 41, 57) : lines[i]);
                }
            } else {
                // The seven days and the week's line, without the separator, the forecasts
                // and the notes.
                for (int i = 0; i <= count - 13; ++i) {
                    // Day lines drop the fifteen columns 45 to 57, the week's line the fifteen
                    // columns 42 to 54. With 20 lines, 0 to 6 are days, 7 is the week and 8 to 19
                    // are not printed; fewer than 13 lines print nothing.
                    body(i < count - 13 ? cut(lines[i], 44, 58) : cut(lines[i], 41, 55));
                }
            }
            break;
        case SummaryPrint::Details:
        case SummaryPrint::DetailsNoAmounts: {
            // A page is started only when a line follows, so that a list ending right at a
            // page's foot leaves no empty sheet behind.
            bool pending = false;
            for (int i = 0; i < count; ++i) {
                if (pending) {
                    // Later pages get no title or heading, only the wait marker and two blanks.
                    p.new_page();
                    p.wait();
                    p.blank();
                    p.blank();
                    pending = false;
                }
                body(what == SummaryPrint::Details ? lines[i] : without_amounts(lines[i]));
                // With a shift of 7 the breaks fall after i = 63, 133, 203 and so on.
                pending = (i + kBreakShift) % kBreakEvery == 0;
            }
            break;
        }
        case SummaryPrint::OneMember:
            for (const QString& line : lines) {
                // Prints, in the list's order, every line whose first six characters equal the
                // key.
                if (line.left(6) == key) body(line);
            }
            break;
        case SummaryPrint::AllMembers: {
            // Each member's block after a rule begins a page of its own, headed as the first;
            // the page is started when its first line comes, so no sheet stays empty.
            bool pending = false;
            // The list's last line is never printed, lines that are neither rules nor member lines
            // are skipped, and the first block stays on the page first_head began.
            for (int i = 0; i <= count - 2; ++i) {
                const QString& line = lines[i];
                if (line.startsWith(kRule)) {
                    pending = true;
                } else if (names_member(line)) {
                    if (pending) {
                        p.new_page();
                        p.wait();
                        // The repeated head follows first_head's detail path, but with a wait
                        // marker before its blanks as well as after the title.
                        p.font(kPrintMincho, kHeadPoints);
                        p.blank();
                        p.blank();
                        p.font(kPrintMincho, kTitlePoints);
                        p.line(title(what, mode));
                        p.font(kPrintGothic, kDetailPoints);
                        p.wait();
                        p.blank();
                        p.line(heading(what, mode));
                        pending = false;
                    }
                    body(line);
                }
            }
            break;
        }
    }
    return p.take();
}

bool draw_summary_pages(QPainter& painter, const QPaintDevice* device, double page_height,
                        const std::vector<PrintPage>& pages, const std::function<void()>& wait,
                        const std::function<bool()>& new_sheet) {
    painter.setPen(Qt::black);
    double y = 0;
    bool first = true;
    // Each page after the first asks for a new sheet and starts again at the top; a false answer
    // ends the print.
    for (const PrintPage& page : pages) {
        if (!first) {
            if (!new_sheet()) return false;
            y = 0;
        }
        first = false;
        for (const PrintItem& item : page) {
            if (item.wait) {
                // A wait marker calls the callback when one is given and takes no space.
                if (wait) wait();
                continue;
            }
            QFont f(item.family);
            // The painter works in twips, so the size is set in pixels: 10 points become 200, 9
            // points 180.
            f.setPixelSize(int(std::lround(item.points * 20)));  // one point is twenty twips
            painter.setFont(f);
            const QFontMetricsF fm(f, device);
            // A line at the top of a sheet is always drawn even when taller than the sheet, so one
            // line can never ask for sheets without end.
            if (y > 0 && y + fm.height() > page_height) {
                if (!new_sheet()) return false;
                y = 0;
            }
            // Blank items are not drawn but still take a line's height.
            if (!item.text.trimmed().isEmpty())
                painter.drawText(QPointF(0, y + fm.ascent()), item.text);
            y += fm.height();
        }
    }
    // True once every page has been drawn.
    return true;
}

}  // namespace hm::io
