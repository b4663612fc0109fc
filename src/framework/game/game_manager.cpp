/*
 * Drives the game's modules and its life cycle. Creation builds the modules from a table of
 * factories, and every later event is passed to them in that table's order. Scripts start once,
 * after the resources have loaded, either through Init and its callback or directly from OnStart.
 * Reset takes the session down over several frames and clears `m_initialized`, so that the scripts
 * can start again. Services found through a Port may be absent, and the steps that need one are
 * then skipped.
 */
#include "framework/game/game_manager.h"

#include "base/log.h"
#include "engine/core/finite.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/platform/device.h"
#include "engine/tween/tweenable.h"
#include "framework/app_const.h"
#include "framework/device/device_tool.h"
#include "framework/game/script_timer.h"
#include "framework/game/wall_clock.h"
#include "framework/helpers/util.h"
#include "framework/pool/pool_module.h"
#include "framework/ports.h"
#include "framework/text/language_service.h"
#include "framework/text/word_filter.h"

namespace rivod::HostFramework {
namespace {

using engine::Port;

constexpr std::string_view kLauncherScene = "Scenes_Launcher";
// Ten minutes; an absence of exactly this length already counts.
constexpr double kSecondsAwayBeforeUpdateCheck = 600;

/// The modules in the order of every pass. Those of higher floors have no factory until they are provided.
struct ModuleFactories {
    ModuleFactories() {
        byName.Add(ModuleName::Pool, std::make_shared<GameBase::PoolModule>);
        // A null factory reserves the module's place in the order, and OnCreate skips it if
        // nothing has been provided by then.
        byName.Add(ModuleName::Message, nullptr);
        byName.Add(ModuleName::Role, nullptr);
        byName.Add(ModuleName::Camera, nullptr);
        byName.Add(ModuleName::Timeline, nullptr);
        byName.Add(ModuleName::ScalableTimer, std::make_shared<ScalableScriptTimer>);
        byName.Add(ModuleName::NormalTimer, std::make_shared<NormalScriptTimer>);
    }

    base::OrderedMap<std::string, GameManager::ModuleFactory> byName;
};

bool IsLoadingAB() {
    GameResources* resources = Port<GameResources>::Find();
    return resources && resources->IsLoadingAB();
}

void CloseLua() {
    if (const auto lua = LuaManager::Current()) lua->Close();
}

// The steps of the reset. Each is guarded, so that one failure does not leave the game half taken down.

void ResetView() {
    if (auto* camera = Port<MainCameraRig>::Find()) camera->ResetModule();
    if (auto* transitions = Port<ScreenTransitions>::Find()) transitions->ReleaseAll();
}

void ClearScriptsAndTexts() {
    Util::CallMethod("Game", "Clear");
    LanguageService::Clear();
    if (auto* interface = Port<GameInterface>::Find()) interface->CloseFade();
}

void ClearPanels() {
    if (auto* interface = Port<GameInterface>::Find()) interface->ClearPanels();
}

void ResetTimers() {
    if (const auto timer = GameManager::Module<ScalableScriptTimer>()) timer->Reset();
    if (const auto timer = GameManager::Module<NormalScriptTimer>()) timer->Reset();
}

void ClearPools() {
    // Pooled instances use their bundles' assets, which the bundle reset destroys; kept, they would come back empty.
    if (const auto pools = GameManager::Module<GameBase::PoolModule>()) pools->Clear(true);
}

// If the bundle reset throws, the timers are not reached here; Reset clears them again after
// closing the scripts.
void ResetBundlesAndTimers() {
    GameResources* resources = Port<GameResources>::Find();
    if (resources) resources->ResetBundles();
    ResetTimers();
    if (resources) resources->ResetResourceFacade();
}

}  // namespace

RIVOD_COMPONENT(GameManager, "HostFramework.GameManager");

engine::Handle<GameManager> GameManager::Current() {
    return facade().GetManager<GameManager>(ManagerName::Game);
}

// Must run before the manager's OnCreate, which is where the factories are called; a later change
// does not affect modules already made.
void GameManager::ProvideModule(std::string_view name, ModuleFactory make) {
    engine::Service<ModuleFactories>().byName.Set(name, std::move(make));
}

bool GameManager::IsInitialized() {
    const engine::Handle<GameManager> manager = Current();
    return manager && manager->m_initialized;
}

std::shared_ptr<GameModule> GameManager::GetGameModule(std::string_view name) const {
    return m_modules.At(name);
}

int GameManager::GetLogicFrame() const {
    // The cast is unchecked, so whatever is provided under this name must be a NormalScriptTimer.
    // The same holds for the scalable timer below.
    return static_cast<const NormalScriptTimer&>(*GetGameModule(ModuleName::NormalTimer)).GetLogicFrame();
}

int GameManager::GetBattleLogicFrame() const {
    return static_cast<const ScalableScriptTimer&>(*GetGameModule(ModuleName::ScalableTimer)).GetBattleLogicFrame();
}

void GameManager::SetTimeScale(float scale) {
    // A refused value changes neither the stored scale nor the engine's.
    if (!engine::AcceptsFinite(Name(), "time scale", scale)) return;
    m_fTimeScale = scale;
    engine::Time::SetScale(scale);
}

void GameManager::CheckIAPConn(const ScriptFunctionRef& onChecked) {
    LaunchSwitches* launch = Port<LaunchSwitches>::Find();
    // Without a callback or launch switches no check starts, and the callback is not called. The
    // lambda holds its own copy because the check outlives this call.
    if (onChecked && launch) StartRoutine(launch->CheckOnlineState([onChecked] { onChecked.CallIfSet(); }));
}

void GameManager::OnCreate() {
    base::Log("===========> GameManager Awake");
    // Gives the first resume a valid starting point even if no pause came before it.
    m_pauseTime = WallClock::UtcNow();
    for (const auto& [name, make] : engine::Service<ModuleFactories>().byName) {
        if (make) m_modules.Set(name, make());
    }
}

void GameManager::OnStart() {
    GameResources* resources = Port<GameResources>::Find();
    // Covers resources that were ready before this component started. It is guarded so that the
    // modules still get their OnStart.
    if (resources && resources->IsResourceLoadOk()) base::Guarded([this] { OnInitialize(); });
    CallModules(&GameModule::OnStart);
}

void GameManager::OnUpdate() {
    // The fixed steps run before the modules' ordinary update, unscaled ones first. Each clock
    // keeps its own remainder and frame number, so changing the time scale does not disturb the
    // unscaled count.
    Advance(m_unscaled, engine::Time::UnscaledDelta(), &GameModule::OnUnscaledFixedUpdate);
    Advance(m_scaled, engine::Time::Delta(), &GameModule::OnScaledFixedUpdate);
    CallModules(&GameModule::OnUpdate);
    if (!m_isAppPaused) PollChannel();
}

void GameManager::OnLateUpdate() {
    CallModules(&GameModule::OnLateUpdate);
}

void GameManager::OnApplicationQuit() {
    CallModules(&GameModule::Close);
}

void GameManager::OnDestroy() {
    CloseLua();
    base::Log("~GameManager was destroyed");
}

void GameManager::OnApplicationPause(bool paused) {
    base::Log("==========> OnApplicationPause {0}", paused);
    m_isAppPaused = paused;
    if (paused) {
        m_pauseTime = WallClock::UtcNow();
        // The rest applies only to a resume.
        return;
    }

    DeviceTool::KeepResolution();
    const double away = (WallClock::UtcNow() - m_pauseTime).TotalSeconds();
    const std::string scene = engine::Scenes::Active().Name();
    GameSession* session = Port<GameSession>::Find();
    // The launcher scene is exempt, however long the absence was.
    if (session && scene != kLauncherScene && away >= kSecondsAwayBeforeUpdateCheck) {
        session->JumpToCheckUpdate();
        base::Log("==========> LoginManager.Instance.JumpToCheckUpdate()");
    }
    base::Log("==========> delta {0}, scene.name {1}", away, scene);
}

template <class... Arguments>
void GameManager::CallModules(void (GameModule::*operation)(Arguments...), Arguments... arguments) {
    // Each module is guarded separately, so one that throws does not keep the event from those
    // after it.
    for (const auto& entry : m_modules) base::Guarded([&] { (*entry.second.*operation)(arguments...); });
}

// Turns uneven frame times into steps of equal length and carries the remainder over. With a
// length of 0.25 s, 0.125 s left over and a frame of 0.5 s, the clock holds 0.625 s: two steps run
// and 0.125 s remains.
void GameManager::Advance(FixedClock& clock, float seconds, void (GameModule::*step)(std::uint64_t)) {
    // A reference, because a script may change the length from inside a step.
    const float& length = engine::Service<Steps>().ExecuteFrameTime;
    // Written as a negation so that NaN is refused too. Time that passes while the length is
    // unusable is not saved up.
    if (!(length > 0)) return;
    clock.elapsed += seconds;
    while (length > 0 && clock.elapsed >= length) {
        const float left = clock.elapsed - length;
        // When the length is tiny beside the elapsed time, float rounding can leave the difference
        // unchanged and the loop would never end. The backlog is then dropped.
        if (!(left < clock.elapsed)) {
            clock.elapsed = 0;
            return;
        }
        // Stored before the modules run, so the clock is already consistent while they do.
        clock.elapsed = left;
        CallModules(step, ++clock.frame);
    }
}

void GameManager::PollChannel() {
    GameSession* session = Port<GameSession>::Find();
    if (!session) return;
    if (session->IsLogoutReported()) {
        // The channel is reset even outside the game; only the logout depends on being in it.
        session->ResetChannel();
        if (session->IsInGame()) session->Logout();
    }
    // TakeAccountSwitch stands first so that it is called on every poll, in the game or not.
    if (session->TakeAccountSwitch() && session->IsInGame()) session->Logout();
}

void GameManager::Init() {
    // The manager must outlive scene changes, since it holds the modules and starts the scripts.
    engine::KeepAcrossLoads(Object());
    engine::Tweenable::SetDefaultEase(engine::EaseType::Linear);
    if (auto* resources = Port<GameResources>::Find()) {
        resources->LoadResource(engine::Bind(this, &GameManager::OnResourcesLoaded));
    }
    engine::Device::SetSleepTimeout(engine::Device::kNeverSleep);
    engine::Time::SetTargetFrameRate(AppConst::GameFrameRate);
    if (auto* session = Port<GameSession>::Find()) session->StartAnalytics();
}

void GameManager::OnResourcesLoaded() {
    StartRoutine(InitializeNextFrame());
}

engine::Routine GameManager::InitializeNextFrame() {
    // The one-frame delay means the scripts never start from inside the resource loader's
    // callback.
    co_await engine::NextFrame{};
    OnInitialize();
}

void GameManager::OnInitialize() {
    // OnStart and the resource callback can both lead here; the flag makes the second arrival
    // harmless.
    if (m_initialized) return;
    if (auto* interface = Port<GameInterface>::Find()) {
        LaunchSwitches* launch = Port<LaunchSwitches>::Find();
        interface->PrepareWaitingIndicator(launch && launch->IsIOSSPMode());
    }
    const engine::Handle<LuaManager> lua = LuaManager::Current();
    try {
        lua->InitStart();
        WordFilter::Instance().Initialize();
        lua->DoFile("PreLoad");
        lua->DoFile("Base/Game_C");
        Util::CallMethod("Game", "OnInitOK");
        lua->DoFile("Base/EventManager");
    } catch (const std::exception& error) {
        // A game without its scripts would offer a login that leads nowhere.
        base::LogError("[GameManager] the scripts failed to start: {0}", error.what());
        if (LaunchSwitches* launch = Port<LaunchSwitches>::Find()) launch->NoteScriptStart(false);
        if (GameSession* session = Port<GameSession>::Find()) session->OfferScriptsAgain();
        // `m_initialized` stays false, so a later call goes through the whole sequence again.
        return;
    }
    m_initialized = true;
    if (LaunchSwitches* launch = Port<LaunchSwitches>::Find()) launch->NoteScriptStart(true);
}

// The order matters: views and scripts let go first, then panels, pools and bundles, and the
// script engine closes last. The waits let running bundle loads finish before the next step, and
// the single frames give the engine time between steps.
engine::Routine GameManager::Reset() {
    // The manager may be destroyed during one of the waits, so the member access at the end goes
    // through this handle.
    const engine::Handle<GameManager> self(this);
    base::Guarded(ResetView);
    while (IsLoadingAB()) co_await engine::NextFrame{};
    base::Guarded(ClearScriptsAndTexts);
    while (IsLoadingAB()) co_await engine::NextFrame{};
    base::Guarded(ClearPanels);
    co_await engine::NextFrame{};
    base::Guarded(ClearPools);
    base::Guarded(ResetBundlesAndTimers);
    co_await engine::NextFrame{};
    CloseLua();
    // The scripts had one more frame, in which they may have asked for further time points.
    ResetTimers();
    co_await engine::NextFrame{};
    WordFilter::Instance().Release();
    // What the old session held is scattered through the heap; without this, the next session's resident memory
    // depends on how the two happened to interleave.
    engine::Device::ReturnFreeMemory();
    // Cleared last: until the reset is complete, IsInitialized stays true and OnInitialize returns
    // at once, so scripts cannot start in the middle of it.
    if (self) self->m_initialized = false;
}

}  // namespace rivod::HostFramework
