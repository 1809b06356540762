#include "io/month_weeks.h"

#include <sys/stat.h>

#include <limits>

#include "io/folder_listing.h"
#include "io/saved_week.h"
#include "text/number_form.h"

namespace hm::io {

namespace {

// Nanoseconds since the epoch of the file's last change; 0 when it cannot be told.
qint64 modified_ns(const QByteArray& path) {
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) return 0;
    return qint64(st.st_mtim.tv_sec) * 1000000000 + qint64(st.st_mtim.tv_nsec);
}

// The Sunday an accepted file names, or no date when its numbers make none (opening would
// put the initial week in its place, which is no week of the file's).
QDate stored_sunday(const QStringList& items) {
    const int n = int(text::leading_number(items[0]));
    const auto at = [&](int i) { return int(text::leading_number(items[2 * n + 8 + i])); };
    return rolled_date(at(0), at(1), at(2));
}

}  // namespace

MonthSources saved_weeks_for_month(const QString& folder, int year, int month) {
    MonthSources out;
    for (const ListedFile& f : list_files(folder, {QStringLiteral("*.dat")})) {
        const QByteArray path = native_path(folder, f.native);
        const WeekCheck checked = check_week_file(path);
        if (!checked.ok) {
            out.skipped.push_back({f.name, checked.text});
            continue;
        }
        if (!stored_sunday(checked.items).isValid()) {
            out.skipped.push_back({f.name, msg::kNoSunday});
            continue;
        }
        // Read into a session of its own: the file's values, repaired as 開く repairs them.
        Session s{ProgramFolder(folder)};
        apply_week(checked, s);
        if (!calc::week_touches_month(s.roster.sun_day, year, month)) continue;
        out.weeks.push_back({f.name, s.roster, s.members, s.options, modified_ns(path)});
    }
    return out;
}

calc::MonthWeek working_week(const Session& s) {
    return {calc::kWorkingWeekSource, s.roster, s.members, s.options,
            std::numeric_limits<qint64>::max()};
}

calc::MonthTotals month_of(const Session& s, int year, int month) {
    MonthSources sources = saved_weeks_for_month(s.folder.files(), year, month);
    sources.weeks.push_back(working_week(s));
    return calc::month_totals(year, month, sources.weeks, std::move(sources.skipped));
}

}  // namespace hm::io
