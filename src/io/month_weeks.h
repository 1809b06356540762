#pragma once
// The weeks a month's totals draw on: the saved weeks in a folder (each checked as 開く checks
// it and read with its own members and options) and the working week. Only reads.

#include <QString>
#include <vector>

#include "calc/month_totals.h"
#include "core/session.h"

namespace hm::io {

namespace msg {
// Why a saved week that passes the check is left out: its date is no calendar date.
inline const QString kNoSunday =
    QStringLiteral("日曜日の日付が正しくありません。月間集計には使えません。");
}  // namespace msg

struct MonthSources {
    std::vector<calc::MonthWeek> weeks;
    std::vector<calc::SkippedWeek> skipped;  // files that fail the check, with its reason
};

// The saved weeks ("*.dat") of `folder` that have a day inside the month, in the order of their
// names, each as newer as its modification time. A file that fails the check is skipped with the
// check's reason, whatever week it may hold. A missing folder gives none.
MonthSources saved_weeks_for_month(const QString& folder, int year, int month);

// The working week of the session, newer than any file.
calc::MonthWeek working_week(const Session& s);

// The month's totals from the saved weeks in the session's files folder and the working week.
calc::MonthTotals month_of(const Session& s, int year, int month);

}  // namespace hm::io
