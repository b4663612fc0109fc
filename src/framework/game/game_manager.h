#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/date_time.h"
#include "base/ordered_map.h"
#include "framework/facade/manager.h"
#include "framework/game/game_module.h"

namespace rivod::script {
class ScriptFunctionRef;
}

namespace rivod::HostFramework {

/// The game loop: clocks the game modules, starts the scripts once the resources are there, and takes the game down
/// again for a return to the launcher.
class GameManager : public Manager {
public:
    using ModuleFactory = std::function<std::shared_ptr<GameModule>()>;

    /// The step lengths in seconds, which scripts may change.
    struct Steps {
        float LoicFrameTime = 0.05f;
        /// No fixed steps run while it is not above 0.
        float ExecuteFrameTime = 1.0f / 60;
    };

    /// The manager registered as "GameManager"; empty before the start-up.
    static engine::Handle<GameManager> Current();

    /// Says how to make a module of a higher floor, by its ModuleName. Call it before the game manager is made, which
    /// puts every module in its fixed place.
    static void ProvideModule(std::string_view name, ModuleFactory make);

    /// The current game manager's module of class T; null when there is no game manager or no such module.
    template <class T>
    static std::shared_ptr<T> Module() {
        const engine::Handle<GameManager> manager = Current();
        if (!manager) return nullptr;
        for (const auto& entry : manager->m_modules) {
            if (auto found = std::dynamic_pointer_cast<T>(entry.second)) return found;
        }
        return nullptr;
    }

    /// Whether the script start has run to its end. The reset clears it.
    static bool IsInitialized();

    /// Throws Error for a name that is not registered.
    std::shared_ptr<GameModule> GetGameModule(std::string_view name) const;

    /// Keeps the managers across scene loads, loads the start resources and, a frame after that, starts the scripts.
    void Init();
    /// Takes down scripts, panels, pools and bundles over several frames. The caller runs it.
    engine::Routine Reset();
    int GetLogicFrame() const;
    int GetBattleLogicFrame() const;

    void SetTimeScale(float scale);
    /// What SetTimeScale stored, whatever has been done to the engine's clock since.
    float GetTimeScale() const { return m_fTimeScale; }

    /// Runs the launch's check of the online state, then calls the function.
    void CheckIAPConn(const script::ScriptFunctionRef& onChecked);

private:
    struct FixedClock {
        std::uint64_t frame = 0;
        float elapsed = 0;
    };

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    template <class... Arguments>
    void CallModules(void (GameModule::*operation)(Arguments...), Arguments... arguments);
    void Advance(FixedClock& clock, float seconds, void (GameModule::*step)(std::uint64_t));
    void PollChannel();
    void OnResourcesLoaded();
    engine::Routine InitializeNextFrame();
    void OnInitialize();

    base::OrderedMap<std::string, std::shared_ptr<GameModule>> m_modules;
    FixedClock m_unscaled;
    FixedClock m_scaled;
    base::DateTime m_pauseTime;
    float m_fTimeScale = 1;
    bool m_isAppPaused = false;
    bool m_initialized = false;
};

}  // namespace rivod::HostFramework
