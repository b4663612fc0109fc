#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "login/mirrors/keyed_numbers.h"

namespace rivod {

class LuaGuild;
class LuaPlayer;

/// The keys that the host reads. All others belong to the server and the scripts.
enum PlayerValueDef : std::uint32_t {
    PLAYER_VALUE_DIAMOND = 1,
    PLAYER_VALUE_LEVEL = 5,
    PLAYER_VALUE_FIGHTPOWER = 6,
    PLAYER_VALUE_VIP_LEVEL = 17,
};

/// Tells `Player.OnValueChange`, then the channel.
class PlayerValues final : public KeyedValues {
    void OnValueChange(std::uint32_t key, std::int64_t delta, int source) override;
};

using PlayerVars = KeyedVars;

/// What the server has told of the player. Who that is stays across logouts, until it is overwritten.
class Player {
public:
    static Player& Self();

    Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    /// Clears the values and variables, and nothing else.
    void Init();

    const std::shared_ptr<LuaPlayer>& GetLua() const { return _lua_player; }
    PlayerValues& GetValues() { return _player_values; }
    PlayerVars& GetVars() { return _player_vars; }

    // Each tells the scripts.
    void OnLogin();
    void OnLogout();
    void Release();
    void OnRemoteScriptCall(std::string_view buffer);

    /// Of the role.
    std::uint64_t Id = 0;
    /// The role's class.
    std::uint32_t Role = 0;
    std::string NickName;
    std::string AutoGraph;
    /// 0 for none. Only scripts set it.
    std::uint64_t GuildId = 0;
    std::uint64_t Accid = 0;

private:
    std::shared_ptr<LuaPlayer> _lua_player;
    PlayerValues _player_values;
    PlayerVars _player_vars;
};

/// The player as scripts see it. A view of no player throws Error when it is asked for one's data.
class LuaPlayer {
public:
    explicit LuaPlayer(Player* player);

    std::uint64_t Id() const { return Mirror().Id; }
    std::uint32_t Role() const { return Mirror().Role; }
    void SetRole(std::uint32_t role) { Mirror().Role = role; }
    std::string NickName() const { return Mirror().NickName; }
    void SetNickName(std::string name) { Mirror().NickName = std::move(name); }
    std::string AutoGraph() const { return Mirror().AutoGraph; }
    void SetAutoGraph(std::string text) { Mirror().AutoGraph = std::move(text); }

    std::uint64_t GuildId() const { return Mirror().GuildId; }
    /// 0 also clears the guild's values and variables.
    void SetGuildId(std::uint64_t id);
    /// Null without a guild id.
    std::shared_ptr<LuaGuild> GetMyGuild() const { return GuildId() != 0 ? _lua_guild : nullptr; }

    std::int64_t GetVar(std::uint32_t group, std::uint32_t id) const { return Mirror().GetVars().GetVar(group, id); }
    std::int64_t GetValue(std::uint32_t key) const { return Mirror().GetValues().GetValue(key); }

    /// Sends the bytes to the server's scripts, again after a re-login if need be.
    void CallServerScript(std::string buffer) const;

private:
    Player& Mirror() const;

    Player* _player;
    std::shared_ptr<LuaGuild> _lua_guild;
};

}  // namespace rivod
