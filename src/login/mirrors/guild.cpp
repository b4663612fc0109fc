/*
 * Gives access to the one Guild and forwards its value changes to the scripts, together with the
 * shared view through which they read it.
 */
#include "login/mirrors/guild.h"

#include "engine/core/core.h"
#include "framework/helpers/util.h"

namespace rivod {

void GuildValues::OnValueChange(std::uint32_t key, std::int64_t delta, int source) {
    HostFramework::Util::CallMethod("Guild", "OnValueChange", Guild::Self().GetLua(), key, delta, source);
}

Guild& Guild::Self() {
    return engine::Service<Guild>();
}

// The view keeps a plain pointer to this object, so the Guild must stay where it is.
Guild::Guild() : _lua_guild(std::make_shared<LuaGuild>(this)) {}

void Guild::Init() {
    _guild_values.Init();
    _guild_vars.Clear();
}

Guild& LuaGuild::Mirror() const {
    return base::Require(_guild);
}

}  // namespace rivod
