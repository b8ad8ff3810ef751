// Start-up and peak memory of a program as the user feels them, seen from the X server:
// the time from fork until a window of the program is mapped and drawn into over its whole
// size (DAMAGE extension; windows under 64 x 64 pixels, such as the 1 x 1 helper windows that
// Wine maps for each program, do not count), then, after an optional player command, the peak resident set
// (VmHWM) read while the program still runs (without a player command, right after the first
// frame). It ends the program with SIGTERM. Under a window manager that puts each window into a
// frame of its own (mutter on XWayland), the program's window counts, not the frame, which is
// the window manager's drawing.
// The first-drawn figure is written as soon as it is known.
//
// Usage: firstdrawn [--then COMMAND] [--smaps FILE] PROGRAM [ARGUMENTS...]
// COMMAND runs through /bin/sh with WINDOW set to the drawn window's id; FILE receives the
// program's /proc smaps at the peak. Prints one line: first_drawn_us=N peak_kb=N.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

struct Watched {
    bool mapped = false;
    int width = 0, height = 0;
    int left = 0, top = 0, right = 0, bottom = 0;  // bounds of the damage since the map
    bool damaged = false;
    bool frame = false;  // a window manager's frame around a watched window
};

int ignoreErrors(Display *, XErrorEvent *)
{
    return 0;  // a window may be gone before we watch it
}

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "firstdrawn: %s\n", what);
    std::exit(1);
}

long peakKilobytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

}  // namespace

int main(int argc, char **argv)
{
    std::string then, smaps;
    int first = 1;
    for (; first + 1 < argc && argv[first][0] == '-' && argv[first][1] == '-'; first += 2) {
        const std::string option = argv[first];
        if (option == "--then")
            then = argv[first + 1];
        else if (option == "--smaps")
            smaps = argv[first + 1];
        else
            fail("unknown option");
    }
    if (first >= argc)
        fail("usage: firstdrawn [--then COMMAND] [--smaps FILE] PROGRAM [ARGUMENTS...]");

    Display *display = XOpenDisplay(nullptr);
    if (!display)
        fail("cannot open the display");
    XSetErrorHandler(ignoreErrors);
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError))
        fail("the X server has no DAMAGE extension");
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0)
        fail("fork failed");
    if (pid == 0) {
        execvp(argv[first], argv + first);
        std::perror(argv[first]);
        _exit(127);
    }

    std::map<Window, Watched> windows;
    Window drawn = 0;
    // Wide enough for a Windows program's start under Wine on a loaded machine.
    const auto deadline = start + std::chrono::seconds(60);
    while (!drawn) {
        if (Clock::now() > deadline)
            fail("no window drawn within 60 s");
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            fail("the program ended before it drew a window");
        if (!XPending(display)) {
            pollfd fd{ConnectionNumber(display), POLLIN, 0};
            poll(&fd, 1, 20);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
            XDamageCreate(display, event.xcreatewindow.window, XDamageReportRawRectangles);
            // Once in a frame, the window's own map is told to the frame's listeners only.
            XSelectInput(display, event.xcreatewindow.window, StructureNotifyMask);
            Watched &w = windows[event.xcreatewindow.window];
            w.width = event.xcreatewindow.width;
            w.height = event.xcreatewindow.height;
        } else if (event.type == ReparentNotify && event.xreparent.parent != root
                   && windows.count(event.xreparent.window)) {
            windows[event.xreparent.parent].frame = true;
        } else if (event.type == ConfigureNotify && windows.count(event.xconfigure.window)) {
            Watched &w = windows[event.xconfigure.window];
            w.width = event.xconfigure.width;
            w.height = event.xconfigure.height;
        } else if (event.type == MapNotify && windows.count(event.xmap.window)
                   && !windows[event.xmap.window].mapped) {
            Watched &w = windows[event.xmap.window];
            w = Watched{true, w.width, w.height, 0, 0, 0, 0, false, w.frame};
        } else if (event.type == UnmapNotify && windows.count(event.xunmap.window)) {
            windows[event.xunmap.window].mapped = false;
        } else if (event.type == damageEvent + XDamageNotify) {
            const auto &notify = reinterpret_cast<const XDamageNotifyEvent &>(event);
            auto found = windows.find(notify.drawable);
            if (found == windows.end() || !found->second.mapped || found->second.frame)
                continue;
            Watched &w = found->second;
            const XRectangle &r = notify.area;
            if (!w.damaged) {
                w = Watched{true, w.width, w.height, r.x, r.y, r.x + r.width, r.y + r.height, true, false};
            } else {
                w.left = std::min<int>(w.left, r.x);
                w.top = std::min<int>(w.top, r.y);
                w.right = std::max<int>(w.right, r.x + r.width);
                w.bottom = std::max<int>(w.bottom, r.y + r.height);
            }
            if (w.width >= 64 && w.height >= 64 && w.left <= 0 && w.top <= 0
                && w.right >= w.width && w.bottom >= w.height)
                drawn = notify.drawable;
        }
    }
    const auto firstDrawn = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
    std::printf("first_drawn_us=%lld", static_cast<long long>(firstDrawn.count()));
    std::fflush(stdout);

    if (!then.empty()) {
        setenv("WINDOW", std::to_string(drawn).c_str(), 1);
        if (std::system(then.c_str()) != 0)
            fail("the player command failed");
    }
    if (!then.empty())
        usleep(300'000);  // lets the program finish what the player asked of it
    if (waitpid(pid, nullptr, WNOHANG) == pid)
        fail("the program ended before its peak was read");
    const long peak = peakKilobytes(pid);
    if (!smaps.empty()) {
        std::ifstream in("/proc/" + std::to_string(pid) + "/smaps");
        std::ofstream out(smaps);
        out << in.rdbuf();
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    std::printf(" peak_kb=%ld\n", peak);
    return 0;
}
