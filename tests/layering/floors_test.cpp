// The layering of src/: each folder is a floor, and a floor may include only itself and the floors before it, in the
// order in which the top CMakeLists.txt adds them. A call that has to run upward goes through the lower floor's
// ports.h.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace rivod {
namespace {

namespace fs = std::filesystem;

/// The floors in the order of the top CMakeLists.txt's `foreach(floor ...)`.
std::vector<std::string> Floors(const fs::path& root) {
    std::ifstream file(root / "CMakeLists.txt");
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    std::smatch match;
    if (!std::regex_search(text, match, std::regex(R"(foreach\s*\(\s*floor\s+([^)]*)\))"))) return {};
    std::vector<std::string> floors;
    const std::string names = match[1];
    const std::regex word(R"(\w+)");
    for (auto it = std::sregex_iterator(names.begin(), names.end(), word); it != std::sregex_iterator(); ++it)
        floors.push_back(it->str());
    return floors;
}

/// Every include under root/src that reaches a floor above its own, as "file:line: floor includes what".
std::vector<std::string> UpwardIncludes(const fs::path& root) {
    const std::vector<std::string> floors = Floors(root);
    std::vector<std::string> found;
    if (floors.empty()) return {"CMakeLists.txt: no foreach(floor ...) that orders the floors"};
    const auto rank = [&](const std::string& name) {
        for (std::size_t i = 0; i < floors.size(); ++i)
            if (floors[i] == name) return static_cast<int>(i);
        return -1;
    };
    // Quoted project includes, and bracketed ones of a floor's name but for the system's own <net/...>.
    const std::regex include(R"(^\s*#\s*include\s*(["<])(?:\.\./)*(?:src/)?((\w+)/[^">]*)[">])");
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root / "src")) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() &&
            (extension == ".h" || extension == ".hpp" || extension == ".cpp" || extension == ".inl"))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        const fs::path relative = fs::relative(path, root);
        const std::string floor = relative.begin()->string() == "src" ? std::next(relative.begin())->string() : "";
        const int own = rank(floor);
        if (own < 0) {
            found.push_back(relative.string() + ": src/" + floor + " is not one of the floors");
            continue;
        }
        std::ifstream file(path);
        std::string line;
        for (int number = 1; std::getline(file, line); ++number) {
            std::smatch match;
            if (!std::regex_search(line, match, include)) continue;
            if (match[1] == "<" && match[3] == "net") continue;
            if (rank(match[3]) > own)
                found.push_back(relative.string() + ":" + std::to_string(number) + ": " + floor + " includes " +
                                match[2].str());
        }
    }
    return found;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

TEST(FloorsTest, NoFileOfTheProjectIncludesAFloorAboveItsOwn) {
    const char* root = std::getenv("RIVOD_SOURCE_DIR");
    ASSERT_NE(root, nullptr) << "RIVOD_SOURCE_DIR names the project's folder";
    ASSERT_FALSE(Floors(root).empty());
    const std::vector<std::string> upward = UpwardIncludes(root);
    EXPECT_TRUE(upward.empty()) << "These includes run upward; move the class down, or go through the lower floor's "
                                   "ports.h:\n"
                                << Lines(upward);
}

TEST(FloorsTest, AnUpwardIncludeIsNamedWithItsFileAndLine) {
    test::TempFolder root;
    const auto write = [&](const fs::path& name, const std::string& text) {
        fs::create_directories((root / name).parent_path());
        std::ofstream(root / name) << text;
    };
    write("CMakeLists.txt", "foreach(floor base engine\n        ui app)\nendforeach()\n");
    write("src/base/a.h", "#pragma once\n#include <net/if.h>\n#include <vector>\n");
    write("src/engine/b.h", "#include \"base/a.h\"\n  #  include \"ui/panel.h\"\n");
    write("src/engine/deep/c.cpp", "#include \"../app/main.h\"\n#include \"engine/b.h\"\n#include <ui/x.h>\n");
    write("src/ui/panel.h", "#include \"engine/b.h\"\n#include \"own.h\"\n");
    write("src/tools/d.cpp", "\n");
    EXPECT_EQ(Lines(UpwardIncludes(root.Path())),
              "src/engine/b.h:2: engine includes ui/panel.h\n"
              "src/engine/deep/c.cpp:1: engine includes app/main.h\n"
              "src/engine/deep/c.cpp:3: engine includes ui/x.h\n"
              "src/tools/d.cpp: src/tools is not one of the floors\n");
}

}  // namespace
}  // namespace rivod
