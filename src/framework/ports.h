#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/delegate.h"
#include "engine/core/handle.h"
#include "engine/core/port.h"
#include "engine/core/routine.h"
#include "framework/text/ui_config_type.h"
#include "script/script_text.h"

// What the framework needs of higher floors. Where a port is not wired, its step is left out and a load finds nothing.

namespace rivod::engine {
class AudioClip;
class Camera;
class Image;
class SceneObject;
}  // namespace rivod::engine

namespace rivod::script {
class ScriptState;
}

namespace rivod {

/// Scripts, tables, templates and sounds out of the bundles.
class GameContent {
public:
    virtual ~GameContent() = default;

    virtual std::optional<std::string> LoadLuaFile(const std::string& name) = 0;
    /// The same with where the script lies, for its errors to name.
    virtual std::optional<script::ScriptText> LoadLuaScript(const std::string& name) {
        std::optional<std::string> text = LoadLuaFile(name);
        return text ? std::optional<script::ScriptText>(std::move(*text)) : std::nullopt;
    }
    /// By a name such as "ui/AudioConfig".
    virtual std::optional<std::string> LoadMultiVersionConfigBytes(const std::string& name) = 0;
    /// The same in the chosen language.
    virtual std::optional<std::string> LoadMultiLngConfigBytes(const std::string& name) = 0;
    /// The language in the player's stored settings. It is asked before any bundle is open.
    virtual std::optional<std::string> SavedLanguageName() = 0;

    /// The template of the bundle of that name, at once. The bundle is held under `referenceKey`.
    virtual engine::Handle<engine::SceneObject> LoadTemplate(const std::string& name,
                                                             const std::string& referenceKey) = 0;
    virtual void ReleaseTemplate(const std::string& name, const std::string& referenceKey) = 0;

    /// From the resident sound-effect bundle, at once.
    virtual std::shared_ptr<engine::AudioClip> LoadSE(const std::string& name) = 0;
    /// Calls `onLoaded` exactly once, with null for no clip. Each load is given back with one ReleaseBGM after that.
    virtual void LoadBGM(const std::string& name, base::Action<std::shared_ptr<engine::AudioClip>> onLoaded) = 0;
    virtual void ReleaseBGM(const std::string& name) = 0;
};

/// The start and the end of the bundles' life.
class GameResources {
public:
    virtual ~GameResources() = default;
    virtual bool IsResourceLoadOk() = 0;
    /// Loads the start resources, then calls back.
    virtual void LoadResource(base::Action<> onLoaded) = 0;
    virtual bool IsLoadingAB() = 0;
    virtual void ResetBundles() = 0;
    virtual void ResetResourceFacade() = 0;
};

/// What the launch has learnt from the file servers, and what it must know of the start that follows it.
class LaunchSwitches {
public:
    virtual ~LaunchSwitches() = default;
    virtual int GMViewFlag() = 0;
    virtual bool IsOpenInternalPay() = 0;
    virtual bool IsIOSSPMode() = 0;
    /// Calls `onChecked` when the check of the online state reports completion.
    virtual engine::Routine CheckOnlineState(base::Action<> onChecked) = 0;
    /// Whether the scripts started. After a failed start the next launch checks the stored scripts against the file
    /// server, even when the client is of the server's newest version.
    virtual void NoteScriptStart(bool started) = 0;
};

/// Panels, indicators and sprites.
class GameInterface {
public:
    virtual ~GameInterface() = default;
    /// Makes the waiting indicator, and switches its forced silent mode on when asked.
    virtual void PrepareWaitingIndicator(bool forceSilent) = 0;
    /// Closes the full-screen fade when one exists.
    virtual void CloseFade() = 0;
    virtual void ClearPanels() = 0;
    virtual engine::Handle<engine::Camera> GetUICamera() = 0;
    virtual void SetImageSprite(engine::Handle<engine::Image> image, UIConfigTypeEnum type, int id) = 0;
    /// The game's scripts were stopped as a whole: once the frame that runs is over, the whole world goes, and the
    /// client shows its own box on a fresh one, from its own package, which lets the player quit.
    virtual void ShowScriptsStopped() = 0;
};

/// The player's login and the channel's account service.
class GameSession {
public:
    virtual ~GameSession() = default;
    virtual void StartAnalytics() = 0;

    /// Whether the channel has reported a logout.
    virtual bool IsLogoutReported() = 0;
    /// Clears the channel's login state, both reports included.
    virtual void ResetChannel() = 0;
    /// Whether the channel has reported an account switch; asking clears the report.
    virtual bool TakeAccountSwitch() = 0;

    virtual bool IsInGame() = 0;
    virtual void Logout() = 0;
    virtual void JumpToCheckUpdate() = 0;
    /// The scripts could not start: tells the player, and goes back to the update check when asked, which may bring
    /// mended scripts.
    virtual void OfferScriptsAgain() = 0;
};

class MainCameraRig {
public:
    virtual ~MainCameraRig() = default;
    /// Resets the camera module, when the game manager has one.
    virtual void ResetModule() = 0;
};

class ScreenTransitions {
public:
    virtual ~ScreenTransitions() = default;
    virtual void ReleaseAll() = 0;
};

class BattlePause {
public:
    virtual ~BattlePause() = default;
    virtual bool IsPause() = 0;
};

class ScriptBindings {
public:
    virtual ~ScriptBindings() = default;
    /// Registers every host class with a new machine, then fills the delegate registry.
    virtual void Bind(script::ScriptState& state) = 0;
};

}  // namespace rivod
