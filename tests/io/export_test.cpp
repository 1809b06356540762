// Export of the detail list: the proposed name, the name switching of the format options, the
// CSV conversion by character position, and the bytes written.

#include "io/export.h"

#include <gtest/gtest.h>

#include <QStringDecoder>

#include "core/data_files.h"
#include "support/test_folder.h"

namespace hm::io {
namespace {

using calc::SummaryMode;

const QString kEmptyPeriods = "　00:00～00:00　00:00～00:00　00:00～00:00";

// The worked example: ＡＢ, hourly, 5:00-15:00 on Sunday 12 April 2009.
calc::SummaryLines example(SummaryMode mode) {
    WeekRoster r;
    r.sun_day = QDate(2009, 4, 12);
    r.line_names[slot_index(0, 0)] = "ＡＢ";
    r.period_times[start_index(0, 0, 1)] = 5;
    r.period_times[end_index(0, 0, 1)] = 15;
    MemberRegistry m;
    m.count = 1;
    m.names[0] = "ＡＢ";
    m.pay_strings[0] = "ＡＢ・・・・時給　　001000　1250　1100　1300";
    return calc::summary_update(mode, true, r, m, {});
}

TEST(Export, ProposedName) {
    EXPECT_EQ(export_name(QDate(2009, 4, 12), SummaryMode::Weekday), "2009-04-12曜日.txt");
    EXPECT_EQ(export_name(QDate(2010, 12, 5), SummaryMode::Member), "2010-12-05個人.txt");
}

TEST(Export, FormatChoiceSwitchesTheName) {
    const struct {
        QString typed;
        ExportFormat format;
        QString expected;
    } cases[] = {
        {"2009-04-12曜日.txt", ExportFormat::Csv, "2009-04-12曜日.csv"},
        {"2009-04-12曜日.csv", ExportFormat::Text, "2009-04-12曜日.txt"},
        {"2009-04-12曜日.txt", ExportFormat::Text, "2009-04-12曜日.txt"},
        {"2009-04-12曜日.csv", ExportFormat::Csv, "2009-04-12曜日.csv"},
        {"", ExportFormat::Text, "無題.txt"},
        {"", ExportFormat::Csv, "無題.csv"},
        {"  　", ExportFormat::Csv, "無題.csv"},
        {"week.dat", ExportFormat::Csv, "week.dat"},
        {"week.TXT", ExportFormat::Csv, "week.TXT"},
        {"txt", ExportFormat::Csv, "txt"},
        {".txt", ExportFormat::Csv, ".csv"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(name_for_format(c.typed, c.format), c.expected) << c.typed.toStdString();
    }
}

TEST(Export, CsvOfTheWorkedExample) {
    const QString periods = ",05,00,15,00,00,00,00,00,00,00,00,00,00,00,00,00";
    EXPECT_EQ(csv_set(example(SummaryMode::Weekday).details, SummaryMode::Weekday),
              QStringList{"04/12(日),ＡＢ・・・・,10,00,011000,00000,00000,011000" + periods});
    EXPECT_EQ(csv_set(example(SummaryMode::Member).details, SummaryMode::Member),
              QStringList{"ＡＢ・・・・,04/12(日),10,00,011000,00000,00000,011000" + periods});
}

TEST(Export, WhichLinesConvert) {
    // Weekday mode: longer than 60 characters, "/" at 3 and "(" at 6.
    const QString head = "04/12(日) ";
    const QString w60 = head + QString(51, u'x');
    EXPECT_EQ(w60.size(), 60);
    EXPECT_TRUE(csv_set({w60}, SummaryMode::Weekday).isEmpty());
    ASSERT_EQ(csv_set({w60 + "y"}, SummaryMode::Weekday).size(), 1);
    EXPECT_TRUE(csv_set({"04-12(日) " + QString(60, u'x')}, SummaryMode::Weekday).isEmpty());
    EXPECT_TRUE(csv_set({"04/12[日] " + QString(60, u'x')}, SummaryMode::Weekday).isEmpty());
    // MemberDialog mode: "/" at 9 and "(" at 12, whatever the length; a short line gives the
    // characters it has, so every field is there but may be empty.
    const QStringList short_line = csv_set({"ＡＢ・・・・04/12("}, SummaryMode::Member);
    ASSERT_EQ(short_line.size(), 1);
    EXPECT_EQ(short_line[0], "ＡＢ・・・・,04/12(" + QString(22, u','));
    EXPECT_TRUE(
        csv_set({"ＡＢ・・・・個人合計 010:00 011000 00000 00000 011000"}, SummaryMode::Member)
            .isEmpty());
    // A weekday line is not a member line and the other way round.
    EXPECT_TRUE(csv_set(example(SummaryMode::Weekday).details, SummaryMode::Member).isEmpty());
    EXPECT_TRUE(csv_set(example(SummaryMode::Member).details, SummaryMode::Weekday).isEmpty());
}

TEST(Export, HeadingsAndRulesOnlyGiveNoCsv) {
    // An empty week: the day totals, rules and the "no data" note.
    const calc::SummaryLines empty = calc::summary_update(SummaryMode::Weekday, true, WeekRoster{},
                                                          MemberRegistry::fallback(), {});
    ASSERT_EQ(empty.details.size(), 16);
    EXPECT_FALSE(export_lines(empty.details, SummaryMode::Weekday, ExportFormat::Csv));
    // As text every line is written, unchanged.
    EXPECT_EQ(export_lines(empty.details, SummaryMode::Weekday, ExportFormat::Text), empty.details);
}

TEST(Export, FullDataFolderAsCsvAndText) {
    test::TestFolder folder;
    folder.copy_fixture("full");
    Session s{ProgramFolder(folder.root())};
    load_all(s, [](const QString& t) { FAIL() << t.toStdString(); });
    for (SummaryMode mode : {SummaryMode::Weekday, SummaryMode::Member}) {
        const calc::SummaryLines lines =
            calc::summary_update(mode, true, s.roster, s.members, s.options);
        const std::optional<QStringList> csv = export_lines(lines.details, mode, ExportFormat::Csv);
        ASSERT_TRUE(csv);
        // Every roster line of the full week is listed, and only those convert.
        EXPECT_EQ(csv->size(), 112);
        const QByteArray bytes = export_bytes(*csv);
        QStringDecoder decode("Windows-31J");
        const QString text = decode(bytes);
        EXPECT_FALSE(decode.hasError());
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        EXPECT_EQ(bytes.count("\r\n"), 112);
        EXPECT_EQ(bytes.count('\n'), 112);
        const QStringList back = text.split("\r\n");
        for (int i = 0; i < 112; ++i) {
            const QStringList fields = back[i].split(u',');
            ASSERT_EQ(fields.size(), 24) << back[i].toStdString();
            // Hours and the period times are digits; the date keeps its brackets.
            const QString& date = mode == SummaryMode::Weekday ? fields[0] : fields[1];
            EXPECT_TRUE(date.size() == 8 && date[2] == u'/' && date[5] == u'(');
            for (int f = 2; f < 24; ++f) {
                bool ok = false;
                fields[f].toInt(&ok);
                EXPECT_TRUE(ok) << back[i].toStdString() << " field " << f;
            }
        }
        EXPECT_EQ(back[112], "");

        // Text: every line of the list, headings and rules included.
        const QByteArray text_bytes =
            export_bytes(*export_lines(lines.details, mode, ExportFormat::Text));
        QStringDecoder decode_text("Windows-31J");
        EXPECT_EQ(QString(decode_text(text_bytes)), lines.details.join("\r\n") + "\r\n");
        EXPECT_FALSE(decode_text.hasError());
    }
}

}  // namespace
}  // namespace hm::io
