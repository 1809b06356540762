#pragma once
// The one instance of everything a run works on; windows receive it at construction. Screen
// state (panels shown, the slot being edited, mouse marks) stays in the windows that own it.

#include "core/check_settings.h"
#include "core/clock.h"
#include "core/member_registry.h"
#include "core/options.h"
#include "core/program_folder.h"
#include "core/roster_history.h"
#include "core/timings.h"
#include "core/week_roster.h"

namespace hm {

struct Session {
    explicit Session(ProgramFolder f) : folder(std::move(f)) {}

    ProgramFolder folder;
    WeekRoster roster;
    MemberRegistry members = MemberRegistry::fallback();
    Options options;
    Clock clock;
    Timings timings;
    // The limits of the working-time check and how their file was found.
    CheckLoad check;
    // Undo and redo of roster edits, for this run only.
    RosterHistory history;
};

}  // namespace hm
