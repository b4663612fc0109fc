/*
 * Declares the client's options, lets the caller add more, and parses them all into the caller's
 * Options.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>

namespace rivod::app {
namespace {

std::filesystem::path UserDataFolder() {
    // An XDG_DATA_HOME that is set but empty counts as not set.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "rivod";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".local/share/rivod";
}

}  // namespace

std::optional<int> ReadCommandLine(int argc, char** argv, const char* description, Options& options,
                                   const std::function<void(CLI::App&)>& addMore) {
    // This must come before the option is declared, because capture_default_str takes the value
    // for the help text at that moment.
    options.data = UserDataFolder();
    CLI::App line(description);
    line.add_option("--package", options.package, "The application's package, as rivod-pack makes it")
        ->required()
        ->check(CLI::ExistingDirectory);
    line.add_option("--data", options.data, "The persistent folder")->capture_default_str();
    line.add_option("--settings", options.settings, "A JSON file of what the device and its services would tell")
        ->check(CLI::ExistingFile);
    if (addMore) addMore(line);
    try {
        line.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 reports a request for help as a ParseError too; exit prints what is due and gives
        // the matching code, 0 for help.
        return line.exit(error);
    }
    return std::nullopt;
}

}  // namespace rivod::app
