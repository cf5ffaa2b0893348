#include <fstream>
#include <iostream>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/HeadlessDriver.h"
#include "app/PrintableText.h"
#include "app/ScriptReader.h"
#include "app/WindowMode.h"
#include "engine/core/Journal.h"

namespace {

int runHeadless(const app::CommandLine& commandLine) {
    std::ifstream script;
    if (const auto error = app::openScriptFile(*commandLine.script, script)) {
        std::cerr << "tdgame: " << app::printableText(*error) << '\n';
        return 2;
    }
    app::GameSession session(commandLine.store);
    app::HeadlessDriver driver(session, std::cout);
    return driver.run(script, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
    app::CommandLine commandLine;
    if (std::optional<std::string> error = app::CommandLine::parse(argc, argv, commandLine)) {
        std::cerr << "tdgame: " << app::printableText(*error) << '\n' << app::CommandLine::usage();
        return 2;
    }
    if (commandLine.help) {
        std::cout << app::CommandLine::usage();
        return 0;
    }
    try {
        if (commandLine.headless) {
            return runHeadless(commandLine);
        }
        return app::runWindow(commandLine);
    } catch (const std::exception& error) {
        std::cerr << "tdgame: " << app::printableText(error.what()) << '\n';
        return 1;
    }
}
