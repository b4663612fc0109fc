/*
 * Finds a script's text by name, turning away server scripts before any source is asked. The mode
 * fixed at construction then picks the GameContent port or the loose-file folders. Bundles are
 * opened separately and held by LuaLoader under a shortened, lower-case name.
 */
#include "framework/lua/lua_loader.h"

#include "base/files.h"
#include "engine/assets/bundle.h"
#include "framework/app_const.h"
#include "framework/helpers/util.h"
#include "framework/ports.h"

namespace rivod::HostFramework {
namespace {

constexpr std::string_view kExtension = ".lua";
constexpr std::string_view kServerSuffixes[] = {"_gs", "_gc", "_ls", "_c2s", "_s"};

// The extension is matched in any case, but the result keeps the case of `name`. It is a view into
// the caller's text and must not outlive it.
std::string_view Stem(std::string_view name) {
    return base::ToLower(name).ends_with(kExtension) ? name.substr(0, name.size() - kExtension.size()) : name;
}

}  // namespace

std::optional<script::ScriptText> LuaFileUtils::ReadFile(std::string_view name) const {
    // Lower-cased without its extension, so "Bag_GS.lua" and "bag_gs" are both caught by "_gs".
    const std::string stem = base::ToLower(Stem(name));
    if (std::ranges::any_of(kServerSuffixes, [&](std::string_view suffix) { return stem.ends_with(suffix); })) {
        throw base::Error("can't read {0}: invalid client file", name);
    }
    if (!m_beZip) return ReadLooseFile(Stem(name));
    GameContent* content = engine::Port<GameContent>::Find();
    return content ? content->LoadLuaScript(std::string(name)) : std::nullopt;
}

std::optional<std::string> LuaFileUtils::ReadLooseFile(std::string_view stem) const {
    for (const std::string& folder : m_searchPaths) {
        // The first folder that has the file wins, so an earlier search path overrides a later
        // one.
        if (auto text = base::ReadFile(base::PathInside(folder, std::string(stem) += kExtension))) return text;
    }
    return std::nullopt;
}

void LuaLoader::AddBundle(std::string_view bundleName) {
    const std::string name = base::ToLower(bundleName);
    auto bytes = base::ReadFile(base::PathInside(Util::DataPath(), name));
    const auto bundle = bytes ? engine::Bundle::FromMemory(std::move(*bytes)) : nullptr;
    // A bundle that was not read or opened leaves the map as it was; adding the same name again
    // replaces the held one.
    if (bundle) m_zipMap[base::Replace(base::Replace(name, "lua/", ""), AppConst::ExtName, "")] = bundle;
}

}  // namespace rivod::HostFramework
