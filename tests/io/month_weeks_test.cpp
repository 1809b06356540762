// The month's totals from a files folder: saved weeks read with their own members and options,
// the newest file winning by its modification time, files that fail the check listed, and the
// sums equal to the summaries' per-line amounts of the month's days.

#include "io/month_weeks.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <algorithm>

#include "io/saved_week.h"
#include "support/month_fixture.h"
#include "support/test_folder.h"
#include "text/text_codec.h"

namespace hm {
namespace {

using test::MonthFixture;
using test::TestFolder;

TEST(MonthWeeks, ThreeSavedWeeksAndTheWorkingWeekWithAGapAndAnOverlap) {
    TestFolder folder;
    const MonthFixture f(folder);
    const calc::MonthTotals t = io::month_of(f.current, 2009, 4);

    const std::map<QString, MonthFixture::Sums> want = f.expected();
    ASSERT_EQ(t.members.size(), want.size());
    for (const calc::MonthMember& m : t.members) {
        SCOPED_TRACE(m.name.toStdString());
        ASSERT_TRUE(want.count(m.name));
        const MonthFixture::Sums& e = want.at(m.name);
        EXPECT_EQ(m.total_hours, e.total);
        EXPECT_EQ(m.normal_hours, e.normal);
        EXPECT_EQ(m.overtime_hours, e.overtime);
        EXPECT_EQ(m.early_hours, e.early);
        EXPECT_EQ(m.late_night_hours, e.late_night);
        EXPECT_EQ(m.wage, e.wage);
        EXPECT_EQ(m.allowance, e.allowance);
        EXPECT_EQ(m.commission, e.commission);
        EXPECT_EQ(m.days, e.days);
    }
    // The working week's registry first, then the 5 April week's newcomer.
    QStringList order;
    for (const calc::MonthMember& m : t.members) order << m.name;
    EXPECT_EQ(order, (QStringList{MonthFixture::kYamada, MonthFixture::kSato, MonthFixture::kTanaka,
                                  MonthFixture::kSuzuki}));
    // The figures that show that each week's own pay and options were used: 山田 at 1013 yen on
    // 1 April (8.25 hours: 0.25 overtime) and 5 % commission of 12345.
    const calc::MonthMember& yamada = t.members[0];
    EXPECT_GT(yamada.commission, calc::Exact(600));
    EXPECT_FALSE(yamada.wage == calc::Exact(yamada.wage.whole()));  // a fraction of a yen

    // The gaps and the overlap, as listed.
    ASSERT_EQ(t.gaps.size(), 12u);
    EXPECT_EQ(t.gaps.front(), QDate(2009, 4, 12));
    EXPECT_EQ(t.gaps.back(), QDate(2009, 4, 30));
    ASSERT_EQ(t.overlaps.size(), 1u);
    EXPECT_EQ(t.overlaps[0].day, QDate(2009, 4, 23));
    EXPECT_EQ(t.overlaps[0].used, calc::kWorkingWeekSource);
    EXPECT_EQ(t.overlaps[0].differing, QStringList{"2009-04-19.dat"});
    ASSERT_EQ(t.skipped.size(), 1u);
    EXPECT_EQ(t.skipped[0].source, "broken.dat");
    EXPECT_EQ(t.skipped[0].reason, io::msg::kBadItemCount);
    const QStringList notes = calc::month_notes(t);
    EXPECT_TRUE(notes.contains("　04/12(日)～04/18(土)：どの週のデータもありません。"));
    EXPECT_TRUE(notes.contains("　04/26(日)～04/30(木)：どの週のデータもありません。"));
    EXPECT_TRUE(
        notes.contains("　04/23(木)：「現在の週」と「2009-04-19.dat」で内容が異なります。"
                       "一番新しい「現在の週」を集計しました。"));
    EXPECT_TRUE(notes.contains("　「broken.dat」：" + io::msg::kBadItemCount));
    EXPECT_TRUE(notes.contains("　「2009-03-29.dat」：04/01(水)～04/04(土)"));
    EXPECT_TRUE(notes.contains("　「現在の週」：04/19(日)～04/25(土)"));
}

TEST(MonthWeeks, TheNewestFileWinsWhateverItsName) {
    TestFolder folder;
    const MonthFixture f(folder);
    // A later copy of the 5 April week under a name that sorts first, with Monday changed.
    Session d = f.b;
    d.roster.period_times[end_index(1, 0, 1)] = 8;
    const QString copy = f.files + "2009-04-05 (2).dat";
    ASSERT_TRUE(text::write_whole(copy, saved_week_bytes(d)));
    const auto set_time = [](const QString& path, const QDateTime& when) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
    };
    for (const bool copy_newer : {true, false}) {
        set_time(copy, QDateTime(QDate(2009, 4, copy_newer ? 20 : 1), QTime(9, 0)));
        const calc::MonthTotals t = io::month_of(f.current, 2009, 4);
        ASSERT_EQ(t.overlaps.size(), 2u);  // 6 April, and the working week's 23rd
        const calc::MonthOverlap& o = t.overlaps[0];
        EXPECT_EQ(o.day, QDate(2009, 4, 6));
        const QString newer = copy_newer ? "2009-04-05 (2).dat" : "2009-04-05.dat";
        const QString older = copy_newer ? "2009-04-05.dat" : "2009-04-05 (2).dat";
        EXPECT_EQ(o.used, newer);
        EXPECT_EQ(o.differing, QStringList{older});
        const auto suzuki = std::find_if(t.members.begin(), t.members.end(),
                                         [](const auto& m) { return m.name == "鈴木次郎"; });
        ASSERT_NE(suzuki, t.members.end());
        EXPECT_EQ(suzuki->total_hours, copy_newer ? 5.0 : 9.0);
    }
}

TEST(MonthWeeks, NoFilesFolderGivesTheWorkingWeekAlone) {
    TestFolder folder;
    folder.copy_fixture("base");
    Session s{ProgramFolder(folder.root())};
    load_all(s, [](const QString&) {});
    const calc::MonthTotals t = io::month_of(s, 2009, 4);
    ASSERT_EQ(t.used.size(), 1u);
    EXPECT_EQ(t.used[0].source, calc::kWorkingWeekSource);
    EXPECT_TRUE(t.skipped.empty());
    // Reading created nothing.
    EXPECT_FALSE(QFileInfo::exists(folder.root() + "/files"));
}

TEST(MonthWeeks, AWeekWhoseDateIsNoDateIsSkipped) {
    TestFolder folder;
    const MonthFixture f(folder);
    // The 5 April week with the year 99999: it passes the check, but names no week.
    QStringList lines = test::cp932_lines(saved_week_bytes(f.b));
    lines[2 * f.b.members.count + 8] = " 99999 ";
    QByteArray bytes;
    for (const QString& l : lines) bytes += text::encode_cp932(l) + "\r\n";
    ASSERT_TRUE(text::write_whole(f.files + "2009-04-05.dat", bytes));
    ASSERT_TRUE(io::check_week(bytes).ok);
    const calc::MonthTotals t = io::month_of(f.current, 2009, 4);
    ASSERT_EQ(t.skipped.size(), 2u);
    EXPECT_EQ(t.skipped[0].source, "2009-04-05.dat");
    EXPECT_EQ(t.skipped[0].reason, io::msg::kNoSunday);
    EXPECT_EQ(t.gaps.front(), QDate(2009, 4, 5));
}

}  // namespace
}  // namespace hm
