#pragma once

#include <filesystem>
#include <functional>
#include <optional>

namespace CLI {
class App;
}

namespace rivod::app {

/// What the client's command line says.
struct Options {
    std::filesystem::path package;
    std::filesystem::path data;
    std::filesystem::path settings;
};

/// Reads the command line, to which `addMore` may add a tool's own options. Gives the exit code when the program
/// should end at once, having printed its help or a complaint.
std::optional<int> ReadCommandLine(int argc, char** argv, const char* description, Options& options,
                                   const std::function<void(CLI::App&)>& addMore = {});

}  // namespace rivod::app
