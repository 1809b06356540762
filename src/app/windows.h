#pragma once
// The parts of the program that draw: the windows (module haremori5-windows.so) and the week
// sheet as PDF (module haremori5-pdf.so). The program loads each only when it is needed, so
// that the batch commands, which draw nothing, load no graphics library, and --pdf no widgets.

namespace hm::app {

// The windowed program on the program folder `home` (empty: the folder beside the program).
int run_windows(int argc, char** argv, const char* home_utf8);
// --pdf: the week sheet of 印刷 (small: of 小さめ印刷) on one A4 page written to `pdf_utf8`.
int run_pdf(int argc, char** argv, const char* home_utf8, const char* pdf_utf8, bool small);

}  // namespace hm::app

// The modules' entry points, looked up by name when they are loaded.
extern "C" {
int haremori5_windows_main(int argc, char** argv, const char* home_utf8);
int haremori5_pdf_main(int argc, char** argv, const char* home_utf8, const char* pdf_utf8,
                       int small);
// --staff-pdf: each member's week (all, or only `member` when not empty), one a page.
int haremori5_staff_pdf_main(int argc, char** argv, const char* home_utf8, const char* pdf_utf8,
                             const char* member_utf8);
// --plan: the week planned from the staff's availability; `days` holds the weekday digits
// (0 = Sunday) to plan.
int haremori5_plan_main(const char* home_utf8, int replace, const char* days, double time_limit_s,
                        int apply);
}
