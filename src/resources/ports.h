#pragma once

#include <optional>
#include <string>

#include "base/delegate.h"
#include "engine/core/handle.h"
#include "resources/sprite_config.h"

namespace rivod::engine {
class SceneObject;
}

namespace rivod::GameBase {
class PoolCtrl;
}

namespace rivod {

/// What resources need of the interface.
class ResourceInterface {
public:
    virtual ~ResourceInterface() = default;
    /// Reads the sprite tables again.
    virtual void LoadUIConfig() = 0;
    /// A missing row is logged there.
    virtual std::optional<UIABConfigClass> GetUIConfig(UIConfigTypeEnum type, int id) = 0;
    /// Counts one ordinary waiting request, or ends one.
    virtual void SetWaiting(bool waiting) = 0;
    /// Shows a unique, pushed OK/Cancel box without a title. A button tells whether it was OK, then closes the box.
    virtual void AskToRetry(const std::string& text, base::Action<bool> onAnswer) = 0;
};

/// What resources need of the launch.
class ResourceStartUp {
public:
    virtual ~ResourceStartUp() = default;
    /// Brings the bundles up to date and preloads the resident ones.
    virtual void Run(base::Action<> onLoaded) = 0;
    /// Tells the player that a bundle can't be downloaded. It is asked in every frame until `onRetry` is called.
    virtual void OfferDownloadRetry(base::Action<> onRetry) = 0;
};

class PublishingChannel {
public:
    virtual ~PublishingChannel() = default;
    virtual int ChannelId() = 0;
};

class SceneSwitchState {
public:
    virtual ~SceneSwitchState() = default;
    /// Whether a scene switch with a collection pass is running.
    virtual bool IsGCInThisLoading() = 0;
};

class ActorSetUp {
public:
    virtual ~ActorSetUp() = default;
    /// The model's actor component, added when it has none.
    virtual engine::Handle<GameBase::PoolCtrl> GetOrAddActor(engine::Handle<engine::SceneObject> model) = 0;
    virtual void Initialize(engine::Handle<GameBase::PoolCtrl> actor, int formation, int force) = 0;
};

/// Where pooled actors and effects hang.
class PoolStage {
public:
    virtual ~PoolStage() = default;
    virtual engine::Handle<engine::SceneObject> GetActorRoot() = 0;
    virtual engine::Handle<engine::SceneObject> GetSkillRoot() = 0;
    /// Prepares the commands of the object's timeline, when it has one.
    virtual void PreloadTimeLine(engine::Handle<engine::SceneObject> instance) = 0;
};

}  // namespace rivod
