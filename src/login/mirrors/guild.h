#pragma once

#include <memory>
#include <string>

#include "login/mirrors/keyed_numbers.h"

namespace rivod {

class LuaGuild;

/// Tells `Guild.OnValueChange`.
class GuildValues final : public KeyedValues {
    void OnValueChange(std::uint32_t key, std::int64_t delta, int source) override;
};

using GuildVars = KeyedVars;

/// What the server has told of the player's guild.
class Guild {
public:
    static Guild& Self();

    Guild();
    Guild(const Guild&) = delete;
    Guild& operator=(const Guild&) = delete;

    /// Clears the values and variables, and nothing else.
    void Init();

    const std::shared_ptr<LuaGuild>& GetLua() const { return _lua_guild; }
    GuildValues& GetValues() { return _guild_values; }
    GuildVars& GetVars() { return _guild_vars; }

    std::uint64_t id = 0;
    std::string name;
    std::string declaration;
    /// The lowest level that may join.
    int joinlimit = 0;
    int needapprove = 0;
    // No message fills these two.
    int level = 0;
    int flag = 0;

private:
    std::shared_ptr<LuaGuild> _lua_guild;
    GuildValues _guild_values;
    GuildVars _guild_vars;
};

/// The guild as scripts see it. Every member of a view of no guild throws Error.
class LuaGuild {
public:
    explicit LuaGuild(Guild* guild) : _guild(guild) {}

    std::uint64_t Id() const { return Mirror().id; }
    std::string Name() const { return Mirror().name; }
    void SetName(std::string name) { Mirror().name = std::move(name); }
    std::string GetDeclaration() const { return Mirror().declaration; }
    void SetDeclaration(std::string declaration) { Mirror().declaration = std::move(declaration); }
    int GetJionLvlLimit() const { return Mirror().joinlimit; }
    void SetJoinLvlLimit(int level) { Mirror().joinlimit = level; }

    std::int64_t GetVar(std::uint32_t group, std::uint32_t id) const { return Mirror().GetVars().GetVar(group, id); }
    std::int64_t GetValue(std::uint32_t key) const { return Mirror().GetValues().GetValue(key); }
    void Clear() { Mirror().Init(); }

private:
    Guild& Mirror() const;

    Guild* _guild;
};

}  // namespace rivod
