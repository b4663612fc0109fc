#pragma once

#include "engine/core/handle.h"

namespace rivod::engine {
class SceneObject;
}

namespace rivod {

/// What the launch needs of the application.
class GameEntry {
public:
    virtual ~GameEntry() = default;
    /// Gives the new object "GameManager" the start-up component.
    virtual void AddMain(engine::Handle<engine::SceneObject> gameManager) = 0;
};

/// What the launch needs of the login, to which it hands over.
class LaunchLogin {
public:
    virtual ~LaunchLogin() = default;
    virtual void InitSDK() = 0;
    /// Whether the login manager exists.
    virtual bool IsReady() = 0;
    /// The panel, once it starts, calls ResourceUpdateModule::ReleaseModule.
    virtual void ShowLoginPanel() = 0;
    virtual void JumpToCheckUpdate() = 0;
    /// Closes the connection to the game server, if there is one.
    virtual void CloseConnection() = 0;
};

}  // namespace rivod
