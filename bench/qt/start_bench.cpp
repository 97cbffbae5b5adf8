// Start to window: from the moment a program is started to the moment the
// X server maps its window, for namelist and for a bare window with the same
// controls, started in turns so that both meet the same machine. Also the
// memory each holds once it is up and idle.
//   start_bench NAMELIST BARE_WINDOW [PAIRS]

#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Sample {
    double milliseconds = -1;
    long residentKiB = -1;
};

class Display {
public:
    Display()
        : connection_(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(connection_)) {
            const char* named = std::getenv("DISPLAY");
            std::fprintf(stderr, "start_bench: cannot open the display (DISPLAY=%s)\n", named ? named : "");
            std::exit(2);
        }
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
    }
    ~Display() { xcb_disconnect(connection_); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Waits for a top-level window to be mapped; false after timeout.
    bool waitForMap(std::chrono::milliseconds timeout)
    {
        const auto deadline = Clock::now() + timeout;
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
                std::free(event);
                if (mapped)
                    return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                return false;
            pollfd ready {xcb_get_file_descriptor(connection_), POLLIN, 0};
            ::poll(&ready, 1, static_cast<int>(left.count()));
        }
    }

    void drain()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_))
            std::free(event);
    }

private:
    xcb_connection_t* connection_;
};

long residentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

Sample startOnce(Display& display, const std::string& program)
{
    display.drain();
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = 0;
    const auto start = Clock::now();
    if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        std::perror(program.c_str());
        std::exit(2);
    }
    Sample sample;
    if (display.waitForMap(std::chrono::seconds(20))) {
        sample.milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        // Idle: its first paint done, nothing more to do.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        sample.residentKiB = residentKiB(pid);
    }
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    return sample;
}

template <typename T>
T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? T {} : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: start_bench NAMELIST BARE_WINDOW [PAIRS]\n");
        return 2;
    }
    const std::string programs[2] = {std::filesystem::absolute(argv[1]), std::filesystem::absolute(argv[2])};
    const int pairs = std::max(argc > 3 ? std::atoi(argv[3]) : 41, 1);
    // Neither finds a Names.txt, nor leaves anything behind.
    const auto folder = std::filesystem::temp_directory_path() / ("namelist-startup-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);

    Display display;
    std::vector<double> times[2];
    std::vector<long> memory[2];
    startOnce(display, programs[0]); // warms the caches for both
    startOnce(display, programs[1]);
    for (int pair = 0; pair < pairs; ++pair) {
        // In turns, and each first in every other pair.
        for (int k = 0; k < 2; ++k) {
            const int which = (pair + k) % 2;
            const Sample sample = startOnce(display, programs[which]);
            if (sample.milliseconds < 0) {
                std::fprintf(stderr, "start_bench: %s showed no window\n", programs[which].c_str());
                return 1;
            }
            times[which].push_back(sample.milliseconds);
            memory[which].push_back(sample.residentKiB);
        }
    }
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::filesystem::remove_all(folder);

    const double ours = median(times[0]);
    const double bare = median(times[1]);
    // Each pair ran back to back, on the machine as it was then: the median
    // of the pairs' ratios is not thrown by a busy spell of the machine the
    // way a ratio of medians is.
    std::vector<double> ratios;
    for (std::size_t pair = 0; pair < times[0].size(); ++pair)
        ratios.push_back(times[0][pair] / times[1][pair]);
    const double ratio = median(ratios);
    std::sort(ratios.begin(), ratios.end());
    std::printf("start to window, median of %d pairs: namelist %.1f ms, bare window %.1f ms\n", pairs, ours, bare);
    std::printf("the pairs' ratios: quartiles %.2f, %.2f, %.2f\n", ratios[ratios.size() / 4], ratio,
        ratios[ratios.size() * 3 / 4]);
    std::printf("idle memory (resident), median: namelist %.1f MiB, bare window %.1f MiB\n",
        static_cast<double>(median(memory[0])) / 1024.0, static_cast<double>(median(memory[1])) / 1024.0);
    std::printf("\n%-58s %12s %12s %s\n", "target", "measured", "limit", "");
    std::printf("%-58s %11.2fx %11.2fx %s\n", "start to window / bare window, median of the pairs", ratio, 1.05,
        ratio <= 1.05 ? "met" : "OVER");
    return 0;
}
