#pragma once
// Printing of the summary window's lists: which lines go on which page, in which font, and
// where the wait window shows. Pure; the window draws the pages through the print target.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "calc/summary.h"

class QPainter;
class QPaintDevice;

namespace hm::io {

namespace msg {
inline const QString kNothingToPrint =
    QStringLiteral("印刷するデータがありません。「更新」をクリックしてから印刷してください。");
inline const QString kChooseMember =
    QStringLiteral("誰の情報を印刷するか、左のリストから選んで下さい。");
inline const QString kNotAMemberLine =
    QStringLiteral("無効な箇所が選択されています。メンバー名が入った箇所を選んで下さい。");
}  // namespace msg

// The six print buttons of the summary window.
enum class SummaryPrint {
    Table,             // the summary table with amounts
    TableNoAmounts,    // the summary table without its amount columns
    Details,           // the detail list with amounts
    DetailsNoAmounts,  // the detail list without its amount columns
    OneMember,         // the detail lines of the member selected (member mode)
    AllMembers,        // every member's detail lines, one member per page (member mode)
};

// Fonts the printed summaries name.
inline const QString kPrintMincho = QStringLiteral("ＭＳ 明朝");
inline const QString kPrintGothic = QStringLiteral("ＭＳ ゴシック");

// One printed line, or the point where the wait window is shown.
struct PrintItem {
    bool wait = false;
    QString text;  // a blank line holds " "
    QString family;
    double points = 0;

    bool operator==(const PrintItem&) const = default;
};
using PrintPage = std::vector<PrintItem>;

// The question asked before printing.
QString print_confirmation(SummaryPrint what, calc::SummaryMode mode);
// The document's name: the title without its indent (曜日毎集計表).
QString print_document_name(SummaryPrint what, calc::SummaryMode mode);
// Whether the button prints the summary table rather than the detail list.
bool prints_table(SummaryPrint what);

// 個別 印刷: the key of the line selected (`row`, -1 for none), which is the member's name6,
// or the message that refuses the selection. The list is not empty.
struct MemberKey {
    QString key;      // set when the selection names a member
    QString refusal;  // set otherwise: the message to show
};
MemberKey member_key(const QStringList& details, int row);

// The pages of a print. `lines` is the list the button prints (table or details); `key` is the
// member's name6 for OneMember.
std::vector<PrintPage> summary_pages(SummaryPrint what, calc::SummaryMode mode,
                                     const QStringList& lines, const QString& key = {});

// Draws pages on a painter whose coordinates are twips, each line below the one before from
// the top of the sheet. A page longer than the sheet (`page_height` twips) goes on to the next
// sheet rather than off its foot. `wait` is called where the wait window shows, `new_sheet` to
// start the next sheet; when it returns false the print stops and this returns false.
bool draw_summary_pages(QPainter& painter, const QPaintDevice* device, double page_height,
                        const std::vector<PrintPage>& pages, const std::function<void()>& wait,
                        const std::function<bool()>& new_sheet);

}  // namespace hm::io
