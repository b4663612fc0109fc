#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rivod::engine {

/// The named layers that canvases and renderers are sorted by, back to front: "sortingLayers" of the project file.
class SortingLayers {
public:
    static constexpr std::string_view kDefault = "Default";

    /// Replaces the project's list. "Default" comes first unless the list places it.
    static void Define(std::vector<std::string> names);
    static bool Exists(std::string_view name);
    /// The layer's place, counted from "Default". An unknown name is 0 too.
    static int ValueOf(std::string_view name);
};

}  // namespace rivod::engine
