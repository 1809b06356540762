#pragma once
// A month built from saved weeks and the working week, for the month's totals: April 2009 from
// three saved weeks (each with members, pay and options of its own) and the working week, with
// the days 12..18 and 26..30 covered by none and the 23rd covered by the working week and an
// older copy of it with another entry. Beside them, files the month must pass over: one that
// fails the check, a week of June and a backup. Everything is written with the program's own
// writers; the expected sums are taken from the summaries' per-line amounts.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <map>
#include <stdexcept>
#include <vector>

#include "calc/summary.h"
#include "core/data_files.h"
#include "core/pay_info.h"
#include "core/session.h"
#include "support/test_folder.h"
#include "text/text_file.h"

namespace hm::test {

struct MonthFixture {
    explicit MonthFixture(TestFolder& folder)
        : a(ProgramFolder(folder.root())),
          b(ProgramFolder(folder.root())),
          c(ProgramFolder(folder.root())),
          current(ProgramFolder(folder.root())) {
        folder.copy_fixture("base");
        load_all(current, [](const QString& t) { throw std::runtime_error(t.toStdString()); });
        // The working week: 19 April, the day starting at 6, the base folder's three members
        // (hourly, daily, fixed) and its commission formula.
        WeekRoster& r = current.roster;
        r.clear_times();
        r.line_names.fill(QString());
        r.line_allowances.fill(0);
        r.line_sales.fill(0);
        line(r, 0, 0, kYamada, 0, 8);
        r.line_allowances[slot_index(0, 0)] = 300;
        line(r, 1, 0, kSato, 2, 12);
        r.line_sales[slot_index(1, 0)] = 10000;
        line(r, 2, 0, kTanaka, 0, 4);
        line(r, 3, 0, kYamada, 16, kNextDay);
        line(r, 4, 0, kYamada, kPrevDay, 2);
        line(r, 6, 1, QString(), 3, 6);  // nobody's hours
        if (store_all(current, {DataFile::Time, DataFile::Yobimem, DataFile::Teabua}))
            throw std::runtime_error("cannot write the working week");

        // An older copy of the working week, saved before Thursday's piece was shortened.
        c.roster = current.roster;
        c.members = current.members;
        c.options = current.options;
        c.roster.period_times[end_index(4, 0, 1)] = 1;

        // The week of 29 March: another rate for 山田, the day from 0:00, 5 % commission.
        a.members = current.members;
        a.members.pay_strings[0] = hourly(kYamada, 1013, 1266, 1100, 1300);
        a.options.day_start = 0;
        a.options.formula_ops = {2, 4, 4, 4, 4, 4};
        a.options.formula_values = {0.05, 0, 0, 0, 0, 0};
        a.options.formula_texts = {"00000.05", "00000.00", "00000.00",
                                   "00000.00", "00000.00", "00000.00"};
        a.options.lower_limit = 0;
        a.options.upper_limit = 99999;
        a.options.yen_rounding = 0;
        a.roster.sun_day = QDate(2009, 3, 29);
        line(a.roster, 2, 0, kYamada, 9, 17);  // 31 March: not in April
        line(a.roster, 3, 0, kYamada, 9, 17.25f);
        a.roster.line_sales[slot_index(3, 0)] = 12345;
        line(a.roster, 4, 0, kSato, 8, 16);
        line(a.roster, 6, 0, kYamada, 21, kNextDay);

        // The week of 5 April: a fourth person registered first.
        b.members = current.members;
        b.members.count = 2;
        b.members.names[0] = kSuzuki;
        b.members.pay_strings[0] = hourly(kSuzuki, 950, 1188, 1000, 1200);
        b.members.names[1] = kYamada;
        b.members.pay_strings[1] = current.members.pay_strings[0];
        b.options = current.options;
        b.roster.sun_day = QDate(2009, 4, 5);
        line(b.roster, 0, 0, kYamada, kPrevDay, 6);
        line(b.roster, 1, 0, kSuzuki, 3, 12);
        line(b.roster, 5, 8, kYamada, 4, 8);
        b.roster.line_allowances[slot_index(5, 8)] = 1000;

        QDir().mkpath(folder.root() + "/files");
        files = folder.root() + "/files/";
        save(a, "2009-03-29.dat", QDateTime(QDate(2009, 4, 5), QTime(9, 0)));
        save(b, "2009-04-05.dat", QDateTime(QDate(2009, 4, 12), QTime(9, 0)));
        save(c, "2009-04-19.dat", QDateTime(QDate(2009, 4, 26), QTime(9, 0)));
        // A backup and a week of June are passed over; a file of 50 lines is listed as skipped.
        save(b, "2009-04-05.bak", QDateTime(QDate(2009, 4, 13), QTime(9, 0)));
        Session june(ProgramFolder(folder.root()));
        june.roster.sun_day = QDate(2009, 6, 7);
        line(june.roster, 0, 0, kYamada, 0, 8);
        save(june, "2009-06-07.dat", QDateTime(QDate(2009, 6, 7), QTime(9, 0)));
        QByteArray broken;
        for (int i = 0; i < 50; ++i) broken += " 1 \r\n";
        if (!text::write_whole(files + "broken.dat", broken)) throw std::runtime_error("broken");
    }

    // Sums per member name from the summaries' per-line amounts of the days each week supplies.
    struct Sums {
        double total = 0, normal = 0, overtime = 0, early = 0, late_night = 0;
        calc::Exact wage, allowance, commission;
        int days = 0;
    };
    std::map<QString, Sums> expected() const {
        std::map<QString, Sums> out;
        const struct {
            const Session* week;
            QDate from, to;
        } parts[] = {{&a, QDate(2009, 4, 1), QDate(2009, 4, 4)},
                     {&b, QDate(2009, 4, 5), QDate(2009, 4, 11)},
                     {&current, QDate(2009, 4, 19), QDate(2009, 4, 25)}};
        for (const auto& p : parts) {
            const Session& s = *p.week;
            const calc::WeekSummary sum = calc::summarize(s.roster, s.members, s.options);
            for (QDate d = p.from; d <= p.to; d = d.addDays(1)) {
                const int y = int(s.roster.sun_day.daysTo(d));
                std::map<QString, bool> worked;
                for (int n = 0; n < kSlotsPerDay; ++n) {
                    const calc::LineTotals& t = sum.totals.lines[slot_index(y, n)];
                    if (t.member_index >= s.members.count) continue;
                    const QString& name = s.members.names[t.member_index];
                    Sums& m = out[name];
                    m.total += t.total_hours;
                    m.normal += t.normal_hours;
                    m.overtime += t.overtime_hours;
                    m.early += t.early_hours;
                    m.late_night += t.late_night_hours;
                    m.wage += t.wage;
                    m.allowance += t.allowance;
                    m.commission += t.commission;
                    if (t.total_hours > 0) worked[name] = true;
                }
                for (const auto& [name, _] : worked) ++out[name].days;
            }
        }
        return out;
    }

    static inline const QString kYamada = QStringLiteral("山田～花子");
    static inline const QString kSato = QStringLiteral("佐藤１");
    static inline const QString kTanaka = QStringLiteral("ﾀﾅｶ");
    static inline const QString kSuzuki = QStringLiteral("鈴木次郎");

    Session a, b, c, current;
    QString files;

private:
    static void line(WeekRoster& r, int y, int n, const QString& name, float start, float end) {
        r.line_names[slot_index(y, n)] = name;
        r.period_times[start_index(y, n, 1)] = start;
        r.period_times[end_index(y, n, 1)] = end;
    }
    static QString hourly(const QString& name, int base, int overtime, int early, int late) {
        const auto digits = [](int v, int w) { return QString("%1").arg(v, w, 10, QChar('0')); };
        return build_pay_string(name, {kHourly, digits(base, 6), digits(overtime, 4),
                                       digits(early, 4), digits(late, 4)});
    }
    void save(const Session& s, const QString& name, const QDateTime& modified) const {
        const QString path = files + name;
        if (!text::write_whole(path, saved_week_bytes(s))) throw std::runtime_error("save");
        QFile f(path);
        if (!f.open(QIODevice::ReadWrite) ||
            !f.setFileTime(modified, QFileDevice::FileModificationTime))
            throw std::runtime_error("mtime");
    }
};

}  // namespace hm::test
