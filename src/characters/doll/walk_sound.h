#pragma once

#include <memory>

#include "engine/core/scene_object.h"

namespace rivod {

/// The own player's footsteps: a timeline whose template is loaded at the first walk and held until Release.
class WalkSound {
public:
    static constexpr const char* kTimeLineName = "SSS_BHeroAudio_Move";

    /// Does nothing while the timeline plays. Before the template is there, it plays as soon as that arrives.
    void Start(engine::Handle<engine::SceneObject> model);
    void Stop();
    bool IsPlaying() const;
    /// Gives the template back, at once or when its load ends.
    void Release();

private:
    struct State;

    /// Shared with the load, which may outlive this.
    std::shared_ptr<State> m_state;
};

}  // namespace rivod
