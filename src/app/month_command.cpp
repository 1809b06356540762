/*
 * Prints one month's totals for --month: loads the working files with warnings on standard error,
 * totals the saved weeks of that month, then writes either text lines or the CSV bytes to standard
 * output.
 */
#include "app/month_command.h"

#include <cstdio>

#include "app/program_start.h"
#include "calc/commission.h"
#include "core/data_files.h"
#include "core/session.h"
#include "io/month_weeks.h"

namespace hm::app {

int run_month(const ProgramFolder& folder, int year, int month, bool csv) {
    Session s(folder);
    const auto caution = [](const QString& text) { print_err("注意: " + text + '\n'); };
    load_all(s, caution);
    const calc::MonthTotals t = io::month_of(s, year, month);
    if (t.zero_div) caution(calc::kSummaryZeroDivMessage);
    QByteArray out;
    if (csv) {
        // Standard output carries the CSV alone; what needs a look goes beside it.
        for (const QString& text : calc::month_warnings(t)) caution(text);
        out = calc::month_csv(t);
    } else {
        for (const QString& line : calc::month_lines(t)) out += line.toUtf8() + '\n';
    }
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    // A failed flush, for example on a full disk or a closed pipe, makes the exit status 1.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace hm::app
