#pragma once

#include <string>

#include "engine/core/port.h"
#include "engine/core/scene_object.h"

// What characters need of the battle stage. Where a port is not wired, the effect or sound is left out.

namespace rivod::GameBase {
class PoolCtrl;
}

namespace rivod {

/// Pooled effects that no pause of the battle holds. Both calls give an empty handle when there is no such effect.
class ActorEffects {
public:
    virtual ~ActorEffects() = default;
    /// Without a position node: the caller places it.
    virtual engine::Handle<GameBase::PoolCtrl> CreateEffect(const std::string& name, bool follow,
                                                            float releaseTime) = 0;
    virtual engine::Handle<GameBase::PoolCtrl> PlayEffectOnPosition(const std::string& name, engine::Vector3 position,
                                                                    float releaseTime) = 0;
};

/// The timeline that makes the own player's steps heard.
class WalkTimeLines {
public:
    virtual ~WalkTimeLines() = default;
    /// Plays it from its start in dungeon mode, camera animations on, with the model as owner and target. Gives the
    /// timeline's component, or an empty handle.
    virtual engine::Handle<engine::Component> Play(const std::string& name,
                                                   engine::Handle<engine::SceneObject> model) = 0;
    /// `timeLine` is one that Play gave, and still exists.
    virtual void Stop(engine::Handle<engine::Component> timeLine, bool force) = 0;
};

}  // namespace rivod
