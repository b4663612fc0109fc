/*
 * Publishes the framework to Lua: application constants, the manager base classes, the game loop,
 * the script host and the event thread. GameManager, LuaManager and ThreadManager all derive from
 * Manager, which derives from Base, a component. GameModule stands outside that chain and is the
 * base that CameraModule builds on.
 */
#include "binding/binding.h"
#include "framework/app_const.h"
#include "framework/facade/thread_manager.h"
#include "framework/game/game_manager.h"
#include "framework/lua/lua_manager.h"

namespace rivod::binding {

using namespace HostFramework;

RIVOD_BINDING(AppConstWrap) {
    // Constant is handed a value, while ServiceField is handed the member itself. SceneBundleMode,
    // UserId, SocketPort and SocketAddress are therefore the entries to use for values that change
    // while the program runs. LuaBundleMode is a literal and does not follow AppConst.
    // FrameworkRoot is computed by a getter and has no setter.
    Class<AppConst>(state, "HostFramework.AppConst")
        .Constructor<>()
        .Constant("DebugMode", AppConst::DebugMode)
        .Constant("LuaByteMode", AppConst::LuaByteMode)
        // Scripts have always read 0 here, although they do come from bundles.
        .Constant("LuaBundleMode", 0)
        .Constant("TimerInterval", AppConst::TimerInterval)
        .Constant("GameFrameRate", AppConst::GameFrameRate)
        .Constant("Online", AppConst::Online)
        .Constant("Offline", AppConst::Offline)
        .Constant("AppName", AppConst::AppName)
        .Constant("LuaTempDir", AppConst::LuaTempDir)
        .Constant("AppPrefix", AppConst::AppPrefix)
        .Constant("ExtName", AppConst::ExtName)
        .Constant("AssetDir", AppConst::AssetDir)
        .Constant("WebUrl", AppConst::WebUrl)
        .Constant("ABZipFileName", AppConst::ABZipFileName)
        .Constant("ClientVersionName", AppConst::ClientVersionName)
        .Constant("FilesSizeName", AppConst::FilesSizeName)
        .Constant("FilesTextVerifyName", AppConst::FilesTextVerifyName)
        .Constant("FilesMD5Name", AppConst::FilesMD5Name)
        .Constant("VersionCodeOrBuildNumber", AppConst::VersionCodeOrBuildNumber)
        .Constant("ZipInfoFileName", AppConst::ZipInfoFileName)
        .Constant("IsMiniClient", AppConst::IsMiniClient)
        .Property<&AppConst::FrameworkRoot>("FrameworkRoot")
        .ServiceField<&AppConst::SceneBundleMode>("SceneBundleMode")
        .ServiceField<&AppConst::UserId>("UserId")
        .ServiceField<&AppConst::SocketPort>("SocketPort")
        .ServiceField<&AppConst::SocketAddress>("SocketAddress");
}

RIVOD_BINDING(ManagerWrap) {
    // Base comes first because the next two classes name it as their base; keep that order when
    // adding another class to the chain. These three names have no HostFramework prefix, unlike
    // the managers below.
    Class<Base, engine::Component>(state, "Base");
    Class<Manager, Base>(state, "Manager");
    Class<View, Base>(state, "View").Function<&View::OnMessage>("OnMessage");
}

RIVOD_BINDING(GameManagerWrap) {
    // LoicFrameTime is spelled this way in the member and in the script name alike. It and
    // ExecuteFrameTime belong to the nested Steps type, so they are not fields of a manager
    // object.
    Class<GameManager, Manager>(state, "HostFramework.GameManager")
        .Function<&GameManager::Init>("Init")
        .Function<&GameManager::GetGameModule>("GetGameModule")
        .Function<&GameManager::GetLogicFrame>("GetLogicFrame")
        .Function<&GameManager::GetBattleLogicFrame>("GetBattleLogicFrame")
        .Function<&GameManager::SetTimeScale>("SetTimeScale")
        .Function<&GameManager::GetTimeScale>("GetTimeScale")
        .Function<&GameManager::CheckIAPConn>("CheckIAPConn")
        .ServiceField<&GameManager::Steps::LoicFrameTime>("LoicFrameTime")
        .ServiceField<&GameManager::Steps::ExecuteFrameTime>("ExecuteFrameTime");
}

RIVOD_BINDING(GameModuleWrap) {
    // The constructor lets scripts create a plain module. OnStart, OnUpdate, OnLateUpdate and
    // Close are the steps of its life, and a script that calls them itself takes over
    // responsibility for their order.
    Class<GameModule>(state, "GameModule")
        .Constructor<>()
        .Function<&GameModule::OnStart>("OnStart")
        .Function<&GameModule::OnUpdate>("OnUpdate")
        .Function<&GameModule::OnLateUpdate>("OnLateUpdate")
        .Function<&GameModule::Close>("Close");
}

RIVOD_BINDING(LuaManagerWrap) {
    // DoFile, Require and DoString are separate ways to run script code, and each has its own C++
    // method. AttachProfiler and DetachProfiler are published as a pair, so scripts can undo what
    // they attached.
    Class<LuaManager, Manager>(state, "HostFramework.LuaManager")
        .Function<&LuaManager::InitStart>("InitStart")
        .Function<&LuaManager::DoFile>("DoFile")
        .Function<&LuaManager::Require>("Require")
        .Function<&LuaManager::CallFunction>("CallFunction")
        .Function<&LuaManager::DoString>("DoString")
        .Function<&LuaManager::LuaGC>("LuaGC")
        .Function<&LuaManager::Close>("Close")
        .Function<&LuaManager::AttachProfiler>("AttachProfiler")
        .Function<&LuaManager::DetachProfiler>("DetachProfiler");
}

RIVOD_BINDING(ThreadManagerWrap) {
    Class<ThreadManager, Manager>(state, "HostFramework.ThreadManager").Function<&ThreadManager::AddEvent>("AddEvent");
}

// The key combines the action type with its single parameter type, NotiData, in the same
// underscore style as the key for PlayerMoveController.
RIVOD_CALLBACK("System.Action_NotiData", ThreadManager::Callback);

}  // namespace rivod::binding
