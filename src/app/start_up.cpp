/*
 * Starts the game's framework once Main is put on an object. Main makes sure that the start-up
 * command is registered and then starts the facade; the command adds the view and one manager for
 * each row of a table. The table holds class names rather than types, so the managers' classes are
 * looked up among the registered components while the program runs.
 */
#include "app/start_up.h"

#include "base/log.h"
#include "engine/core/runtime.h"
#include "framework/facade/app_view.h"
#include "framework/facade/facade.h"

namespace rivod {
namespace {

namespace ManagerName = HostFramework::ManagerName;

struct NamedManager {
    /// The component's name, without its namespace.
    std::string_view className;
    std::string_view name;
};

// The managers are added in this order.
constexpr NamedManager kManagers[] = {
    {"LoginManager", ManagerName::LoginManager},
    {"LuaManager", ManagerName::Lua},
    {"SceneSchedulerNative", ManagerName::SceneScheduler},
    {"BundleLoadManager", ManagerName::BundleManager},
    {"PanelManager", ManagerName::Panel},
    {"TimerManager", ManagerName::Timer},
    {"ResourceManager", ManagerName::Resource},
    {"ThreadManager", ManagerName::Thread},
    {"GameManager", ManagerName::Game},
    {"InputManager", ManagerName::UserInput},
    {"AudioManager", ManagerName::AudioMgr},
    {"SDKPush", ManagerName::PushMgr},
    {"BrenkShareManager", ManagerName::BrenkShareManager},
    {"DownloadManager", ManagerName::DownloadManager},
};

// Compares only what follows the last dot, so "A.B" is found as "B". For a name without a dot
// rfind gives npos, and npos + 1 is 0, which leaves the whole name. Gives null when no class
// matches.
const engine::ComponentType* FindClass(std::string_view className) {
    for (const engine::ComponentType* type : engine::ComponentType::All()) {
        if (type->Name().substr(type->Name().rfind('.') + 1) == className) return type;
    }
    return nullptr;
}

/// The command exists from the first Main on, until it has run.
struct StartUpRegistration {
    StartUpRegistration() { AppFacade::Instance().RegisterCommand(NotiConst::START_UP, MakeCommand<StartUpCommand>); }
};

}  // namespace

RIVOD_COMPONENT(Main, "Main");

void Main::OnStart() {
    // Asking for the service constructs it, which registers the command, so this has to come
    // before StartUp.
    engine::Service<StartUpRegistration>();
    AppFacade::Instance().StartUp();
}

void StartUpCommand::Execute(IMessage&) {
    if (const auto generator = engine::SceneObject::Find("GlobalGenerator")) generator->AddComponent<AppView>();
    for (const auto& [className, name] : kManagers) {
        if (const engine::ComponentType* type = FindClass(className)) {
            AppFacade::Instance().AddManager(name, *type);
        } else {
            // A missing class costs only its own manager; the loop goes on with the rest.
            base::LogWarning("there is no class {0} for the manager {1}", className, name);
        }
    }
}

}  // namespace rivod
