// The layering of src/: each folder is a floor, and a floor may include only itself and the floors before it, in the
// order in which the top CMakeLists.txt adds them. A call that has to run upward goes through the lower floor's
// ports.h. A floor may order some of its folders the same way, as rooms: its CMakeLists.txt names them lowest first
// in `set(rooms ...)`, and a file in a room includes nothing of the rooms after it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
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

/// The rooms of a floor, lowest first, from `set(rooms ...)` in its CMakeLists.txt; none where it orders none.
std::vector<std::string> Rooms(const fs::path& root, const std::string& floor) {
    std::ifstream file(root / "src" / floor / "CMakeLists.txt");
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    std::smatch match;
    std::vector<std::string> rooms;
    if (!std::regex_search(text, match, std::regex(R"(set\s*\(\s*rooms\s+([^)]*)\))"))) return rooms;
    const std::string names = match[1];
    const std::regex word(R"(\w+)");
    for (auto it = std::sregex_iterator(names.begin(), names.end(), word); it != std::sregex_iterator(); ++it)
        rooms.push_back(it->str());
    return rooms;
}

int Rank(const std::vector<std::string>& names, const std::string& name) {
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

/// The first folder of a path below its floor ("machine" of "script/machine/a.h"), or "" for a file of the floor's own.
std::string RoomOf(const std::string& path) {
    const std::size_t first = path.find('/');
    const std::size_t second = first == std::string::npos ? first : path.find('/', first + 1);
    return second == std::string::npos ? "" : path.substr(first + 1, second - first - 1);
}

/// Every include under root/src that reaches a floor above its own, or a room above its own within its floor, as
/// "file:line: floor includes what" or "file:line: floor/room includes what".
std::vector<std::string> UpwardIncludes(const fs::path& root) {
    const std::vector<std::string> floors = Floors(root);
    std::vector<std::string> found;
    if (floors.empty()) return {"CMakeLists.txt: no foreach(floor ...) that orders the floors"};
    const auto rank = [&](const std::string& name) { return Rank(floors, name); };
    std::map<std::string, std::vector<std::string>> rooms;
    for (const std::string& floor : floors) rooms[floor] = Rooms(root, floor);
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
        const std::vector<std::string>& ordered = rooms[floor];
        const std::string room = RoomOf(relative.lexically_relative("src").generic_string());
        const int ownRoom = Rank(ordered, room);
        std::ifstream file(path);
        std::string line;
        for (int number = 1; std::getline(file, line); ++number) {
            std::smatch match;
            if (!std::regex_search(line, match, include)) continue;
            if (match[1] == "<" && match[3] == "net") continue;
            if (rank(match[3]) > own) {
                found.push_back(relative.string() + ":" + std::to_string(number) + ": " + floor + " includes " +
                                match[2].str());
            } else if (ownRoom >= 0 && match[3] == floor && Rank(ordered, RoomOf(match[2])) > ownRoom) {
                found.push_back(relative.string() + ":" + std::to_string(number) + ": " + floor + "/" + room +
                                " includes " + match[2].str());
            }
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
    // The rooms of ui: low below high; a file of the floor's own, or of a folder that is no room, may include either.
    write("src/ui/CMakeLists.txt", "set(rooms low\n    high)\n");
    write("src/ui/low/e.h", "#include \"ui/high/f.h\"\n#include \"ui/low/g.h\"\n#include \"ui/own.h\"\n");
    write("src/ui/high/f.h", "#include \"ui/low/e.h\"\n");
    write("src/ui/other/h.h", "#include \"ui/high/f.h\"\n");
    EXPECT_EQ(Lines(UpwardIncludes(root.Path())),
              "src/engine/b.h:2: engine includes ui/panel.h\n"
              "src/engine/deep/c.cpp:1: engine includes app/main.h\n"
              "src/engine/deep/c.cpp:3: engine includes ui/x.h\n"
              "src/tools/d.cpp: src/tools is not one of the floors\n"
              "src/ui/low/e.h:1: ui/low includes ui/high/f.h\n");
}

}  // namespace
}  // namespace rivod
