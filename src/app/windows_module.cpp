// The entry point of haremori5-windows.so; the only name the module shows.

#include "app/windows.h"

extern "C" __attribute__((visibility("default"))) int haremori5_windows_main(int argc, char** argv,
                                                                             const char* home) {
    return hm::app::run_windows(argc, argv, home);
}
