// Starts a program on the current X display and reports, in milliseconds after the moment just
// before it was started, when its first window was mapped, when that window was unmapped, and
// when a window whose title contains TITLE was mapped. The program is then terminated.
//
//   map_watch TITLE PROGRAM [ARGS...]
//   prints: first_map_ms first_unmap_ms title_map_ms   (-1 for what never happened)
//
// It watches the root window's map events, so the figures are what the X server did, not what
// the program says about itself. Needs a display without a window manager (Xvfb), where
// top-level windows are the root's own children.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

double now_ms() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

std::string title_of(Display* d, Window w) {
    const Atom net_name = XInternAtom(d, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(d, w, net_name, 0, 1024, False, utf8, &type, &format, &items, &after,
                           &data) == Success &&
        data) {
        title.assign(reinterpret_cast<char*>(data), items);
        XFree(data);
    }
    if (title.empty()) {
        char* name = nullptr;
        if (XFetchName(d, w, &name) && name) {
            title = name;
            XFree(name);
        }
    }
    return title;
}

int ignore_errors(Display*, XErrorEvent*) { return 0; }  // windows may vanish under us

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: map_watch TITLE PROGRAM [ARGS...]\n");
        return 2;
    }
    const std::string wanted = argv[1];
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "map_watch: no display\n");
        return 1;
    }
    XSetErrorHandler(ignore_errors);
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, False);

    const double t0 = now_ms();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        std::perror("map_watch: exec");
        _exit(127);
    }

    double first_map = -1, first_unmap = -1, title_map = -1;
    Window first = None;
    const double deadline = t0 + 30000;
    while (title_map < 0 && now_ms() < deadline) {
        if (XPending(d) == 0) {
            pollfd p{ConnectionNumber(d), POLLIN, 0};
            poll(&p, 1, 100);
            if (waitpid(child, nullptr, WNOHANG) == child) break;  // it ended on its own
            continue;
        }
        XEvent e;
        XNextEvent(d, &e);
        const double t = now_ms() - t0;
        if (e.type == MapNotify) {
            if (first == None) {
                first = e.xmap.window;
                first_map = t;
            }
            if (title_of(d, e.xmap.window).find(wanted) != std::string::npos) title_map = t;
        } else if (e.type == UnmapNotify && e.xunmap.window == first && first_unmap < 0) {
            first_unmap = t;
        }
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    std::printf("%.1f %.1f %.1f\n", first_map, first_unmap, title_map);
    XCloseDisplay(d);
    return title_map < 0 ? 1 : 0;
}
