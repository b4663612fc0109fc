/*
 * Turns the command line into the client's options and the scenario's path, builds the driver and
 * runs the scenario on it.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "driver.h"
#include "scenario.h"

int main(int argc, char** argv) {
    using namespace rivod;
    app::Options options;
    std::filesystem::path scenario;
    bool fast = false;
    const auto addOwn = [&](CLI::App& line) {
        line.add_flag("--fast", fast, "Step the clocks 1/60 s a frame without sleeping");
        line.add_option("SCENARIO", scenario, "A Lua file")->required()->check(CLI::ExistingFile);
    };
    const char* description = "The RIVod client off screen, steered by a scenario.";
    // A code means that the command line has settled the outcome, so no client is started.
    if (const auto code = app::ReadCommandLine(argc, argv, description, options, addOwn)) return *code;

    try {
        // Built inside the try, so a client that can't start is reported like a failed scenario.
        drive::Driver driver(options, fast);
        drive::RunScenario(driver, scenario);
    } catch (const std::exception& error) {
        std::cerr << "rivod-drive: " << error.what() << '\n';
        return 1;
    }
}
