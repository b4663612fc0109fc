-- What every other script may rely on.
LuaHelper = HostFramework.LuaHelper
Util = HostFramework.Util

require "Base/EventManager"
require "Base/Timers"
require "Base/Str"
require "Base/Settings"
require "Base/Audio"
require "Base/Panel"
require "Base/World"
require "Base/Demos"
require "Base/Account"

Debug.Log("the shared scripts are loaded")
