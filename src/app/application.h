#pragma once
// The program's entry: command-line options, the batch mode, and the windowed start-up.

namespace hm::app {

// Runs the program and returns its exit status.
int run(int argc, char** argv);

}  // namespace hm::app
