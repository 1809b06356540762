// Printed summaries: which lines go on which page, in which font, where the wait window shows,
// the columns the prints without amounts cut, and the member selection of 個別 印刷.

#include "io/summary_print.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPicture>
#include <QRegularExpression>

#include "core/data_files.h"
#include "support/test_folder.h"

namespace hm::io {
namespace {

using calc::SummaryMode;

const QString kIndent = "　　　";

// The body lines of a page: the lines in the body font that are neither blank nor a heading
// (headings begin with 日付 or ﾒﾝﾊﾞｰ名 after their indent).
QStringList bodies(const PrintPage& page) {
    QStringList out;
    for (const PrintItem& item : page) {
        if (item.wait || item.family != kPrintGothic || item.text == " ") continue;
        // Headings start with kIndent too, so they are dropped here by their longer prefix: the 日付
        // heading adds a fourth full-width space, and the ﾒﾝﾊﾞｰ名 heading adds two half-width
        // spaces.
        if (item.text.startsWith("　　　　日付") || item.text.startsWith("　　　  ﾒﾝﾊﾞｰ名"))
            continue;
        // Every body line must carry the three-character indent, because mid(3) below strips
        // exactly that many characters. A line without it is reported with its text.
        EXPECT_TRUE(item.text.startsWith(kIndent)) << item.text.toStdString();
        out << item.text.mid(3);
    }
    return out;
}

// Each wait item adds one through the bool-to-int conversion, so the result is the number of times
// the wait window shows on the page.
int waits(const PrintPage& page) {
    int n = 0;
    for (const PrintItem& item : page) n += item.wait;
    return n;
}

QStringList numbered(int n) {
    QStringList lines;
    for (int i = 0; i < n; ++i) lines << QString("line%1").arg(i);
    return lines;
}

// Builds a non-wait text item by brace initialisation in the field order wait, text, family,
// points. Pages are compared item by item with these.
PrintItem text(const QString& t, const QString& family, double points) {
    return {false, t, family, points};
}
// The wait marker has no text, family or size, so it compares equal only to an item built the same
// way.
const PrintItem kWait{true, {}, {}, 0};

// Checks the start of the only page for each print kind and mode: two 9-point mincho blanks, the
// title at 11 points, the kind's own items between, then the heading and the first body line in
// gothic. Those last two are at 10 points for tables and 9 for details.
TEST(SummaryPrint, HeadsOfEachButton) {
    const PrintItem m9 = text(" ", kPrintMincho, 9);
    const PrintItem m11 = text(" ", kPrintMincho, 11);
    const PrintItem g10 = text(" ", kPrintGothic, 10);
    const PrintItem g9 = text(" ", kPrintGothic, 9);
    const struct {
        SummaryPrint what;
        SummaryMode mode;
        QString title;
        std::vector<PrintItem> between;
        QString heading;
        double body_points;
    } cases[] = {
        {SummaryPrint::Table,
         SummaryMode::Weekday,
         "　　　　曜日毎集計表",
         {m9, g10, kWait, g10},
         "　　　　日付  　合計時間  通常   時外   早朝   深夜 手当等 合計賃金 人数",
         10},
        {SummaryPrint::Table,
         SummaryMode::Member,
         "　　　　個人毎集計表",
         {m9, g10, kWait, g10},
         "　　　  ﾒﾝﾊﾞｰ名　合計時間  通常   時外   早朝   深夜 手当等 合計賃金 日数",
         10},
        {SummaryPrint::TableNoAmounts,
         SummaryMode::Weekday,
         "　　　　曜日毎集計表",
         {m11, kWait, m11},
         "　　　　日付　　合計時間  通常　 時外　 早朝　 深夜   人数",
         10},
        {SummaryPrint::TableNoAmounts,
         SummaryMode::Member,
         "　　　　個人毎集計表",
         {m11, kWait, m11},
         "　　　  ﾒﾝﾊﾞｰ名  合計時間  通常   時外   早朝   深夜  日数",
         10},
        {SummaryPrint::Details,
         SummaryMode::Weekday,
         "　　　　曜日毎詳細情報",
         {kWait, m11},
         "　　　　日付    ﾒﾝﾊﾞｰ名　合計時間 日時給 手当 歩合給 合計額     入力１        入力２   "
         "     入力３        入力４",
         9},
        {SummaryPrint::Details,
         SummaryMode::Member,
         "　　　　個人毎詳細情報",
         {kWait, m11},
         "　　　  ﾒﾝﾊﾞｰ名   日付   合計時間 日時給 手当 歩合給 合計額     入力１        入力２   "
         "     入力３        入力４",
         9},
        {SummaryPrint::DetailsNoAmounts,
         SummaryMode::Weekday,
         "　　　　曜日毎詳細情報",
         {m11, m11, kWait},
         "　　　　日付　　ﾒﾝﾊﾞｰ名  合計時間     入力１        入力２        入力３        入力４",
         9},
        {SummaryPrint::DetailsNoAmounts,
         SummaryMode::Member,
         "　　　　個人毎詳細情報",
         {m11, m11, kWait},
         "　　　  ﾒﾝﾊﾞｰ名 　日付    合計時間    入力１        入力２        入力３        入力４",
         9},
        {SummaryPrint::OneMember,
         SummaryMode::Member,
         "　　　　個人毎詳細情報",
         {kWait, m11},
         "　　　  ﾒﾝﾊﾞｰ名   日付   合計時間 日時給 手当 歩合給 合計額     入力１        入力２   "
         "     入力３        入力４",
         9},
        {SummaryPrint::AllMembers,
         SummaryMode::Member,
         "　　　　個人毎詳細情報",
         {kWait, m11},
         "　　　  ﾒﾝﾊﾞｰ名   日付   合計時間 日時給 手当 歩合給 合計額     入力１        入力２   "
         "     入力３        入力４",
         9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString() + " " + std::to_string(int(c.what)));
        // The line starts with the same six characters that are passed as the member key below.
        // This lets OneMember and AllMembers select it, like the other kinds.
        const QString line = "ＡＢ・・・・x";
        // Enough lines after it that every print takes the first.
        const QStringList lines = QStringList{line} + QStringList(14, "――――――");
        // With 15 lines in all, every kind fits on one page, since detail prints break only after
        // 64 lines.
        const std::vector<PrintPage> pages = summary_pages(c.what, c.mode, lines, "ＡＢ・・・・");
        ASSERT_EQ(pages.size(), 1u);
        std::vector<PrintItem> want = {m9, m9, text(c.title, kPrintMincho, 11)};
        want.insert(want.end(), c.between.begin(), c.between.end());
        want.push_back(text(c.heading, kPrintGothic, c.body_points));
        want.push_back(text(kIndent + line, kPrintGothic, c.body_points));
        const PrintPage& page = pages[0];
        ASSERT_GE(page.size(), want.size());
        // Only the leading want.size() items are compared; what follows the first body line is not
        // checked here.
        EXPECT_EQ(PrintPage(page.begin(), page.begin() + qsizetype(want.size())), want);
    }
    // The document name is the title without its four-space indent.
    EXPECT_EQ(print_document_name(SummaryPrint::Table, SummaryMode::Weekday), "曜日毎集計表");
    EXPECT_EQ(print_document_name(SummaryPrint::AllMembers, SummaryMode::Member), "個人毎詳細情報");
}

// The wording differs by kind only: 金額無しで is added for the prints without amounts, and 個別 or 個別全
// for the one-member and all-member prints.
TEST(SummaryPrint, Confirmations) {
    const struct {
        SummaryPrint what;
        SummaryMode mode;
        QString text;
    } cases[] = {
        {SummaryPrint::Table, SummaryMode::Member,
         "個人毎集計表の印刷を実行します。プリンターの準備はＯＫですか？"},
        {SummaryPrint::Table, SummaryMode::Weekday,
         "曜日毎集計表の印刷を実行します。プリンターの準備はＯＫですか？"},
        {SummaryPrint::TableNoAmounts, SummaryMode::Member,
         "個人毎集計表の印刷を金額無しで実行します。プリンターの準備はＯＫですか？"},
        {SummaryPrint::TableNoAmounts, SummaryMode::Weekday,
         "曜日毎集計表の印刷を金額無しで実行します。プリンターの準備はＯＫですか？"},
        {SummaryPrint::Details, SummaryMode::Member,
         "個人毎詳細情報の印刷を実行します。プリンターの準備はＯＫですか？"},
        {SummaryPrint::Details, SummaryMode::Weekday,
         "曜日毎詳細情報の印刷を実行します。プリンターの準備はＯＫですか？"},
        {SummaryPrint::DetailsNoAmounts, SummaryMode::Member,
         "個人毎詳細情報の印刷を金額無しで実行します。プリンターの準備はＯＫですか？"},
        {SummaryPrint::DetailsNoAmounts, SummaryMode::Weekday,
         "曜日毎詳細情報の印刷を金額無しで実行します。プリンターの準備はＯＫですか？"},
        {SummaryPrint::OneMember, SummaryMode::Member,
         "個人毎詳細情報の個別印刷を実行します。プリンターの準備はＯＫですか？"},
        {SummaryPrint::AllMembers, SummaryMode::Member,
         "個人毎詳細情報の個別全印刷を実行します。プリンターの準備はＯＫですか？"},
    };
    for (const auto& c : cases) EXPECT_EQ(print_confirmation(c.what, c.mode), c.text);
}

// Detail prints carry 64 body lines on the first page and 70 on each later one. So 150 lines split
// as 64, 70 and 16, which the three slices below check.
TEST(SummaryPrint, DetailPagesBreakAfter64ThenEvery70Lines) {
    for (SummaryPrint what : {SummaryPrint::Details, SummaryPrint::DetailsNoAmounts}) {
        const QStringList lines = numbered(150);
        const std::vector<PrintPage> pages = summary_pages(what, SummaryMode::Weekday, lines);
        ASSERT_EQ(pages.size(), 3u);
        EXPECT_EQ(bodies(pages[0]), lines.mid(0, 64));
        EXPECT_EQ(bodies(pages[1]), lines.mid(64, 70));
        EXPECT_EQ(bodies(pages[2]), lines.mid(134));
        // Later pages: the wait window, two blank lines, then the lines; no title or heading.
        for (int p : {1, 2}) {
            const PrintPage& page = pages[std::size_t(p)];
            // A later page begins with its single wait item, then two 9-point gothic blanks, then
            // the first line continuing the list.
            EXPECT_TRUE(page[0].wait);
            EXPECT_EQ(page[1], text(" ", kPrintGothic, 9));
            EXPECT_EQ(page[2], text(" ", kPrintGothic, 9));
            EXPECT_EQ(page[3].text, kIndent + lines[p == 1 ? 64 : 134]);
            EXPECT_EQ(waits(page), 1);
        }
    }
    // A list that ends at a page's foot leaves no empty sheet.
    EXPECT_EQ(summary_pages(SummaryPrint::Details, SummaryMode::Weekday, numbered(64)).size(), 1u);
    // One line past the first page's 64 opens a second page.
    EXPECT_EQ(summary_pages(SummaryPrint::Details, SummaryMode::Weekday, numbered(65)).size(), 2u);
    // 134 lines are 64 plus 70, which exactly fill two pages in member mode too, so no third page
    // appears.
    EXPECT_EQ(summary_pages(SummaryPrint::Details, SummaryMode::Member, numbered(134)).size(), 2u);
    // The table prints never break.
    EXPECT_EQ(summary_pages(SummaryPrint::Table, SummaryMode::Weekday, numbered(150)).size(), 1u);
}

// Copies the "full" fixture into a test folder and loads it into the session; any load error
// message fails the test.
class FullWeek : public ::testing::Test {
protected:
    void SetUp() override {
        folder.copy_fixture("full");
        load_all(s, [](const QString& t) { FAIL() << t.toStdString(); });
    }
    // Builds the summary lines of the given mode from the loaded roster, members and options.
    calc::SummaryLines lines(SummaryMode mode) const {
        return calc::summary_update(mode, true, s.roster, s.members, s.options);
    }
    test::TestFolder folder;
    // Members are built in declaration order, so folder exists before the session is built from
    // its root.
    Session s{ProgramFolder(folder.root())};
};

TEST_F(FullWeek, WeekdayTableWithoutAmountsPrintsEightLines) {
    const QStringList table = lines(SummaryMode::Weekday).table;
    // The fixture's weekday table has 20 lines, but only 8 print without amounts.
    ASSERT_EQ(table.size(), 20);
    const QStringList printed =
        bodies(summary_pages(SummaryPrint::TableNoAmounts, SummaryMode::Weekday, table)[0]);
    ASSERT_EQ(printed.size(), 8);
    for (int i = 0; i < 7; ++i) {
        // The 手当等 and 合計賃金 columns (45..57) go; the hours and head count stay.
        EXPECT_EQ(printed[i], table[i].left(44) + table[i].mid(57));
        // 13 characters go: indices 44 to 56, which are the 1-based columns 45 to 57 named above.
        EXPECT_EQ(printed[i].size(), table[i].size() - 13);
        // The last four characters, the head count, survive the cut.
        EXPECT_TRUE(printed[i].endsWith(table[i].right(4)));
    }
    // The eighth printed line is the 時給合計 line with its amount columns removed, leaving only hours
    // and the head count.
    EXPECT_EQ(printed[7], "時給合計 　2576:00 999:45 999:45 112:00 756:00   99");
    // With amounts every line of the table prints.
    EXPECT_EQ(bodies(summary_pages(SummaryPrint::Table, SummaryMode::Weekday, table)[0]), table);
}

TEST_F(FullWeek, MemberTableWithoutAmountsCutsTheMemberLines) {
    const QStringList table = lines(SummaryMode::Member).table;
    const QStringList printed =
        bodies(summary_pages(SummaryPrint::TableNoAmounts, SummaryMode::Member, table)[0]);
    ASSERT_EQ(printed.size(), table.size());
    const int n = s.members.count;
    // Member lines are cut differently from weekday lines: indices 41 to 55, that is 15
    // characters.
    for (int i = 0; i < n; ++i) EXPECT_EQ(printed[i], table[i].left(41) + table[i].mid(56));
    // 集計不可, the rule and the notes stay whole.
    EXPECT_EQ(printed.mid(n), table.mid(n));
}

TEST_F(FullWeek, DetailsWithoutAmountsKeepHoursAndPeriods) {
    const QStringList details = lines(SummaryMode::Weekday).details;
    const QStringList printed =
        bodies(summary_pages(SummaryPrint::DetailsNoAmounts, SummaryMode::Weekday, details)[0]);
    // 04/12(日) ＡＢ・・・・10:00 | amounts | 　05:00～15:00...
    EXPECT_EQ(printed[0], details[0].left(20) + details[0].mid(46));
    // 20 kept characters plus 48 from index 46 give 68, so the 26 characters from index 20 to 45
    // are the amounts that go.
    EXPECT_EQ(printed[0].size(), 20 + 48);
    // The day total loses its amounts; a rule has no ":" and stays.
    const int total = int(details.indexOf(QRegularExpression("^.{9}曜日合計.*")));
    ASSERT_GT(total, 0);
    // The day total keeps only its first 21 characters.
    EXPECT_EQ(printed[total], details[total].left(21));
    // The line after the day total is a rule, which passes through unchanged.
    EXPECT_EQ(printed[total + 1], details[total + 1]);
}

// member_key takes a list row and returns the six-character name key, or a refusal message. Row -1
// means nothing is chosen; the forecast line, the rule and a six-character name without ・ padding
// are refused.
TEST(SummaryPrint, OneMemberSelection) {
    const QStringList details = {
        "ＡＢ・・・・04/12(日) 10:00 011000", "ＡＢ・・・・個人合計 010:00 011000",
        "★★★個人別月間予想 042:51 047142",    QString(54, QChar(0x2015)),
        "ＣＤＥ・・・04/13(月) 05:00 005000", "ＣＤＥ・・・個人合計 005:00 005000",
        "長い名前の人04/13(月) 05:00 005000",
    };
    const struct {
        int row;
        QString key;
        QString refusal;
    } cases[] = {
        {-1, {}, msg::kChooseMember},  {0, "ＡＢ・・・・", {}},       {1, "ＡＢ・・・・", {}},
        {2, {}, msg::kNotAMemberLine}, {3, {}, msg::kNotAMemberLine}, {4, "ＣＤＥ・・・", {}},
        {6, {}, msg::kNotAMemberLine},
    };
    for (const auto& c : cases) {
        const MemberKey k = member_key(details, c.row);
        EXPECT_EQ(k.key, c.key) << c.row;
        EXPECT_EQ(k.refusal, c.refusal) << c.row;
    }
    EXPECT_EQ(msg::kNotAMemberLine,
              "無効な箇所が選択されています。メンバー名が入った箇所を選んで下さい。");
    EXPECT_EQ(msg::kChooseMember, "誰の情報を印刷するか、左のリストから選んで下さい。");
    // The member's detail lines and its total, nothing else, on one page.
    const std::vector<PrintPage> pages =
        summary_pages(SummaryPrint::OneMember, SummaryMode::Member, details, "ＡＢ・・・・");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(bodies(pages[0]), details.mid(0, 2));
}

TEST(SummaryPrint, AllMembersOnePagePerMember) {
    // The rule is 54 copies of one character, the same rule line used in the selection test.
    const QString rule(54, QChar(0x2015));
    QStringList details;
    // Each member adds four lines: a detail line, its total, a ★ forecast line and a rule. So
    // member p's body lines are rows p*4 and p*4+1.
    for (const char* name : {"ＡＢ・・・・", "ＣＤＥ・・・", "Ｆ・・・・・"}) {
        details << QString(name) + "04/12(日) 10:00" << QString(name) + "個人合計 010:00"
                << "★★★個人別月間予想 042:51 047142" << rule;
    }
    const std::vector<PrintPage> pages =
        summary_pages(SummaryPrint::AllMembers, SummaryMode::Member, details);
    ASSERT_EQ(pages.size(), 3u);
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        const PrintPage& page = pages[std::size_t(p)];
        // The forecast line and the rule after each member do not print as body lines.
        EXPECT_EQ(bodies(page), details.mid(p * 4, 2));
        // Every page is headed as the first, with the wait window shown twice on later ones.
        int titles = 0;
        for (const PrintItem& item : page) titles += item.text == "　　　　個人毎詳細情報";
        EXPECT_EQ(titles, 1);
        // The first page shows the wait window once, and every later page shows it twice.
        EXPECT_EQ(waits(page), p == 0 ? 1 : 2);
    }
    // The unregistered-name notes after the last member start no page of their own, and a
    // member whose name fills all six characters is skipped without an empty page.
    QStringList more = details;
    more << "下記に示すメンバーの名前が、登録メンバーの名前と一致しません。"
         << "日曜日・・ＸＹ";
    // Two note lines after the last member still give three pages, not four.
    EXPECT_EQ(summary_pages(SummaryPrint::AllMembers, SummaryMode::Member, more).size(), 3u);
    QStringList long_name = details;
    // Inserting at index 4 puts the six-character-name member and its rule between the first and
    // second members. The page count must stay 3.
    long_name.insert(4, "六文字の名前04/12(日) 10:00");
    long_name.insert(5, rule);
    EXPECT_EQ(summary_pages(SummaryPrint::AllMembers, SummaryMode::Member, long_name).size(), 3u);
}

// draw_summary_pages paints the pages with a sheet height of 16000. The first callback runs at
// each wait item, and the second starts a new sheet and returns whether it could.
TEST(SummaryPrint, DrawingGoesOnToTheNextSheetWhenAPageIsFull) {
    const std::vector<PrintPage> pages =
        summary_pages(SummaryPrint::Table, SummaryMode::Weekday, numbered(200));
    QPicture picture;
    QPainter p(&picture);
    // Starts at 1 because the picture itself is the first sheet; each new-sheet call adds one.
    int sheets = 1;
    int waits_seen = 0;
    ASSERT_TRUE(draw_summary_pages(
        p, &picture, 16000, pages, [&] { ++waits_seen; },
        [&] {
            ++sheets;
            return true;
        }));
    p.end();
    // 200 lines of 10 points (200 twips or more each) need more than two sheets of 16000.
    EXPECT_GE(sheets, 3);
    // The table is one page with one wait item, so the wait callback runs once however many sheets
    // it spills over.
    EXPECT_EQ(waits_seen, 1);
    // A sheet that cannot be started stops the print.
    QPicture again;
    QPainter q(&again);
    // The new-sheet callback refuses, so drawing returns false; no wait callback is given.
    EXPECT_FALSE(draw_summary_pages(q, &again, 16000, pages, {}, [] { return false; }));
}

}  // namespace
}  // namespace hm::io
