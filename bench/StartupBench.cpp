// From exec to the first presented frame: the game against a bare SDL2 + OpenGL ES 3.0 program
// (bench/bare/BareWindow.cpp) that opens the same window and presents one cleared frame. Both are
// started the same way, in turn, and tell the benchmark through a pipe when their first frame is
// on the screen; their resident memory is read at that moment. Needs a display: run it under
// `xvfb-run -a -s "-screen 0 720x1280x24"`.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The descriptor the started program reports its first presented frame on.
constexpr int kReportDescriptor = 3;
constexpr int kReportTimeoutMs = 20000;
constexpr int kPairs = 15;

struct Start {
    double milliseconds = 0.0;
    long residentKb = 0;      // resident memory when the frame was presented
    long peakResidentKb = 0;  // the most it had resident until then
};

long statusField(pid_t pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) {
            return std::stol(line.substr(field.size() + 1));
        }
    }
    return 0;
}

/// Starts `argv` with `extraEnvironment`, waits for its first presented frame and stops it.
Start startOnce(const std::vector<std::string>& argv,
                const std::vector<std::string>& extraEnvironment) {
    // Both ends kept clear of the descriptor the child is given and closed in it on exec.
    int made[2];
    if (pipe(made) != 0) {
        throw std::runtime_error("cannot make a pipe");
    }
    const int report[2] = {fcntl(made[0], F_DUPFD_CLOEXEC, 10),
                           fcntl(made[1], F_DUPFD_CLOEXEC, 10)};
    close(made[0]);
    close(made[1]);
    std::vector<std::string> environment = extraEnvironment;
    environment.push_back("TD_FIRST_FRAME_FD=" + std::to_string(kReportDescriptor));
    for (char** entry = environ; *entry != nullptr; ++entry) {
        environment.emplace_back(*entry);
    }
    std::vector<char*> envp;
    for (std::string& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    std::vector<std::string> args = argv;
    std::vector<char*> argp;
    for (std::string& arg : args) {
        argp.push_back(arg.data());
    }
    argp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, report[1], kReportDescriptor);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    const Clock::time_point begin = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argp[0], &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(report[1]);
    if (spawned != 0) {
        close(report[0]);
        throw std::runtime_error("cannot start " + argv[0]);
    }
    pollfd waiting{report[0], POLLIN, 0};
    char line[64];
    const bool presented =
        poll(&waiting, 1, kReportTimeoutMs) == 1 && read(report[0], line, sizeof line) > 0;
    Start start;
    start.milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
    start.residentKb = statusField(pid, "VmRSS");
    start.peakResidentKb = statusField(pid, "VmHWM");
    close(report[0]);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    if (!presented) {
        throw std::runtime_error(argv[0] + " presented no frame (is there a display?)");
    }
    return start;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

/// A fresh folder for the game's store and cache, removed again at the end.
class Scratch {
public:
    Scratch() {
        char pattern[] = "/tmp/tdgame-startup-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            throw std::runtime_error("cannot make a scratch folder");
        }
        path_ = pattern;
    }
    ~Scratch() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// Pairs of starts, bare program and game in turn; the counters are medians and their ratios. The
// game keeps its sound cache between the pairs (the first, uncounted pair fills it), as it does
// between a player's sessions. Argument 1 empties it before every game start instead (the
// graphics driver's own shader cache stays, as it does for the bare program).
void BM_StartToFirstPresentedFrame(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    const bool coldCache = state.range(0) == 1;
    state.SetLabel(coldCache ? "no sound cache" : "sound cache from an earlier start");
    const Scratch scratch;
    const std::vector<std::string> common = {"LIBGL_ALWAYS_SOFTWARE=1"};
    std::vector<std::string> gameEnvironment = common;
    gameEnvironment.push_back("XDG_DATA_HOME=" + scratch.path() + "/data");
    gameEnvironment.push_back("XDG_CACHE_HOME=" + scratch.path() + "/cache");
    const std::vector<std::string> bare = {TD_BARE_WINDOW_BINARY};
    // TD_STARTUP_GAME names another build of the game to measure, an older one say.
    const char* other = std::getenv("TD_STARTUP_GAME");
    const std::vector<std::string> game = {other != nullptr ? other : TD_GAME_BINARY, "--window",
                                           "720x1280"};

    std::vector<double> bareMs, gameMs, ratios, bareKb, gameKb, memoryRatios;
    for (auto _ : state) {
        startOnce(bare, common);
        startOnce(game, gameEnvironment);
        for (int pair = 0; pair < kPairs; ++pair) {
            if (coldCache) {
                std::filesystem::remove_all(scratch.path() + "/cache/tdgame");
            }
            const Start b = startOnce(bare, common);
            const Start g = startOnce(game, gameEnvironment);
            bareMs.push_back(b.milliseconds);
            gameMs.push_back(g.milliseconds);
            ratios.push_back(g.milliseconds / b.milliseconds);
            bareKb.push_back(static_cast<double>(b.peakResidentKb));
            gameKb.push_back(static_cast<double>(g.peakResidentKb));
            memoryRatios.push_back(static_cast<double>(g.peakResidentKb) /
                                   static_cast<double>(b.peakResidentKb));
        }
    }
    state.counters["bare_ms"] = median(bareMs);
    state.counters["game_ms"] = median(gameMs);
    state.counters["time_ratio"] = median(ratios);
    state.counters["bare_peak_MB"] = median(bareKb) / 1024.0;
    state.counters["game_peak_MB"] = median(gameKb) / 1024.0;
    state.counters["memory_ratio"] = median(memoryRatios);
}
BENCHMARK(BM_StartToFirstPresentedFrame)
    ->ArgName("coldCache")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
