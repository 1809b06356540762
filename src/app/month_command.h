#pragma once
// --month YYYY-MM [--csv]: the month's totals (ファイル > 月間集計) on standard output.

#include "core/program_folder.h"

namespace hm::app {

// Loads the working files as start-up does (warnings to standard error), reads the saved weeks
// of the files folder and prints the month's lines (UTF-8), or with `csv` the window's CSV bytes
// with the gaps, overlaps and skipped files told on standard error. Only reads.
int run_month(const ProgramFolder& folder, int year, int month, bool csv);

}  // namespace hm::app
