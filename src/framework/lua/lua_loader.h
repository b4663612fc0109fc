#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/strings.h"
#include "script/script_text.h"

namespace rivod::engine {
class Bundle;
}

namespace rivod::HostFramework {

/// Reads scripts by name, from the bundles or from loose files.
class LuaFileUtils {
public:
    explicit LuaFileUtils(bool fromBundles) : m_beZip(fromBundles) {}

    /// Loose files are looked for in each folder, in this order.
    void AddSearchPath(std::string folder) { m_searchPaths.push_back(std::move(folder)); }

    /// Nothing for an unknown script. Throws Error for one whose suffix marks it as a server's. One from a bundle is
    /// placed as the packer names it, such as "lua_base/Game_C.lua".
    std::optional<script::ScriptText> ReadFile(std::string_view name) const;

private:
    std::optional<std::string> ReadLooseFile(std::string_view stem) const;

    bool m_beZip;
    std::vector<std::string> m_searchPaths;
};

/// The client's reader, which takes every script from the bundles.
class LuaLoader : public LuaFileUtils {
public:
    LuaLoader() : LuaFileUtils(true) {}

    /// Opens a bundle file of the data folder, and holds it. A missing one is passed over.
    void AddBundle(std::string_view bundleName);

private:
    base::StringMap<std::shared_ptr<engine::Bundle>> m_zipMap;
};

}  // namespace rivod::HostFramework
