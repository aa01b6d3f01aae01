// Starts a program and measures how long it takes until the X server maps its top-level
// window with the given title, then, after a settling time, its peak resident memory.
//
//   map_wait TITLE SETTLE_MS PROGRAM [ARGS...]
//
// Prints one line: milliseconds from just before fork() until the MapNotify event is read
// (for a window that gets its title after it is mapped, as Wine's do, the title's change);
// the CPU time the program's threads had used by then, in milliseconds, which other load on
// the machine disturbs less; and VmHWM in KiB, read just before the program is ended.
//
// The map is watched through SubstructureNotify on the root window, so no polling interval
// is added to the time; what it includes is fork and exec, dynamic loading, the program's own
// start-up, and the X server mapping the window and sending the event. Works without a
// window manager (Xvfb), where a top-level window is a child of the root.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "map_wait: %s\n", what);
    std::exit(1);
}

xcb_atom_t Atom(xcb_connection_t* conn, const char* name) {
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(conn, xcb_intern_atom(conn, 0, std::strlen(name), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::string Property(xcb_connection_t* conn, xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        conn, xcb_get_property(conn, 0, window, property, type, 0, 1024), nullptr));
    if (!reply) return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                       xcb_get_property_value_length(reply.get()));
}

long PeakResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

// CPU time of all the process's threads so far: the first field of each thread's schedstat.
double CpuMilliseconds(pid_t pid) {
    double ns = 0;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double runtime = 0;
        if (schedstat >> runtime) ns += runtime;
    }
    return ns / 1e6;
}

// Whether the program has ended; one that ends before it is asked to says how.
bool Exited(pid_t pid, const char* when = nullptr) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) != pid) return false;
    if (when) {
        if (WIFSIGNALED(status)) {
            std::fprintf(stderr, "map_wait: the program was killed by signal %d %s\n", WTERMSIG(status), when);
        } else {
            std::fprintf(stderr, "map_wait: the program exited with status %d %s\n", WEXITSTATUS(status), when);
        }
        std::exit(1);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) Fail("usage: map_wait TITLE SETTLE_MS PROGRAM [ARGS...]");
    const std::string title = argv[1];
    const auto settle = std::chrono::milliseconds(std::atol(argv[2]));
    const auto timeout = std::chrono::seconds(30);

    int screenNumber = 0;
    xcb_connection_t* conn = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(conn)) {
        const char* display = std::getenv("DISPLAY");
        std::fprintf(stderr, "map_wait: cannot open the display %s\n", display ? display : "(unset)");
        return 1;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(conn));
    for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    const xcb_atom_t netWmName = Atom(conn, "_NET_WM_NAME");
    const xcb_atom_t utf8 = Atom(conn, "UTF8_STRING");

    // the checked request is a round trip: the server watches the root before the program starts
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    if (std::unique_ptr<xcb_generic_error_t, FreeDeleter> error(xcb_request_check(
            conn, xcb_change_window_attributes_checked(conn, root, XCB_CW_EVENT_MASK, &mask)));
        error) {
        Fail("cannot watch the root window");
    }

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) Fail("fork failed");
    if (pid == 0) {
        execvp(argv[3], argv + 3);
        std::perror(argv[3]);
        _exit(127);
    }

    Clock::time_point mapped;
    double cpu = 0;
    bool found = false;
    pollfd fd{xcb_get_file_descriptor(conn), POLLIN, 0};
    while (!found) {
        while (Reply<xcb_generic_event_t> event{xcb_poll_for_event(conn)}) {
            const auto type = event->response_type & 0x7f;
            if (type != XCB_MAP_NOTIFY && type != XCB_PROPERTY_NOTIFY) continue;
            const Clock::time_point at = Clock::now();  // before the round trips below
            const double cpuAt = CpuMilliseconds(pid);
            xcb_window_t window = 0;
            if (type == XCB_MAP_NOTIFY) {
                const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
                if (map->override_redirect) continue;
                window = map->window;
                // a window titled after it is mapped (Wine's) is the program's when its
                // title comes: its property changes are watched from here on
                const uint32_t changes = XCB_EVENT_MASK_PROPERTY_CHANGE;
                xcb_change_window_attributes(conn, window, XCB_CW_EVENT_MASK, &changes);
            } else {
                const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
                if (change->atom != netWmName && change->atom != XCB_ATOM_WM_NAME) continue;
                window = change->window;
            }
            std::string name = Property(conn, window, netWmName, utf8);
            if (name.empty()) name = Property(conn, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
            if (name == title) {
                mapped = at;
                cpu = cpuAt;
                found = true;
                break;
            }
        }
        if (found) break;
        Exited(pid, "before its window was mapped");
        const bool lost = xcb_connection_has_error(conn);
        if (lost || Clock::now() - start > timeout) {
            kill(pid, SIGKILL);
            Fail(lost ? "lost the display" : "no window with that title was mapped in time");
        }
        poll(&fd, 1, 50);  // the timeout only bounds the checks above; the event wakes it at once
    }

    // let the first paint and any deferred set-up run before reading the peak
    const Clock::time_point settled = mapped + settle;
    while (Clock::now() < settled) {
        while (Reply<xcb_generic_event_t> event{xcb_poll_for_event(conn)}) {}
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(settled - Clock::now());
        poll(&fd, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
    }
    Exited(pid, "while settling");
    const long peak = PeakResidentKiB(pid);

    // a program that outlives a polite request is ended anyway
    kill(pid, SIGTERM);
    for (int i = 0; i < 40 && !Exited(pid); ++i) usleep(50'000);
    if (kill(pid, SIGKILL) == 0) waitpid(pid, nullptr, 0);
    xcb_disconnect(conn);

    std::printf("%.2f %.2f %ld\n", std::chrono::duration<double, std::milli>(mapped - start).count(), cpu,
                peak);
    return 0;
}
