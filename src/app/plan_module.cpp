// --plan: the week planned from the staff's availability, printed and, with --apply, written.
// A module of its own, so that no other command loads the solver.

#include <QDir>
#include <cstdio>

#include "app/exit_codes.h"
#include "app/program_start.h"
#include "app/windows.h"
#include "core/availability.h"
#include "core/check_settings.h"
#include "core/data_files.h"
#include "core/data_lock.h"
#include "core/session.h"
#include "core/staff_target.h"
#include "plan/planner.h"
#include "text/commit_journal.h"

namespace hm::app {

namespace {

// The text is written as UTF-8 without a flush; the caller flushes once the whole plan has been
// printed.
void print_out(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

// The plan runs in a fixed order: check the folder, lock it or check its journal, load the files
// and the availability, plan, print, and only with apply store the plan files.
int run_plan(const QString& home, bool replace, const QString& days, double time_limit,
             bool apply) {
    Session s(program_folder(home, FolderUse::AsIs));
    if (const QString absent = s.folder.absent_text(); !absent.isEmpty()) {
        print_err("haremori5: " + absent + '\n');
        return 1;
    }
    const auto caution = [](const QString& text) { print_err("注意: " + text + '\n'); };
    // Writing takes the folder as 適用 in the window would; a plan only read from it may not
    // be made from a half-committed set either way.
    DataFolderLock lock(s.folder);
    // Only a lock held by another copy, or a path blocked by something other than a lock file,
    // refuses; a folder where no lock can be taken still lets the plan be written.
    if (apply) {
        const DataFolderLock::Result taken = lock.take();
        if (taken == DataFolderLock::Result::InUse || taken == DataFolderLock::Result::NotAFile) {
            print_err("haremori5: " + lock.in_use_message() + '\n');
            return kExitFolderInUse;
        }
    } else if (text::journal_pending(s.folder.data())) {
        print_err("haremori5: the data folder " + QDir::toNativeSeparators(s.folder.data()) +
                  " holds a write that was cut short (" + text::kJournalName +
                  "); start the program, or run --open-week, once to finish it\n");
        return 1;
    }
    load_all(s, caution);
    // The check settings are not part of load_all, so they are read here; a problem with them is
    // only reported and does not stop the plan.
    s.check = load_check_settings(s.folder);
    const QString told = check_file_message(s.check.state, check_file_path(s.folder));
    if (!told.isEmpty()) caution(told);

    const QString wish_path = s.folder.data_file(kAvailabilityFileName);
    const AvailabilityRead wishes = load_availability(wish_path);
    // A damaged availability file stops the run, since planning from part of it would give a wrong
    // week.
    if (wishes.status == AvailabilityRead::Status::Damaged) {
        caution(availability_message(QDir::toNativeSeparators(wish_path), wishes));
        return 1;
    }
    // With no availability there is nothing to plan from, so the run stops with status 1.
    if (wishes.members.empty()) {
        caution(QStringLiteral("希望シフト（%1）がありません。作成できません。")
                    .arg(QDir::toNativeSeparators(wish_path)));
        return 1;
    }
    const LoadedTarget target = load_target(s.folder.data_file(kTargetFileName));

    plan::PlanRequest request;
    request.replace = replace;
    request.time_limit_s = time_limit;
    // An empty days string leaves the request's default days; otherwise only the listed weekdays
    // are planned, so "15" plans Monday and Friday.
    if (!days.isEmpty()) {
        request.days.fill(false);
        for (const QChar c : days) request.days[c.digitValue()] = true;
    }
    const plan::PlanInput input{s.roster,         s.members,     s.options,
                                s.check.settings, target.target, wishes.members};
    const plan::PlanResult result = plan::plan_week(input, request);
    if (!result.ok) {
        caution(result.error);
        return 1;
    }
    // The plan is printed and flushed before anything is written, so it is visible even when
    // storing fails.
    print_out(plan::plan_lines(result, s.options).join('\n') + '\n');
    std::fflush(stdout);
    if (!apply) return 0;
    // The planned roster replaces the loaded one, and only plan::kPlanFiles are stored; the first
    // file that fails is named in the message.
    s.roster = result.roster;
    if (const std::optional<DataFile> failed = store_all(s, plan::kPlanFiles)) {
        caution(msg::kWriteFailed.arg(QDir::toNativeSeparators(data_path(s, *failed))));
        return 1;
    }
    return 0;
}

}  // namespace

}  // namespace hm::app

// The plan command's entry point, looked up by name; the C integer flags become bools for
// run_plan.
extern "C" __attribute__((visibility("default"))) int haremori5_plan_main(
    const char* home, int replace, const char* days, double time_limit_s, int apply) {
    return hm::app::run_plan(QString::fromUtf8(home), replace != 0, QString::fromUtf8(days),
                             time_limit_s, apply != 0);
}
