#include "script/sandbox/libraries.h"

#include "base/disk_quota.h"
#include "script/sandbox/held_descriptors.h"

#include "script/sandbox/stand_in.h"

namespace rivod::script::libraries {
namespace {

using Use = base::FileRule::Use;
using base::DiskChange;
using base::DiskQuota;

/// A file that is removed or replaced while a script holds it open keeps its room until it is closed: it stays
/// counted (until the folder is next measured) rather than being given back.
void KeepWhatStaysHeld(lua_State* lua, DiskChange& change, int index) {
    if (!Own(lua).diskQuota || !HoldsOpen(lua, lua_tostring(lua, index))) return;
    // A file that a script has let go of is closed by a collection.
    lua_gc(lua, LUA_GCCOLLECT, 0);
    if (HoldsOpen(lua, lua_tostring(lua, index))) {
        change.AddBeside(static_cast<std::int64_t>(DiskQuota::FootprintAt(lua_tostring(lua, index))));
    }
}

/// os.remove(name)
int Remove(lua_State* lua) {
    lua_settop(lua, 1);
    if (!Settle(lua, 1, Use::Write)) return Fail(lua);
    DiskChange change(Own(lua).diskQuota.get(), {lua_tostring(lua, 1)});
    KeepWhatStaysHeld(lua, change, 1);
    return CallKept(lua);
}

/// os.rename(from, to). Both lie in the data folder, so a move makes nothing new; what it replaces is gone.
int Rename(lua_State* lua) {
    lua_settop(lua, 2);
    if (!Settle(lua, 1, Use::Write) || !Settle(lua, 2, Use::Write)) return Fail(lua);
    DiskChange change(Own(lua).diskQuota.get(), {lua_tostring(lua, 1), lua_tostring(lua, 2)});
    KeepWhatStaysHeld(lua, change, 2);
    return CallKept(lua);
}

/// os.setlocale(): the locale belongs to the whole process, whose numbers and texts it would change, so scripts may
/// only ask for it. A change is answered as for a locale that isn't there.
int SetLocale(lua_State* lua) {
    if (!lua_isnoneornil(lua, 1)) {
        lua_pushnil(lua);
        return 1;
    }
    return CallKept(lua);
}

}  // namespace

void LockDownOs(lua_State* lua, Sandbox& sandbox) {
    const StackKept kept(lua);
    lua_getglobal(lua, "os");
    const int os = lua_gettop(lua);
    Drop(lua, os, {"execute", "exit", "tmpname", "getenv"});
    StandIn<Remove>(lua, sandbox, os, "remove");
    StandIn<Rename>(lua, sandbox, os, "rename");
    StandIn<SetLocale>(lua, sandbox, os, "setlocale");
}

}  // namespace rivod::script::libraries
