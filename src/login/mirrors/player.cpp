/*
 * Mirrors the player for the host and passes what happens to it on to the scripts, mostly with the
 * shared LuaPlayer view as an argument. Scripts read and write the same Player through that view,
 * and send bytes back to the server with it.
 */
#include "login/mirrors/player.h"

#include "engine/core/process_memory.h"
#include "engine/platform/crash_reports.h"
#include "framework/helpers/util.h"
#include "login/mirrors/guild.h"
#include "login/services/sdk_manager.h"
#include "net/messages.pb.h"
#include "net/net.h"

namespace rivod {

using HostFramework::Util;

void PlayerValues::OnValueChange(std::uint32_t key, std::int64_t delta, int source) {
    Util::CallMethod("Player", "OnValueChange", Player::Self().GetLua(), key, delta, source);
    SDKManager::Instance().OnValueChanged(key, delta);
}

Player& Player::Self() {
    return engine::Service<Player>();
}

// The view may only store the pointer here: the values and variables are declared after it and
// don't exist yet.
Player::Player() : _lua_player(std::make_shared<LuaPlayer>(this)) {}

void Player::Init() {
    _player_values.Init();
    _player_vars.Clear();
}

void Player::OnLogin() {
    Util::CallMethod("Player", "OnLogin", _lua_player);
    // Formatted after the scripts' call, so a name that they set in OnLogin is the one reported.
    engine::Service<engine::CrashReports>().SetUser(base::Format("id:{0} name:{1}", Id, NickName));
}

void Player::OnLogout() {
    Util::CallMethod("Player", "OnLogout", _lua_player);
}

void Player::Release() {
    Util::CallMethod("Player", "OnRelease", _lua_player);
}

void Player::OnRemoteScriptCall(std::string_view buffer) {
    Util::CallMethod("Rpc", "OnCallScript", buffer);
}

// The guild's view is taken once and kept, so scripts get the same object whenever there is a
// guild id.
LuaPlayer::LuaPlayer(Player* player) : _player(player), _lua_guild(Guild::Self().GetLua()) {}

Player& LuaPlayer::Mirror() const {
    return base::Require(_player);
}

void LuaPlayer::SetGuildId(std::uint64_t id) {
    Mirror().GuildId = id;
    // Only the numbers go; the guild's name and declaration stay until they are overwritten.
    if (id == 0) _lua_guild->Clear();
}

void LuaPlayer::CallServerScript(std::string buffer) const {
    // Sending holds the message, its serialised copy, the packet and the frame at once, and keeps the packet until
    // the server acknowledges it.
    constexpr std::size_t kCopies = 4;
    // Asked before the message is built, while only the buffer exists. A buffer of 1000 bytes asks
    // for 4000.
    static_cast<void>(engine::ProcessMemory::Admit(kCopies * buffer.size()));
    Packet::ScriptCallNtf call;
    call.set_buff(std::move(buffer));
    Net::Instance()->Send(Packet::SCRIPTCALL_NTF, call, true);
}

}  // namespace rivod
