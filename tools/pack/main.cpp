/*
 * Reads a source folder and its overlays into one map of files, builds the content from it once,
 * and writes that out for each platform as a package or as a file server's folder. Before a
 * platform is written, what an earlier run left in its folder is removed. Faults are thrown up to
 * main, which prints them and returns 1.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "base/files.h"
#include "base/log.h"
#include "base/strings.h"
#include "engine/assets/packer.h"
#include "engine/core/runtime.h"
#include "script/syntax_check.h"

namespace rivod {
namespace {

// The defaults are what the command line leaves untouched: one --platform replaces both names
// instead of adding a third.
struct Options {
    std::filesystem::path source;
    std::filesystem::path out;
    std::vector<std::filesystem::path> overlays;
    std::vector<std::string> platforms{"Android", "iOS"};
    bool zip = false;
    bool patch = false;
};

/// What an earlier packing left in a platform's folder would make the client choose the wrong package mode.
void RemoveLeftovers(const std::filesystem::path& out, const std::string& platform, const engine::FileMap& files) {
    std::vector<std::string> names{"a.zip", "zipinfo.txt", "files.txt", "files.md5"};
    // A missing list reads as empty, so a first packing looks only for the four fixed names.
    std::istringstream list(base::ReadFile(out / platform / "files.txt").value_or(""));
    // The name is what stands before the first '|'; a line without one is taken whole.
    for (std::string line; std::getline(list, line);) names.push_back(line.substr(0, line.find('|')));
    for (const std::string& name : names) {
        // The names come from a file on disk, so one like "../x" must not delete outside the
        // platform's folder. Files of the new package are left for WriteFiles to replace.
        if (base::IsInside(out / platform, out / platform / name) && !files.contains(platform + "/" + name)) {
            std::filesystem::remove(out / platform / name);
        }
    }
}

void Pack(const Options& options) {
    engine::FileMap sources;
    engine::ReadSources(options.source, sources);
    for (const auto& overlay : options.overlays) engine::ReadSources(overlay, sources);

    // Needed for its lifetime alone: declared before the content, it is made first and destroyed
    // last.
    const engine::Runtime runtime;
    const engine::PackedContent content(sources, &script::CheckSyntax);
    for (const std::string& platform : options.platforms) {
        engine::FileMap files;
        if (options.patch) {
            // A server folder's names lack the platform, which RemoveLeftovers and WriteFiles
            // expect in front.
            for (auto& [name, bytes] : content.ServerFolder(platform)) files[platform + "/" + name] = std::move(bytes);
        } else {
            files = content.Package(platform, options.zip);
        }
        // Must precede the writing, which can replace the old files.txt and with it the names of
        // the leftovers.
        RemoveLeftovers(options.out, platform, files);
        engine::WriteFiles(options.out, files);
    }
}

}  // namespace
}  // namespace rivod

int main(int argc, char** argv) {
    rivod::Options options;
    CLI::App line("Builds the bundles, the manifest and the file lists of a source folder.", "rivod-pack");
    line.add_option("SOURCE", options.source, "Holds builtin/ and bundles/")->required();
    line.add_option("OUT", options.out, "Gets the package")->required();
    line.add_option("--overlay", options.overlays, "A source folder laid over the first")->allow_extra_args(false);
    line.add_option("--platform", options.platforms, "Both when none is given")
        ->check(CLI::IsMember({"Android", "iOS"}))
        ->allow_extra_args(false);
    auto* zip = line.add_flag("--zip", options.zip, "The packed form, which the client unpacks on its first run");
    line.add_flag("--patch", options.patch, "The form that a file server holds")->excludes(zip);
    CLI11_PARSE(line, argc, argv);

    try {
        rivod::Pack(options);
    } catch (const std::exception& error) {
        // One exception can carry several faults, a line each, and every line gets the program's
        // name.
        std::istringstream faults(error.what());
        for (std::string fault; std::getline(faults, fault);) std::cerr << "rivod-pack: " << fault << '\n';
        return 1;
    }
}
