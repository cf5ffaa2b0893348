/*
 * Turns argv into a filled CommandLine in two stages. One pass over the arguments stores each
 * option's value and checks its form; then a chain of tests refuses combinations that contradict
 * each other or lack a partner, so the order of options on the command line does not matter for
 * those tests. Each problem comes back as a sentence for the user, and an empty optional means
 * success. Two locals carry facts from the first stage to the second that the result itself cannot
 * show, such as whether a difficulty was named or just left at its default.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <string_view>
#include <utility>

namespace app {

// The result is a string literal, so the caller must not free it. The text is kept by hand: an
// option added to parse has to be added here too. The bot levels listed are not checked by parse,
// which stores whatever name it is given.
const char* CommandLine::usage() {
    return "usage:\n"
           "  tdgame [--store FILE]                              play in a window\n"
           "  tdgame --headless --script FILE [--store FILE]     run a script: no window, no "
           "sound\n"
           "  tdgame --script FILE --screenshot PNG [--store FILE]  run a script in the window, "
           "save the last frame\n"
           "  tdgame --export-sounds DIR                        write every sound and music loop "
           "as WAV\n"
           "  tdgame --export-texts DIR                         check the text resources and write "
           "them converted for the browser build\n"
           "  tdgame --version                                   print the game's version\n"
           "  --window WxH                                       the window's first size in "
           "pixels\n"
           "  tdgame --record FILE [--store FILE]               play in a window and record the "
           "session as a script\n"
           "  --developer                                        the battle shows the developer "
           "panel\n"
           "  tdgame --demo [--bot LEVEL] [--difficulty D]      watch the bot play in a window\n"
           "  tdgame --bot LEVEL [--difficulty D] [--seed N] [--runs K] [--until-wave N]\n"
           "                                                     let a bot play K battles "
           "headless\n"
           "                                                     (LEVEL: newcomer, casual, "
           "novice, regular, expert)\n"
           "  tdgame --balance RUNS [--bot LEVEL] [--seed N] [--until-wave N] [--jobs N]\n"
           "                                                     RUNS battles per difficulty, "
           "N at a time:\n"
           "                                                     the balance table in "
           "Markdown\n";
}

// Starts at 1 because argv[0] is the program. A value option moves i onto its value, so the loop
// never reads that value as an option. When an option is repeated the last value stands. On an
// error, out may already hold the options read before it, so it is meant for use only when nothing
// is returned.
std::optional<std::string> CommandLine::parse(int argc, const char* const* argv, CommandLine& out) {
    bool oneDifficulty = false;  // --difficulty or --runs: a single difficulty's battles
    std::string botOption;       // the first option that only a bot's battles use
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the following argument as a path. It captures i by reference, so its ++i also
        // advances the loop. The target stays unset when the argument is absent or empty, which
        // keeps "option given" and "path present" the same thing for the later tests.
        auto next =
            [&](std::optional<std::filesystem::path>& target) -> std::optional<std::string> {
            if (i + 1 >= argc || *argv[i + 1] == '\0') {
                return std::string(arg) + " needs a file";
            }
            target = argv[++i];
            return std::nullopt;
        };
        // Set by the path options and by an unknown argument, and returned at the end of the pass;
        // the other branches return their message directly.
        std::optional<std::string> error;
        if (arg == "--version") {
            out.version = true;
        } else if (arg == "--export-sounds") {
            if (i + 1 >= argc) {
                return std::string("--export-sounds needs a folder");
            }
            out.exportSounds = argv[++i];
        } else if (arg == "--export-texts") {
            if (i + 1 >= argc) {
                return std::string("--export-texts needs a folder");
            }
            out.exportTexts = argv[++i];
        } else if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--script") {
            error = next(out.script);
        } else if (arg == "--store") {
            error = next(out.store);
        } else if (arg == "--record") {
            error = next(out.record);
        } else if (arg == "--developer") {
            out.developer = true;
        } else if (arg == "--demo") {
            out.demo = true;
        } else if (arg == "--screenshot") {
            error = next(out.screenshot);
        } else if (arg == "--window") {
            if (i + 1 >= argc) {
                return std::string("--window needs a size WxH");
            }
            const std::string_view size = argv[++i];
            // For "720x1280", by is 3: the first number must end exactly at the x and the second
            // exactly at the end of the text, so "720x1280px" is refused. Zero starting values
            // cover the rest: from_chars leaves them untouched on an empty or overflowing number,
            // and the test for less than 1 then refuses "x1280".
            const size_t by = size.find('x');
            int width = 0;
            int height = 0;
            if (by == std::string_view::npos ||
                std::from_chars(size.data(), size.data() + by, width).ptr != size.data() + by ||
                std::from_chars(size.data() + by + 1, size.data() + size.size(), height).ptr !=
                    size.data() + size.size() ||
                width < 1 || height < 1 || width > 16384 || height > 16384) {
                return "--window needs a size WxH in pixels, got: " + std::string(size);
            }
            out.windowSize = std::make_pair(width, height);
        } else if (arg == "--bot" || arg == "--difficulty") {
            if (i + 1 >= argc) {
                return std::string(arg) + " needs a name";
            }
            (arg == "--bot" ? out.bot.emplace() : out.difficulty) = argv[++i];
            // Remembers only the first such option, so the message after the loop names the one
            // the user typed first.
            if (arg == "--difficulty" && botOption.empty()) {
                botOption = arg;
            }
            // out.difficulty has a default and cannot tell whether it was given, so the flag
            // records it for the --balance test.
            oneDifficulty = oneDifficulty || arg == "--difficulty";
        } else if (arg == "--seed" || arg == "--runs" || arg == "--until-wave" ||
                   arg == "--balance" || arg == "--jobs") {
            if (i + 1 >= argc) {
                return std::string(arg) + " needs a number";
            }
            const std::string_view text = argv[++i];
            unsigned long value = 0;
            const auto [end, failure] =
                std::from_chars(text.data(), text.data() + text.size(), value);
            // The seed may use the full 32-bit range. The limits for the other numbers, 64 and
            // 100000, keep the casts to int below from losing anything.
            const unsigned long highest = arg == "--seed"   ? 4294967295UL
                                          : arg == "--jobs" ? 64UL
                                                            : 100000UL;
            // Leaves out --seed alone, for which 0 is a valid value.
            const bool atLeastOne =
                arg == "--runs" || arg == "--balance" || arg == "--jobs" || arg == "--until-wave";
            // The end test refuses trailing text: "12abc" parses as 12 but stops at the a. A minus
            // sign is a failure because the type is unsigned, and a number too large for it is one
            // as well.
            if (failure != std::errc() || end != text.data() + text.size() || value > highest ||
                (atLeastOne && value == 0)) {
                return std::string(arg) + " needs a whole number up to " + std::to_string(highest) +
                       ", got: " + std::string(text);
            }
            // --balance starts bot battles itself and --jobs has its own test below, so neither is
            // remembered here.
            if ((arg == "--seed" || arg == "--runs" || arg == "--until-wave") &&
                botOption.empty()) {
                botOption = arg;
            }
            if (arg == "--seed") {
                out.seed = value;
            } else if (arg == "--runs") {
                out.runs = static_cast<int>(value);
                oneDifficulty = true;
            } else if (arg == "--balance") {
                out.balanceRuns = static_cast<int>(value);
            } else if (arg == "--jobs") {
                out.jobs = static_cast<int>(value);
            } else {
                out.untilWave = static_cast<int>(value);
            }
        } else if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else {
            error = "unknown argument: " + std::string(arg);
        }
        if (error) {
            return error;
        }
    }
    // From here on the tests see the complete set of options. The first that matches decides the
    // message, so moving one changes what the user reads when several apply.
    if (out.balanceRuns &&
        (out.headless || out.script || out.screenshot || out.demo || out.record)) {
        return "--balance plays the bot headless; it takes no --headless, --script, "
               "--screenshot, --demo or --record";
    }
    if (out.balanceRuns && oneDifficulty) {
        return "--balance plays every difficulty RUNS times; it takes no --difficulty or --runs";
    }
    // "--seed 7" alone ends here with a message naming --seed. With --balance, --difficulty and
    // --runs were already refused above, so of the remembered options only --seed and --until-wave
    // get past.
    if (!botOption.empty() && !out.bot && !out.demo && !out.balanceRuns) {
        return botOption + " sets up the bot's battles; it goes with --bot, --demo or --balance";
    }
    if (out.jobs && !out.balanceRuns) {
        return "--jobs goes with --balance";
    }
    if (out.record && (out.headless || out.script || out.demo || out.bot)) {
        return "--record records a player in the window; it takes no --headless, --script, "
               "--demo or --bot";
    }
    if (out.demo && (out.headless || out.script)) {
        return "--demo plays in the window; it takes no --headless or --script";
    }
    // With --demo the bot option only chooses who plays on screen, so this covers just the bot
    // running without a window.
    if (out.bot && !out.demo && (out.script || out.screenshot)) {
        return "--bot plays on its own; it takes no --script or --screenshot";
    }
    if (out.headless && !out.script) {
        return "--headless needs --script FILE";
    }
    if (out.headless && out.screenshot) {
        return "--screenshot needs the window; leave out --headless";
    }
    // Reached only without --headless, so a screenshot needs both a window and a script.
    if (out.screenshot && !out.script) {
        return "--screenshot needs --script FILE";
    }
    return std::nullopt;
}

}  // namespace app
