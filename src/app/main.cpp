/*
 * Reads the command line and runs one mode of the program: sound export, text export, a balance
 * run, bot battles, a headless script or the window. `main` checks the game data and the requested
 * output files first, then takes the first mode that matches, so the order of its tests decides
 * between options given together. The exit code is 2 when a request is turned down before it runs
 * and 1 when an export fails or an exception reaches `main`; the script and window modes return
 * codes of their own.
 */
#include <algorithm>
#include <csignal>
#include <fstream>
#include <iostream>
#include <thread>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/HeadlessDriver.h"
#include "app/OutputFile.h"
#include "app/PrintableText.h"
#include "app/ScriptReader.h"
#include "app/SoundExport.h"
#include "app/WindowMode.h"
#include "app/bot/BalanceReport.h"
#include "app/bot/BotRuns.h"
#include "engine/core/Journal.h"
#include "game/scenes/GameDataCheck.h"
#include "game/state/DeveloperMode.h"

namespace {

// Why a file the command line asks for (a screenshot, a recording, the sounds) may not be
// written: it would replace a file the game keeps. Said before anything runs.
std::optional<std::string> refusedOutput(const app::CommandLine& commandLine,
                                         const app::KeptFiles& kept) {
    std::vector<std::filesystem::path> outputs;
    for (const auto& target : {commandLine.screenshot, commandLine.record}) {
        if (target) {
            outputs.push_back(*target);
        }
    }
    if (commandLine.exportSounds) {
        // A sound export writes several files, so each of them is checked, not just the given
        // target.
        const auto sounds = app::soundExportFiles(*commandLine.exportSounds);
        outputs.insert(outputs.end(), sounds.begin(), sounds.end());
    }
    for (const std::filesystem::path& target : outputs) {
        // The first refused file ends the search, and its reason is the one shown.
        if (auto refused = kept.refusal(target)) {
            return refused;
        }
    }
    return std::nullopt;
}

// Needs `script` to be set, since it is dereferenced without a test.
int runHeadless(const app::CommandLine& commandLine) {
    std::ifstream script;
    if (const auto error = app::openScriptFile(*commandLine.script, script)) {
        std::cerr << "tdgame: " << app::printableText(*error) << '\n';
        return 2;
    }
    app::GameSession session(commandLine.store);
    // Declared after the session, so it is destroyed before it. The driver's output goes to
    // standard output and errors to standard error, which keeps the two apart for a caller that
    // pipes them.
    app::HeadlessDriver driver(session, std::cout);
    return driver.run(script, std::cerr);
}

int runBot(const app::CommandLine& commandLine) {
    const std::optional<app::bot::BotSkill> skill = app::bot::BotSkill::named(*commandLine.bot);
    if (!skill) {
        std::cerr << "tdgame: no bot level " << *commandLine.bot << " (there are "
                  << app::bot::BotSkill::names() << ")\n";
        return 2;
    }
    // The comparison is exact, so "easy" is turned down.
    if (commandLine.difficulty != "Easy" && commandLine.difficulty != "Hard" &&
        commandLine.difficulty != "Hell" && commandLine.difficulty != "Inf") {
        std::cerr << "tdgame: no difficulty " << commandLine.difficulty
                  << " (there are Easy, Hard, Hell, Inf)\n";
        return 2;
    }
    app::bot::BotRequest request;
    request.skill = *skill;
    request.difficulty = commandLine.difficulty;
    request.seed = static_cast<uint32_t>(commandLine.seed);
    request.runs = commandLine.runs;
    request.stopAtWave = commandLine.untilWave;
    // A lost battle does not change the exit code; only an exception does, through the handler in
    // `main`.
    app::bot::runBattles(request, std::cout);
    return 0;
}

int runBalance(const app::CommandLine& commandLine) {
    // Here the bot option only names the skill level and may be absent, unlike in `runBot`, which
    // dereferences it.
    const std::string level = commandLine.bot.value_or("regular");
    const std::optional<app::bot::BotSkill> skill = app::bot::BotSkill::named(level);
    if (!skill) {
        std::cerr << "tdgame: no bot level " << level << " (there are "
                  << app::bot::BotSkill::names() << ")\n";
        return 2;
    }
    app::bot::BalanceRequest request;
    request.skill = *skill;
    request.runs = *commandLine.balanceRuns;
    request.seed = static_cast<uint32_t>(commandLine.seed);
    request.stopAtWave = commandLine.untilWave;
    // The machine is shared: by default half its cores, at most eight.
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // `hardware_concurrency` may return 0 when the count is unknown; the clamp then still gives 1
    // worker. 6 cores give 3 and 32 give 8. A number of jobs given by the user is passed on
    // without the clamp.
    request.workers = commandLine.jobs.value_or(std::clamp(cores / 2, 1, 8));
    app::bot::runBalance(request, std::cout, std::cerr);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Past a file size limit a write should fail like one on a full disk, which the game
    // survives, rather than end the process.
    std::signal(SIGXFSZ, SIG_IGN);
    app::CommandLine commandLine;
    if (std::optional<std::string> error = app::CommandLine::parse(argc, argv, commandLine)) {
        std::cerr << "tdgame: " << app::printableText(*error) << '\n' << app::CommandLine::usage();
        return 2;
    }
    // Version and help are answered before the game data is checked, so they work even when that
    // check would fail.
    if (commandLine.version) {
        std::cout << "tdgame " << TD_VERSION << '\n';
        return 0;
    }
    if (commandLine.help) {
        std::cout << app::CommandLine::usage();
        return 0;
    }
    // Set before the data check and before any mode starts a session.
    game::DeveloperMode::startedWithFlag = commandLine.developer;
    try {
        game::checkGameData();
        const app::KeptFiles kept = app::KeptFiles::of(commandLine.store);
        if (const auto refused = refusedOutput(commandLine, kept)) {
            std::cerr << "tdgame: " << app::printableText(*refused) << '\n';
            return 2;
        }
        if (commandLine.exportSounds) {
            // `kept` is handed on to the export as well. An error here gives 1 rather than 2,
            // because the request had already been accepted.
            if (const auto error = app::exportSounds(*commandLine.exportSounds, std::cout, kept)) {
                std::cerr << "tdgame: " << *error << '\n';
                return 1;
            }
            return 0;
        }
        if (commandLine.exportTexts) {
            game::exportTextResources(*commandLine.exportTexts);
            return 0;
        }
        // Must come before the bot test: a balance run may name a bot level too, and would
        // otherwise be played as plain bot battles.
        if (commandLine.balanceRuns) {
            return runBalance(commandLine);
        }
        // A bot with the demo option falls through to the script or window mode below.
        if (commandLine.bot && !commandLine.demo) {
            return runBot(commandLine);
        }
        if (commandLine.headless) {
            return runHeadless(commandLine);
        }
        return app::runWindow(commandLine);
    } catch (const std::exception& error) {
        std::cerr << "tdgame: " << app::printableText(error.what()) << '\n';
        return 1;
    }
}
