/*
 * Plays a list of battles and returns their outcomes in job order, either one after the other in
 * this process or several at once in forked children. Each child writes its outcome as JSON into a
 * pipe and exits; the parent polls the pipes, gathers the text up to end of file, reaps the child
 * and parses what it wrote. Both ways feed InOrder, which puts outcomes back into job order. One
 * failed battle ends the run with an exception, after the remaining children have been stopped.
 */
#include "app/bot/ParallelBattles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "app/GameSession.h"
#include "app/HeadlessDriver.h"
#include "app/bot/OutcomeJson.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#define TD_CHILD_PROCESSES 1
#endif

namespace app::bot {

namespace {

// A finite battle takes some twenty minutes at most; an endless one is stopped by its wave
// limit long before this.
constexpr double kMaxGameSeconds = 6.0 * 3600.0;

std::string jobName(const BattleJob& job) {
    return job.difficulty + " seed " + std::to_string(job.seed);
}

// Hands finished outcomes on in job order, holding back those that came early.
class InOrder {
public:
    // Keeps a reference to `finished`, not a copy, so the callback must outlive this object.
    InOrder(size_t count, const std::function<void(size_t, const BattleOutcome&)>& finished)
        : results_(count), finished_(finished) {}

    void put(size_t job, BattleOutcome outcome) {
        results_[job] = std::move(outcome);
        // Passes on the unbroken row of known outcomes. If job 1 ends first, slot 0 is still empty
        // and nothing goes out; once job 0 arrives, 0 and 1 go out together and next_ becomes 2.
        while (next_ < results_.size() && results_[next_]) {
            if (finished_) {
                finished_(next_, *results_[next_]);
            }
            ++next_;
        }
    }
    // Moves the outcomes out, so call it once, and only after every job has been put: each slot is
    // dereferenced without a check.
    std::vector<BattleOutcome> all() {
        std::vector<BattleOutcome> outcomes;
        for (std::optional<BattleOutcome>& result : results_) {
            outcomes.push_back(std::move(*result));
        }
        return outcomes;
    }

private:
    std::vector<std::optional<BattleOutcome>> results_;
    const std::function<void(size_t, const BattleOutcome&)>& finished_;
    // The first job not yet handed on; every slot before it is filled.
    size_t next_ = 0;
};

#ifdef TD_CHILD_PROCESSES

// A running battle as the parent sees it: `pipe` is the read end, and `written` gathers the text
// over several reads.
struct Child {
    pid_t pid = -1;
    int pipe = -1;
    size_t job = 0;
    std::string written;
};

// Goes on after partial writes and interruptions. On another failure it returns early, and the
// parent then finds text that does not parse.
void writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return;
        }
        done += static_cast<size_t>(n);
    }
}

// In the child: plays the battle, writes its outcome (or what went wrong) and leaves at once,
// without running the parent's exit handlers.
[[noreturn]] void playInChild(const BotSkill& skill, const BattleJob& job, int stopAtWave,
                              int pipe) {
    int status = 0;
    std::string text;
    try {
        text = outcomeToJson(playBattle(skill, job, stopAtWave)).dump();
    } catch (const std::exception& error) {
        // The parent tells a failure from an outcome by this key, which no outcome field uses.
        text = nlohmann::json{{"error", error.what()}}.dump();
        status = 1;
    }
    writeAll(pipe, text);
    ::close(pipe);
    ::_exit(status);
}

Child startChild(const BotSkill& skill, const std::vector<BattleJob>& jobs, size_t job,
                 int stopAtWave) {
    int ends[2];
    if (::pipe(ends) != 0) {
        throw std::runtime_error(std::string("the bot cannot open a pipe: ") +
                                 std::strerror(errno));
    }
    ::fcntl(ends[0], F_SETFD, FD_CLOEXEC);
    // Whatever this process still holds in its buffers would be written twice.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(ends[0]);
        ::close(ends[1]);
        throw std::runtime_error(std::string("the bot cannot start a process: ") +
                                 std::strerror(errno));
    }
    // The child never leaves this block, because playInChild does not return. The parent closes
    // its own write end right after: as long as it held one, the pipe would never report end of
    // file.
    if (pid == 0) {
        ::close(ends[0]);
        playInChild(skill, jobs[job], stopAtWave, ends[1]);
    }
    ::close(ends[1]);
    return Child{pid, ends[0], job, {}};
}

// Waiting after the signal reaps each child, which would otherwise stay behind as a zombie.
void stopChildren(std::vector<Child>& running) {
    for (Child& child : running) {
        ::kill(child.pid, SIGTERM);
        ::close(child.pipe);
        ::waitpid(child.pid, nullptr, 0);
    }
    running.clear();
}

// The child's outcome once its pipe is closed; throws when the battle failed.
BattleOutcome finishChild(Child& child, const BattleJob& job) {
    ::close(child.pipe);
    int status = 0;
    ::waitpid(child.pid, &status, 0);
    nlohmann::json written;
    try {
        // A child that died in mid-battle leaves empty or cut-off text, which fails here; the wait
        // status then tells whether a signal ended it.
        written = nlohmann::json::parse(child.written);
    } catch (const nlohmann::json::exception&) {
        throw std::runtime_error("the battle " + jobName(job) + " ended without an outcome" +
                                 (WIFSIGNALED(status)
                                      ? " (signal " + std::to_string(WTERMSIG(status)) + ")"
                                      : std::string()));
    }
    if (written.contains("error")) {
        throw std::runtime_error("the battle " + jobName(job) +
                                 " failed: " + written["error"].get<std::string>());
    }
    return outcomeFromJson(written);
}

std::vector<BattleOutcome> playInChildren(
    const BotSkill& skill, const std::vector<BattleJob>& jobs, int stopAtWave, int workers,
    const std::function<void(size_t, const BattleOutcome&)>& finished) {
    InOrder results(jobs.size(), finished);
    std::vector<Child> running;
    size_t next = 0;
    try {
        while (next < jobs.size() || !running.empty()) {
            while (running.size() < static_cast<size_t>(workers) && next < jobs.size()) {
                running.push_back(startChild(skill, jobs, next++, stopAtWave));
            }
            std::vector<pollfd> waiting;
            // Entry i of `waiting` belongs to entry i of `running`; the loop below relies on that.
            for (const Child& child : running) {
                waiting.push_back(pollfd{child.pipe, POLLIN, 0});
            }
            if (::poll(waiting.data(), waiting.size(), -1) < 0) {
                if (errno == EINTR) {
                    continue;
                }
                throw std::runtime_error(std::string("the bot lost its battles: ") +
                                         std::strerror(errno));
            }
            // Runs backwards because erasing entry i shifts only the entries after it, which are
            // already handled, so the lower indexes still match.
            for (size_t i = waiting.size(); i-- > 0;) {
                if (waiting[i].revents == 0) {
                    continue;
                }
                Child& child = running[i];
                char buffer[4096];
                // One read for each ready pipe; longer text is picked up in the next rounds of
                // poll.
                const ssize_t n = ::read(child.pipe, buffer, sizeof buffer);
                if (n > 0) {
                    child.written.append(buffer, static_cast<size_t>(n));
                    continue;
                }
                if (n < 0 && errno == EINTR) {
                    continue;
                }
                // End of file or a read error. The child leaves the list before finishChild closes
                // its pipe and reaps it, so that if this throws, stopChildren does not signal and
                // close it a second time.
                Child done = std::move(child);
                running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
                results.put(done.job, finishChild(done, jobs[done.job]));
            }
        }
    } catch (...) {
        stopChildren(running);
        throw;
    }
    return results.all();
}

#endif

}  // namespace

BattleOutcome playBattle(const BotSkill& skill, const BattleJob& job, int stopAtWave) {
    GameSession session(std::nullopt);
    std::ostringstream dumps;
    HeadlessDriver driver(session, dumps);
    BotPlayer player(driver, skill, job.seed);
    return player.play(job.difficulty, stopAtWave, kMaxGameSeconds);
}

std::vector<BattleOutcome> playBattles(
    const BotSkill& skill, const std::vector<BattleJob>& jobs, int stopAtWave, int workers,
    const std::function<void(size_t, const BattleOutcome&)>& finished) {
#ifdef TD_CHILD_PROCESSES
    // A worker count of 1 or less takes the loop below, so playInChildren always has room to start
    // a child.
    if (workers > 1 && jobs.size() > 1) {
        return playInChildren(skill, jobs, stopAtWave, workers, finished);
    }
#endif
    InOrder results(jobs.size(), finished);
    for (size_t i = 0; i < jobs.size(); ++i) {
        try {
            results.put(i, playBattle(skill, jobs[i], stopAtWave));
        } catch (const std::exception& error) {
            // Thrown again with the difficulty and seed, as finishChild does for a battle played
            // in a child.
            throw std::runtime_error("the battle " + jobName(jobs[i]) + " failed: " + error.what());
        }
    }
    return results.all();
}

}  // namespace app::bot
