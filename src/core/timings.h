#pragma once
// The program's timer intervals in one place, so that tests can shorten them.

namespace hm {

struct Timings {
    int splash_ms = 2500;  // opening window
    int wait_ms = 2500;    // wait window while summaries print
    int output_ms = 6000;  // output window after a simple print or clipboard copy
};

}  // namespace hm
